// The user's files on Linux, on the POSIX calls themselves: Qt's files offer no lock and no
// flush to the disk. Paths are UTF-8 on the way to the system.
#include "framework/backend.h"

#include <QFile>
#include <QString>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::backend {
namespace {

std::string Native(std::u16string_view path)
{
    const QByteArray bytes = QFile::encodeName(QString::fromUtf16(path.data(), qsizetype(path.size())));
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

std::u16string FromNative(const char* path)
{
    return QFile::decodeName(path).toStdU16String();
}

FileOutcome Failure(int code)
{
    FileError error = FileError::other;
    switch (code) {
    case ENOSPC:
    case EDQUOT: error = FileError::noSpace; break;
    case EROFS: error = FileError::readOnly; break;
    case EACCES:
    case EPERM: error = FileError::accessDenied; break;
    case ENOTDIR: error = FileError::notADirectory; break;
    case ENOENT: error = FileError::noSuchFolder; break;
    case ETXTBSY:
    case EBUSY: error = FileError::inUse; break;
    default: break;
    }
    return {error, code};
}

FileOutcome LastFailure() { return Failure(errno); }

// Closes on every way out; a close that fails (a network disk's late write error) is reported
// by Close().
class Fd {
public:
    explicit Fd(int fd) : m_fd(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd()
    {
        if (m_fd >= 0) ::close(m_fd);
    }
    int get() const { return m_fd; }
    bool Close() { return ::close(std::exchange(m_fd, -1)) == 0 || errno == EINTR; }

private:
    int m_fd;
};

int OpenFile(const std::string& path, int flags, mode_t mode = 0666)
{
    int fd;
    do fd = ::open(path.c_str(), flags | O_CLOEXEC, mode);
    while (fd < 0 && errno == EINTR);
    return fd;
}

bool Lock(int fd, int how)
{
    int done;
    do done = ::flock(fd, how);
    while (done != 0 && errno == EINTR);
    return done == 0;
}

// All of `bytes`: one write() takes a line whole; a short one (a signal, the disk filling)
// goes on from where it stopped.
bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(std::size_t(written));
    }
    return true;
}

// To the disk; a file that cannot be flushed (a device) has nothing to flush.
bool Flush(int fd)
{
    int done;
    do done = ::fdatasync(fd);
    while (done != 0 && errno == EINTR);
    return done == 0 || errno == EINVAL;
}

std::string ParentOf(const std::string& path)
{
    std::size_t end = path.size();
    while (end > 1 && path[end - 1] == '/') --end;
    const std::size_t slash = path.rfind('/', end - 1);
    if (slash == std::string::npos) return std::string();
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

FileOutcome MakeFolders(const std::string& folder)
{
    if (folder.empty() || folder == "/") return {};
    if (struct stat st; ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return {};
    if (::mkdir(folder.c_str(), 0777) == 0) return {};
    if (errno == EEXIST) {
        struct stat st;
        if (::stat(folder.c_str(), &st) != 0) return LastFailure();
        return S_ISDIR(st.st_mode) ? FileOutcome{} : Failure(ENOTDIR);
    }
    if (errno != ENOENT) return LastFailure();
    const std::string parent = ParentOf(folder);
    if (parent.empty() || parent == folder) return Failure(ENOENT);
    if (FileOutcome made = MakeFolders(parent); made.error != FileError::none) return made;
    if (::mkdir(folder.c_str(), 0777) == 0 || errno == EEXIST) return {};
    return LastFailure();
}

}  // namespace

std::optional<std::u16string> UserDataFolder(std::u16string_view name)
{
    std::u16string lower(name);
    for (char16_t& c : lower)
        if (c >= u'A' && c <= u'Z') c = char16_t(c - u'A' + u'a');
    // XDG's rule: a relative XDG_DATA_HOME counts as unset.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && data[0] == '/')
        return PathInFolder(FromNative(data), lower);
    if (const char* home = std::getenv("HOME"); home && home[0] == '/')
        return PathInFolder(PathInFolder(FromNative(home), u".local/share"), lower);
    return std::nullopt;
}

std::u16string PathInFolder(std::u16string_view folder, std::u16string_view file)
{
    std::u16string path(folder);
    if (path.empty() || path.back() != u'/') path += u'/';
    path += file;
    return path;
}

FileOutcome MakeFoldersFor(std::u16string_view file)
{
    return MakeFolders(ParentOf(Native(file)));
}

FileOutcome AppendFileLine(std::u16string_view file, std::string_view line, std::string_view header)
{
    // Read as well as append: the last byte decides whether a torn line needs its end.
    Fd fd(OpenFile(Native(file), O_RDWR | O_APPEND | O_CREAT));
    if (fd.get() < 0) return LastFailure();
    // flock, not fcntl: its lock belongs to this open file, so it holds another handle of the
    // same process too.
    if (!Lock(fd.get(), LOCK_EX)) return LastFailure();
    struct stat st;
    if (::fstat(fd.get(), &st) != 0) return LastFailure();
    std::string whole;
    if (S_ISREG(st.st_mode) && st.st_size > 0) {
        char last = '\n';
        if (::pread(fd.get(), &last, 1, st.st_size - 1) != 1) return LastFailure();
        if (last != '\n') whole.push_back('\n');
    } else if (S_ISREG(st.st_mode)) {
        whole.append(header);
    }
    whole.append(line);
    if (!WriteAll(fd.get(), whole) || !Flush(fd.get())) return LastFailure();
    // Let go before closing: a child forked meanwhile shares the open file, and its lock.
    ::flock(fd.get(), LOCK_UN);
    if (!fd.Close()) return LastFailure();
    return {};
}

FileOutcome ReadFileBytes(std::u16string_view file, std::size_t maxBytes, std::string& bytes)
{
    bytes.clear();
    Fd fd(OpenFile(Native(file), O_RDONLY));
    if (fd.get() < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return {};
        return LastFailure();
    }
    // Shared: a writer's line is whole or not there.
    if (!Lock(fd.get(), LOCK_SH)) return LastFailure();
    struct stat st;
    if (::fstat(fd.get(), &st) != 0) return LastFailure();
    if (st.st_size > 0 && std::uintmax_t(st.st_size) > maxBytes) return {FileError::tooLarge, EFBIG};
    bytes.reserve(std::size_t(st.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            const FileOutcome failed = LastFailure();
            bytes.clear();
            return failed;
        }
        if (got == 0) break;
        if (bytes.size() + std::size_t(got) > maxBytes) {
            bytes.clear();
            return {FileError::tooLarge, EFBIG};
        }
        bytes.append(buffer, std::size_t(got));
    }
    return {};
}

FileOutcome ReplaceFileBytes(std::u16string_view file, std::string_view bytes)
{
    const std::string target = Native(file);
    const std::string temporary = target + ".tmp-" + std::to_string(::getpid());
    Fd fd(OpenFile(temporary, O_WRONLY | O_CREAT | O_TRUNC));
    if (fd.get() < 0) return LastFailure();
    FileOutcome outcome;
    if (!WriteAll(fd.get(), bytes) || !Flush(fd.get()) || !fd.Close() || ::rename(temporary.c_str(), target.c_str()) != 0)
        outcome = LastFailure();
    if (outcome.error != FileError::none) {
        ::unlink(temporary.c_str());
        return outcome;
    }
    // The rename itself reaches the disk with its folder.
    Fd folder(OpenFile(ParentOf(target).empty() ? std::string(".") : ParentOf(target), O_RDONLY | O_DIRECTORY));
    if (folder.get() >= 0) ::fsync(folder.get());
    return {};
}

}  // namespace platform::backend
