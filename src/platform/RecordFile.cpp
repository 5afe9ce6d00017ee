// Records on POSIX file descriptors, errno turned into the game's I/O error codes.
#include "platform/RecordFile.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

std::string nativePath(const QString& path) { return QFile::encodeName(path).toStdString(); }

[[noreturn]] void fail(int code) { throw EInOutError(code); }
[[noreturn]] void failErrno(int errnoValue) { fail(EInOutError::codeForErrno(errnoValue)); }

// The folder part of `path` with its slash ("" for a bare file name).
std::string folderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string baseNameOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Makes a rename durable; a folder that cannot be synced still holds the renamed file, so failures are ignored.
void syncFolder(const std::string& folder)
{
    const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

// Removes what saves that were cut off (a game killed or crashed while saving) left beside `target`: files named
// as this code names its temporaries, whose game has ended and which nobody has written to for a minute. A save in
// progress is never touched, whether its game runs here or, on a shared folder, on another computer.
void removeAbandonedTemporaries(const std::string& target)
{
    const std::string folder = folderOf(target);
    const std::string prefix = "." + baseNameOf(target) + ".";
    const std::string suffix = ".tmp";
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return;
    const std::time_t now = std::time(nullptr);
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.size() <= prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
        if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const long pid = std::atol(digits.c_str());
        if (pid <= 0 || pid == long(::getpid()))
            continue;
        if (::kill(pid_t(pid), 0) == 0 || errno != ESRCH)
            continue; // that game still runs, or we may not ask
        const std::string path = folder + name;
        struct stat st;
        if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_mtime < now - 60)
            ::unlink(path.c_str());
    }
    ::closedir(dir);
}

} // namespace

EInOutError::EInOutError(int errorCode) : std::runtime_error(describe(errorCode).toStdString()), code(errorCode) {}

int EInOutError::codeForErrno(int errnoValue)
{
    switch (errnoValue) {
    case ENOENT: return RecordFile::FileNotFound;
    case ENAMETOOLONG:
    case EINVAL:
    case ENOTDIR:
    case ELOOP: return RecordFile::InvalidFilename;
    case EMFILE:
    case ENFILE: return RecordFile::TooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY: return RecordFile::AccessDenied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return RecordFile::DiskFull;
    default: return RecordFile::OtherErrorBase + errnoValue;
    }
}

QString EInOutError::describe(int errorCode)
{
    switch (errorCode) {
    case RecordFile::FileNotFound: return QStringLiteral("File not found");
    case RecordFile::InvalidFilename: return QStringLiteral("Invalid filename");
    case RecordFile::TooManyOpenFiles: return QStringLiteral("Too many open files");
    case RecordFile::AccessDenied: return QStringLiteral("File access denied");
    case RecordFile::ReadBeyondEnd: return QStringLiteral("Read beyond end of file");
    case RecordFile::DiskFull: return QStringLiteral("Disk full");
    case RecordFile::FileNotOpen: return QStringLiteral("File not open");
    default: return QStringLiteral("I/O error %1").arg(errorCode);
    }
}

RecordFile::RecordFile(int recordSize) : recordSize_(recordSize) {}

RecordFile::~RecordFile() { abandon(); }

void RecordFile::open(const QString& path, int flags)
{
    if (isOpen())
        abandon();
    path_ = nativePath(path);
    const int fd = ::open(path_.c_str(), flags | O_CLOEXEC, 0666);
    if (fd < 0)
        failErrno(errno);
    fd_ = fd;
}

void RecordFile::reset(const QString& path) { open(path, O_RDWR); }

void RecordFile::rewrite(const QString& path) { open(path, O_RDWR | O_CREAT | O_TRUNC); }

void RecordFile::rewriteReplacing(const QString& path)
{
    if (isOpen())
        abandon();
    std::string target = nativePath(path);

    // Writing in place would need the file writable; a replacement must fail where that would.
    // O_NONBLOCK keeps a named pipe from blocking the game.
    int mode = -1;
    const int probe = ::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (probe >= 0) {
        struct stat st;
        if (::fstat(probe, &st) == 0)
            mode = int(st.st_mode & 07777);
        ::close(probe);
        // A link is followed, as writing in place would: the file it points to is replaced, the link stays.
        if (char* real = ::realpath(target.c_str(), nullptr)) {
            target = real;
            std::free(real);
        }
    } else if (errno != ENOENT) {
        failErrno(errno);
    }

    // The process id keeps two running games apart; a file left by a crashed one is overwritten.
    const std::string temporary =
        folderOf(target) + "." + baseNameOf(target) + "." + std::to_string(::getpid()) + ".tmp";
    const int fd = ::open(temporary.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        const int error = errno;
        // A folder that takes no new file may still hold a writable file: write that one in place then.
        if (mode >= 0) {
            open(path, O_RDWR | O_CREAT | O_TRUNC);
            return;
        }
        failErrno(error);
    }
    if (mode >= 0)
        ::fchmod(fd, mode_t(mode)); // the table keeps the permissions it had
    fd_ = fd;
    path_ = target;
    replacement_ = temporary;
}

void RecordFile::requireOpen() const
{
    if (!isOpen())
        fail(FileNotOpen);
}

void RecordFile::read(void* record)
{
    requireOpen();
    char* out = static_cast<char*>(record);
    int done = 0;
    while (done < recordSize_) {
        const ssize_t n = ::read(fd_, out + done, size_t(recordSize_ - done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            failErrno(errno);
        }
        if (n == 0)
            fail(ReadBeyondEnd);
        done += int(n);
    }
}

void RecordFile::write(const void* record)
{
    requireOpen();
    const char* in = static_cast<const char*>(record);
    int done = 0;
    while (done < recordSize_) {
        const ssize_t n = ::write(fd_, in + done, size_t(recordSize_ - done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            failErrno(errno);
        }
        if (n == 0)
            fail(DiskFull); // nothing taken without an error: the device is full
        done += int(n);
    }
}

qint64 RecordFile::recordCount() const
{
    requireOpen();
    struct stat st;
    if (::fstat(fd_, &st) != 0)
        failErrno(errno);
    return qint64(st.st_size) / recordSize_;
}

qint64 RecordFile::position() const
{
    requireOpen();
    const off_t offset = ::lseek(fd_, 0, SEEK_CUR);
    if (offset < 0)
        failErrno(errno);
    return qint64(offset) / recordSize_;
}

void RecordFile::close()
{
    requireOpen();
    const int fd = fd_;
    fd_ = -1;
    if (replacement_.empty()) {
        if (::close(fd) != 0)
            failErrno(errno);
        return;
    }
    // The new table must be on disk before its name replaces the old one, or a crash could leave an empty file.
    const std::string temporary = replacement_;
    replacement_.clear();
    int error = 0;
    if (::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(temporary.c_str(), path_.c_str()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        failErrno(error);
    }
    syncFolder(folderOf(path_));
    removeAbandonedTemporaries(path_);
}

void RecordFile::abandon()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    if (!replacement_.empty())
        ::unlink(replacement_.c_str());
    replacement_.clear();
}

} // namespace platform
