// What a resource script says, as the translator understands it. It mirrors the tables of
// framework/resource_bundle.h but owns its texts and bytes, and keeps the dialog font's
// weight, italic and character set, which the program does not read, so a test can check them.
#pragma once

#include "framework/resource_bundle.h"
#include "framework/wintypes.h"

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace rc2cpp {

struct Rect {
    int x = 0, y = 0, cx = 0, cy = 0;  // dialog units
    bool operator==(const Rect&) const = default;
};

struct Control {
    platform::ControlKind kind = platform::ControlKind::Static;
    std::u16string text;
    int id = IDC_STATIC;
    Rect rect;
    DWORD style = 0;  // WS_CHILD | WS_VISIBLE and the statement's defaults included
    DWORD exStyle = 0;
    int iconId = 0;  // ControlKind::Icon only
};

struct DialogFont {
    int pointSize = 0;
    std::u16string face;
    int weight = 0;
    bool italic = false;
    int charset = 0;
};

struct Dialog {
    int id = 0;
    Rect rect;
    DWORD style = 0;
    DWORD exStyle = 0;
    std::u16string caption;
    std::optional<DialogFont> font;
    std::vector<Control> controls;
};

struct StringEntry {
    UINT id = 0;
    std::u16string text;
};

struct FileEntry {
    platform::FileKind kind = platform::FileKind::Icon;
    int id = 0;
    std::filesystem::path path;
    std::string data;
    std::optional<std::string> data2x;  // from "name@2x.ext" beside the file, when there is one
};

struct VersionString {
    std::u16string key;
    std::u16string value;
};

struct VersionInfo {
    std::array<WORD, 4> fileVersion{};
    std::array<WORD, 4> productVersion{};
    WORD language = 0;
    WORD codePage = 0;
    std::vector<VersionString> strings;
};

// "name@2x.ext" beside "name.ext": the same picture at twice the density.
inline std::filesystem::path doubleDensityPath(const std::filesystem::path& path)
{
    std::filesystem::path result = path;
    result.replace_filename(path.stem().string() + "@2x" + path.extension().string());
    return result;
}

struct Script {
    std::filesystem::path path;
    std::vector<Dialog> dialogs;
    std::vector<StringEntry> strings;
    std::vector<FileEntry> files;
    std::optional<VersionInfo> version;
    // Every file read: the script, its includes, the embedded files and their @2x variants.
    std::vector<std::filesystem::path> dependencies;
};

}  // namespace rc2cpp
