/*
 * Finds the user's data folder and reads, appends to or replaces files through the backend,
 * turning each outcome into a FileResult with a Chinese message. A write first makes the missing
 * folders and touches the file only if that worked; whichever step failed last supplies the error.
 * Outcome builds the results of file operations and NoHome those of a missing home folder, so
 * callers need only test the result and show its message.
 */
#include "framework/user_files.h"

#include "framework/backend.h"

#include <optional>

namespace platform {
namespace {

// The folder's name; the Linux backend writes it in lower case, as Linux names such folders.
constexpr char16_t kFolderName[] = u"Sumflash";

// Chooses the verb of the message and which permission is said to be lacking.
enum class Action { read, write };

// Whole mebibytes read as MB, anything else as an exact byte count: 67108864 gives "64 MB",
// 1572864 gives "1572864 字节".
CString SizeText(std::size_t bytes)
{
    constexpr std::size_t mib = std::size_t(1) << 20;
    CString text;
    if (bytes >= mib && bytes % mib == 0) text.Format(u"%d MB", (unsigned long long)(bytes / mib));
    else text.Format(u"%d 字节", (unsigned long long)bytes);
    return text;
}

// Why it failed, as the user would say it; the same words on every platform.
CString Reason(FileError error, long systemCode, Action action, std::size_t maxBytes)
{
    switch (error) {
    // Outcome asks for a reason only after a failure, so this case just completes the switch.
    case FileError::none: break;
    case FileError::noHome: return u"找不到用户文件夹";
    case FileError::noSpace: return u"磁盘已满";
    case FileError::readOnly: return u"磁盘是只读的";
    case FileError::accessDenied: return action == Action::write ? u"没有写入权限" : u"没有读取权限";
    case FileError::notADirectory: return u"路径中有一个同名文件占了文件夹的位置";
    case FileError::noSuchFolder: return u"文件夹不存在";
    case FileError::inUse: return u"文件正被其他程序使用";
    // The one reason that uses maxBytes; writes leave it at 0.
    case FileError::tooLarge: {
        CString text;
        text.Format(u"文件太大（超过 %s）", SizeText(maxBytes));
        return text;
    }
    case FileError::other: break;
    }
    CString text;
    text.Format(u"系统错误（代码 %d）", systemCode);
    return text;
}

// The path is filled in on success and failure alike, while the message stays empty on success.
FileResult Outcome(const backend::FileOutcome& outcome, const CString& path, const CString& what, Action action,
                   std::size_t maxBytes = 0)
{
    FileResult result;
    result.path = path;
    result.error = outcome.error;
    if (outcome.error != FileError::none) {
        result.message.Format(action == Action::write ? u"无法写入%s：%s。" : u"无法读取%s：%s。", what,
                              Reason(outcome.error, outcome.systemCode, action, maxBytes));
    }
    return result;
}

FileResult NoHome(const CString& what)
{
    // The path stays empty, as without a home there is none to name.
    FileResult result;
    result.error = FileError::noHome;
    result.message.Format(u"找不到用户文件夹，%s不会保存。", what);
    return result;
}

}  // namespace

FileResult UserDataFolder()
{
    const std::optional<std::u16string> folder = backend::UserDataFolder(kFolderName);
    if (!folder) return NoHome(u"数据");
    FileResult result;
    result.path = CString(*folder);
    return result;
}

FileResult UserDataFile(const CString& fileName, const CString& what)
{
    // The folder is looked up on each call, not cached, so a changed environment is seen by the
    // next call.
    const std::optional<std::u16string> folder = backend::UserDataFolder(kFolderName);
    if (!folder) return NoHome(what);
    FileResult result;
    result.path = CString(backend::PathInFolder(*folder, fileName.View()));
    return result;
}

FileResult AppendLine(const CString& path, std::string_view line, const CString& what, std::string_view header)
{
    backend::FileOutcome outcome = backend::MakeFoldersFor(path.View());
    if (outcome.error == FileError::none) {
        std::string whole;
        whole.reserve(line.size() + 1);
        // The newline joins the line in one buffer, so the backend receives a complete line in a
        // single call.
        whole.append(line).push_back('\n');
        outcome = backend::AppendFileLine(path.View(), whole, header);
    }
    return Outcome(outcome, path, what, Action::write);
}

FileContents ReadWholeFile(const CString& path, const CString& what, std::size_t maxBytes)
{
    FileContents contents;
    const backend::FileOutcome outcome = backend::ReadFileBytes(path.View(), maxBytes, contents.bytes);
    // Assigns only the FileResult part of contents; the bytes just read stay in place.
    static_cast<FileResult&>(contents) = Outcome(outcome, path, what, Action::read, maxBytes);
    // Whatever a failed read left in the buffer is dropped, so a caller cannot mistake part of a
    // file for the whole.
    if (!contents) contents.bytes.clear();
    return contents;
}

FileResult ReplaceWholeFile(const CString& path, std::string_view bytes, const CString& what)
{
    backend::FileOutcome outcome = backend::MakeFoldersFor(path.View());
    // Skipped when the folders could not be made, which keeps that first error for the message.
    if (outcome.error == FileError::none) outcome = backend::ReplaceFileBytes(path.View(), bytes);
    return Outcome(outcome, path, what, Action::write);
}

}  // namespace platform
