// The user's files on Windows: CreateFileW, LockFileEx, FlushFileBuffers and MoveFileExW.
#include "framework/win32/native.h"

#include <knownfolders.h>
#include <shlobj.h>

#include <string>

namespace platform::backend {
namespace {

// Borrows the string's buffer, so the string must outlive the call that takes the pointer. The
// cast relies on wchar_t being 16 bits wide on Windows.
const wchar_t* Wide(const std::u16string& text) { return reinterpret_cast<const wchar_t*>(text.c_str()); }

// Sorts a Win32 code into the few kinds callers tell apart and keeps the code itself beside it. A
// missing file counts as noSuchFolder here; ReadFileBytes handles its own missing file before it
// gets this far.
FileOutcome Failure(DWORD code)
{
    FileError error = FileError::other;
    switch (code) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: error = FileError::noSpace; break;
    case ERROR_WRITE_PROTECT: error = FileError::readOnly; break;
    case ERROR_ACCESS_DENIED: error = FileError::accessDenied; break;
    case ERROR_DIRECTORY: error = FileError::notADirectory; break;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_FILE_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH: error = FileError::noSuchFolder; break;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: error = FileError::inUse; break;
    default: break;
    }
    return {error, long(code)};
}

// Reads the thread's last error, so it has to run before another system call can overwrite it. In
// a return statement it does: the result is built before the locks and handles in scope are
// released.
FileOutcome LastFailure() { return Failure(GetLastError()); }

// Owns one file handle and closes it once. The empty state is INVALID_HANDLE_VALUE, which is what
// CreateFileW returns on failure, not null.
class Handle {
public:
    explicit Handle(HANDLE handle) : m_handle(handle) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle()
    {
        if (valid()) CloseHandle(m_handle);
    }
    HANDLE get() const { return m_handle; }
    bool valid() const { return m_handle != INVALID_HANDLE_VALUE; }
    // The member is emptied before the close is attempted, so the destructor does not close again
    // even when this fails. Callers use it instead of the destructor when they need to report a
    // failed close.
    bool Close() { return CloseHandle(std::exchange(m_handle, INVALID_HANDLE_VALUE)) != FALSE; }

private:
    HANDLE m_handle;
};

// The whole file, however far it grows: locks reach past its end.
class FileLock {
public:
    FileLock(HANDLE file, bool exclusive) : m_file(file)
    {
        // Without LOCKFILE_FAIL_IMMEDIATELY this waits until the lock is granted. The range starts
        // at the zero offset in m_range, and the unlock must name the same range.
        m_locked = LockFileEx(file, exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0, 0, MAXDWORD, MAXDWORD, &m_range) != FALSE;
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock()
    {
        if (m_locked) UnlockFileEx(m_file, 0, MAXDWORD, MAXDWORD, &m_range);
    }
    bool locked() const { return m_locked; }

private:
    HANDLE m_file;
    OVERLAPPED m_range{};
    bool m_locked;
};

// Splits a file position into the two halves that OVERLAPPED takes: 0x100000005 becomes Offset 5
// and OffsetHigh 1.
OVERLAPPED At(ULONGLONG offset)
{
    OVERLAPPED at{};
    at.Offset = DWORD(offset & 0xFFFFFFFFu);
    at.OffsetHigh = DWORD(offset >> 32);
    return at;
}

// All of `bytes` from `offset`: one WriteFile takes a line whole; a short one goes on.
bool WriteAllAt(HANDLE file, ULONGLONG offset, std::string_view bytes)
{
    while (!bytes.empty()) {
        OVERLAPPED at = At(offset);
        DWORD written = 0;
        // WriteFile counts in a DWORD, so a huge text goes in pieces of at most 1 GiB; 2.5 GiB
        // takes at least three writes.
        const DWORD chunk = bytes.size() > 0x40000000u ? 0x40000000u : DWORD(bytes.size());
        if (!WriteFile(file, bytes.data(), chunk, &written, &at)) return false;
        // A write that succeeds but takes nothing would loop forever. It is turned into a
        // disk-full error, which LastFailure then reports as noSpace.
        if (written == 0) {
            SetLastError(ERROR_DISK_FULL);
            return false;
        }
        // After a short write both the rest and its position move on: 10 bytes at offset 100 with
        // 4 written leaves 6 to write at 104.
        bytes.remove_prefix(written);
        offset += written;
    }
    return true;
}

// Paths at which creating folders stops. The empty path is among them because ParentOf gives it
// for a bare file name.
bool IsDriveOrRoot(const std::u16string& path)
{
    return path.empty() || (path.size() == 2 && path[1] == u':') || path == u"\\" || path == u"/";
}

std::u16string ParentOf(const std::u16string& path)
{
    std::size_t end = path.size();
    while (end > 0 && (path[end - 1] == u'\\' || path[end - 1] == u'/')) --end;
    // The search starts before any trailing separators, so "C:\a\b\" gives "C:\a" rather than
    // "C:\a\b". "C:\a" gives "C:", and a name without a separator gives an empty path.
    const std::size_t slash = path.find_last_of(u"\\/", end == 0 ? 0 : end - 1);
    if (slash == std::u16string::npos) return std::u16string();
    return path.substr(0, slash);
}

// Tries the deepest folder first and climbs only when its parent is missing. For "C:\a\b\c" with
// just "C:\a" present, the first create fails, the recursive call makes "C:\a\b", and the second
// create makes "c".
FileOutcome MakeFolders(const std::u16string& folder)
{
    if (IsDriveOrRoot(folder)) return {};
    // Whatever the path's root (a drive, a share), a folder that is there is done with.
    if (const DWORD there = GetFileAttributesW(Wide(folder)); there != INVALID_FILE_ATTRIBUTES && (there & FILE_ATTRIBUTE_DIRECTORY))
        return {};
    if (CreateDirectoryW(Wide(folder), nullptr)) return {};
    DWORD code = GetLastError();
    // The name is taken, either by a folder made since the check above, which is success, or by a
    // file, which is reported as notADirectory.
    if (code == ERROR_ALREADY_EXISTS) {
        const DWORD attributes = GetFileAttributesW(Wide(folder));
        if (attributes == INVALID_FILE_ATTRIBUTES) return LastFailure();
        return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? FileOutcome{} : Failure(ERROR_DIRECTORY);
    }
    // A missing folder, or a file where a folder of the path should be: its parent tells.
    if (code != ERROR_PATH_NOT_FOUND && code != ERROR_FILE_NOT_FOUND) return Failure(code);
    const std::u16string parent = ParentOf(folder);
    // Nothing higher can be made, for example when the drive does not exist, so the first error
    // stands. Stopping here also ends the recursion.
    if (IsDriveOrRoot(parent) || parent == folder) return Failure(code);
    if (FileOutcome made = MakeFolders(parent); made.error != FileError::none) return made;
    // Another process may have made the folder in the meantime; that counts as done.
    if (CreateDirectoryW(Wide(folder), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS) return {};
    return LastFailure();
}

// Tells an unset variable (nullopt) from one set to an empty value (an empty string).
std::optional<std::u16string> EnvironmentValue(const wchar_t* name)
{
    std::u16string value(64, u'\0');
    for (;;) {
        // A length of 0 means either empty or failed, and only the last error tells which, so a
        // stale code must be cleared first.
        SetLastError(ERROR_SUCCESS);
        const DWORD length = GetEnvironmentVariableW(name, reinterpret_cast<wchar_t*>(value.data()), DWORD(value.size()));
        if (length == 0) {
            if (GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
            return std::u16string();
        }
        if (length < value.size()) {
            value.resize(length);
            return value;
        }
        // Too small a buffer makes the call return the size needed, terminator included: a value
        // of 100 characters returns 101, and the next call returns 100 and fits. It loops because
        // the value may grow between calls.
        value.resize(length);
    }
}

// "C:\..." or "\\server\share\...".
bool IsAbsolute(const std::u16string& path)
{
    // The separator after the colon is required: "C:data" is relative to that drive's current
    // folder.
    if (path.size() >= 3 && path[1] == u':' && (path[2] == u'\\' || path[2] == u'/')) return true;
    return path.size() >= 2 && (path[0] == u'\\' || path[0] == u'/') && (path[1] == u'\\' || path[1] == u'/');
}

}  // namespace

// APPDATA wins when it holds an absolute path; otherwise the system's known folder is asked.
// Nothing is created here, and nullopt means neither source gave a path.
std::optional<std::u16string> UserDataFolder(std::u16string_view name)
{
    if (std::optional<std::u16string> appData = EnvironmentValue(L"APPDATA"); appData && IsAbsolute(*appData))
        return PathInFolder(*appData, name);
    PWSTR known = nullptr;
    std::optional<std::u16string> folder;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DONT_VERIFY, nullptr, &known)) && known)
        folder = PathInFolder(reinterpret_cast<const char16_t*>(known), name);
    // Must be freed whether or not the call succeeded; null is allowed.
    CoTaskMemFree(known);
    return folder;
}

