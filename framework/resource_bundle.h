// The program's resources as plain tables: dialog templates, strings, embedded files
// and the version block. The build translates res/sumflash.rc into one ResourceBundle.
// Plain integer types, not wintypes.h, so a backend that includes windows.h can read it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace platform {

// What a window is: one of the controls a template lists, or the dialog itself.
enum class WindowKind { Static,
                        Edit,
                        PushButton,
                        GroupBox,
                        Icon,
                        ComboBox,
                        CheckBox,
                        Dialog };
// A template's controls are of every kind but Dialog.
using ControlKind = WindowKind;

struct ControlTemplate {
    ControlKind kind;
    const char16_t* text;  // caption; empty for none
    int id;                // IDC_STATIC (-1) for none
    int x, y, cx, cy;      // dialog units
    std::uint32_t style;           // WS_CHILD and the statement's defaults included
    std::uint32_t exStyle;
    int iconId;            // ControlKind::Icon: the icon resource shown; 0 otherwise
};

struct DialogTemplate {
    int id;
    int x, y, cx, cy;  // dialog units
    std::uint32_t style;
    std::uint32_t exStyle;
    const char16_t* caption;
    const char16_t* fontFace;
    int fontPointSize;
    std::span<const ControlTemplate> controls;
};

struct StringResource {
    unsigned id;
    const char16_t* text;
};

enum class FileKind { Icon,
                      Bitmap,
                      Manifest,
                      Wave };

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
    std::uint16_t fileVersion[4];
    std::uint16_t productVersion[4];
    std::uint16_t language;  // e.g. 0x0804, Chinese (PRC)
    std::uint16_t codePage;  // e.g. 1200, UTF-16
    std::span<const VersionString> strings;
};

struct ResourceBundle {
    std::span<const DialogTemplate> dialogs;
    std::span<const StringResource> strings;
    std::span<const FileResource> files;
    const VersionInfo* version;  // null when the script has none
};

}  // namespace platform
