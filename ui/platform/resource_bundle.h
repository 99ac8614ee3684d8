// The program's resources as plain tables: dialog templates, strings, embedded files
// and the version block. The build translates res/sumflash.rc into one ResourceBundle.
#pragma once

#include "ui/platform/wintypes.h"

#include <cstddef>
#include <span>

namespace platform {

enum class ControlKind { Static, Edit, PushButton, GroupBox, Icon };

struct ControlTemplate {
    ControlKind kind;
    const char16_t* text;  // caption; empty for none
    int id;                // IDC_STATIC (-1) for none
    int x, y, cx, cy;      // dialog units
    DWORD style;           // WS_CHILD and the statement's defaults included
    DWORD exStyle;
    int iconId;            // ControlKind::Icon: the icon resource shown; 0 otherwise
};

struct DialogTemplate {
    int id;
    int x, y, cx, cy;  // dialog units
    DWORD style;
    DWORD exStyle;
    const char16_t* caption;
    const char16_t* fontFace;
    int fontPointSize;
    std::span<const ControlTemplate> controls;
};

struct StringResource {
    UINT id;
    const char16_t* text;
};

enum class FileKind { Icon, Bitmap, Manifest };

struct FileResource {
    FileKind kind;
    int id;
    std::span<const unsigned char> data;
    // The same picture at twice the density (a "name@2x" file beside the original), if any.
    std::span<const unsigned char> data2x;
};

struct VersionString {
    const char16_t* key;
    const char16_t* value;
};

struct VersionInfo {
    WORD fileVersion[4];
    WORD productVersion[4];
    WORD language;  // e.g. 0x0804, Chinese (PRC)
    WORD codePage;  // e.g. 1200, UTF-16
    std::span<const VersionString> strings;
};

struct ResourceBundle {
    std::span<const DialogTemplate> dialogs;
    std::span<const StringResource> strings;
    std::span<const FileResource> files;
    const VersionInfo* version;  // null when the script has none
};

}  // namespace platform