std::u16string PathInFolder(std::u16string_view folder, std::u16string_view file)
{
    std::u16string path(folder);
    if (path.empty() || (path.back() != u'\\' && path.back() != u'/')) path += u'\\';
    path += file;
    return path;
}

// The last part of the path is taken as the file's name and is not created. A bare name needs no
// folder and succeeds.
FileOutcome MakeFoldersFor(std::u16string_view file)
{
    return MakeFolders(ParentOf(std::u16string(file)));
}

// Opening, finding the end and writing form one step under an exclusive lock, so writers using
// this function cannot overwrite each other's lines. The header goes only into an empty file, and
// the caller supplies the line's own newline.
FileOutcome AppendFileLine(std::u16string_view file, std::string_view line, std::string_view header)
{
    const std::u16string path(file);
    // Read as well as write: the last byte decides whether a torn line needs its end.
    Handle handle(CreateFileW(Wide(path), GENERIC_READ | GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!handle.valid()) return LastFailure();
    FileOutcome outcome;
    {
        FileLock lock(handle.get(), true);
        if (!lock.locked()) return LastFailure();
        // Under the lock the end stays where it is, so the line goes there explicitly.
        LARGE_INTEGER size{};
        if (!GetFileSizeEx(handle.get(), &size)) return LastFailure();
        std::string whole;
        if (size.QuadPart > 0) {
            char last = '\n';
            DWORD got = 0;
            OVERLAPPED at = At(ULONGLONG(size.QuadPart - 1));
            if (!ReadFile(handle.get(), &last, 1, &got, &at) || got != 1) return LastFailure();
            // If an earlier write stopped midway, the new line must not join its remains: after
            // "abc", the line "x\n" is written as "\nx\n" at offset 3.
            if (last != '\n') whole.push_back('\n');
        } else {
            whole.append(header);
        }
        whole.append(line);
        if (!WriteAllAt(handle.get(), ULONGLONG(size.QuadPart), whole) || !FlushFileBuffers(handle.get()))
            outcome = LastFailure();
    }
    // The lock's scope has ended, since unlocking needs the handle open. An earlier write error is
    // kept over one from closing.
    if (!handle.Close() && outcome.error == FileError::none) outcome = LastFailure();
    return outcome;
}

// A missing file is success with no bytes. On failure `bytes` is left empty, so a partial read is
// not mistaken for the content.
FileOutcome ReadFileBytes(std::u16string_view file, std::size_t maxBytes, std::string& bytes)
{
    bytes.clear();
    const std::u16string path(file);
    Handle handle(CreateFileW(Wide(path), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!handle.valid()) {
        const DWORD code = GetLastError();
        if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND) return {};
        return Failure(code);
    }
    // Shared: a writer's line is whole or not there.
    FileLock lock(handle.get(), false);
    if (!lock.locked()) return LastFailure();
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(handle.get(), &size)) return LastFailure();
    if (ULONGLONG(size.QuadPart) > maxBytes) return {FileError::tooLarge, long(ERROR_FILE_TOO_LARGE)};
    bytes.reserve(std::size_t(size.QuadPart));
    char buffer[65536];
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(handle.get(), buffer, sizeof buffer, &got, nullptr)) {
            const FileOutcome failed = LastFailure();
            bytes.clear();
            return failed;
        }
        if (got == 0) break;
        // The limit is checked again on what is actually read, so it does not rest on the size
        // taken earlier.
        if (bytes.size() + got > maxBytes) {
            bytes.clear();
            return {FileError::tooLarge, long(ERROR_FILE_TOO_LARGE)};
        }
        bytes.append(buffer, got);
    }
    return {};
}

// Writes a temporary file beside the target, flushes it, then renames it over the target, so a
// failed write leaves the old content in place. The process id keeps two processes from sharing a
// temporary file.
FileOutcome ReplaceFileBytes(std::u16string_view file, std::string_view bytes)
{
    const std::u16string target(file);
    const std::string pid = std::to_string(GetCurrentProcessId());
    const std::u16string temporary = target + u".tmp-" + std::u16string(pid.begin(), pid.end());
    Handle handle(CreateFileW(Wide(temporary), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!handle.valid()) return LastFailure();
    FileOutcome outcome;
    // The order matters: the data is flushed before the rename, and the handle, opened without
    // sharing, must be closed or the move would fail.
    if (!WriteAllAt(handle.get(), 0, bytes) || !FlushFileBuffers(handle.get()) || !handle.Close() ||
        !MoveFileExW(Wide(temporary), Wide(target), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        outcome = LastFailure();
    // The outcome already holds its error code, so cleaning up cannot change it. The handle is
    // closed first because an open one would block the delete.
    if (outcome.error != FileError::none) {
        if (handle.valid()) handle.Close();
        DeleteFileW(Wide(temporary));
    }
    return outcome;
}

}  // namespace platform::backend
