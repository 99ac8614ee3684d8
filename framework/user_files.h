// The user's own files: the program's folder in the user's data folder, files appended to
// line by line (a history) and files replaced whole (settings, an export). No call throws:
// each returns a result, and a failure carries a message for the user in plain words and
// the path it is about. The bytes are the caller's; a line is whatever encoding it chose.
#pragma once

#include "framework/cstring.h"
#include "framework/file_error.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

struct FileResult {
    FileError error = FileError::none;
    CString path;     // the file or folder the call was about
    CString message;  // for the user: "无法写入成绩文件：磁盘已满。"; empty when it worked
    explicit operator bool() const { return error == FileError::none; }
};

struct FileContents : FileResult {
    std::string bytes;
};

// What ReadWholeFile reads at most: no file of the program's comes near it.
constexpr std::size_t kMaxUserFileBytes = std::size_t(64) << 20;

// The program's folder in the user's data folder: `$XDG_DATA_HOME/sumflash` (an absolute
// XDG_DATA_HOME only), else `$HOME/.local/share/sumflash`; on Windows `%APPDATA%\Sumflash`,
// else the roaming application data folder's. Only read from the environment: the first
// write into it makes it. With no home at all, FileError::noHome.
FileResult UserDataFolder();
// The path of `fileName` in that folder. `what` names the file in the message when there is
// no home: "找不到用户文件夹，成绩文件不会保存。"
FileResult UserDataFile(const CString& fileName, const CString& what);

// In the calls below `what` is what the user calls the file, as the message names it
// ("成绩文件", "设置文件", "导出的文件"). Each write makes the file's missing folders first.

// Appends `line` (one line, without its newline) and a newline, durably: under an exclusive
// lock on the file, in one write, flushed to the disk before the lock goes. Two writers at
// once, in one process or two, never interleave or lose a line; a file whose last line was
// torn (no newline at its end) gets one first, so the torn line never swallows this one.
// `header`, lines each ending in its newline, goes first in the same write when the file is
// new or empty, so two writers starting a file give it one header.
FileResult AppendLine(const CString& path, std::string_view line, const CString& what,
                      std::string_view header = {});

// The whole file. A missing file (or folder) reads as empty, not as a failure; one of more
// than `maxBytes` is FileError::tooLarge.
FileContents ReadWholeFile(const CString& path, const CString& what, std::size_t maxBytes = kMaxUserFileBytes);

// Replaces the file with `bytes` atomically: they are written to `<path>.tmp-<process id>`
// beside it, flushed to the disk and renamed over it, so a reader sees the old file or the
// new, whole. On failure the old file is as it was and the temporary one is gone.
FileResult ReplaceWholeFile(const CString& path, std::string_view bytes, const CString& what);

}  // namespace platform
