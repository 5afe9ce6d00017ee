// Records on POSIX file descriptors, errno turned into the game's I/O error codes.
#include "platform/RecordFile.h"

#include "platform/RegularFile.h"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include <dirent.h>
#include <grp.h>
#include <pwd.h>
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

// Whether `name` is named as this code names its temporaries beside `target`: "." + the file's name + "." + the
// process id of the game that saved + "." + six random letters or digits + ".tmp" (older games left no random
// part). Gives the process id, or 0 for any other name.
long temporaryOwner(const std::string& name, const std::string& target)
{
    const std::string prefix = "." + baseNameOf(target) + ".";
    const std::string suffix = ".tmp";
    if (name.size() <= prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return 0;
    std::string middle = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    const auto dot = middle.find('.');
    if (dot != std::string::npos) {
        const std::string random = middle.substr(dot + 1);
        const char* const alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
        if (random.size() != 6 || random.find_first_not_of(alphabet) != std::string::npos)
            return 0;
        middle.resize(dot);
    }
    if (middle.empty() || middle.size() > 9 || middle.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    return std::atol(middle.c_str());
}

// Removes what saves that were cut off (a game killed or crashed while saving) left beside `target`. Only what is
// provably such a leftover goes: a plain file (never a link or a folder) named as this code names its
// temporaries, owned by this player, of a game that has ended, and untouched for a minute, so that a save in
// progress is never touched, whether its game runs here or, on a shared folder, on another computer. Anything
// another player put in the folder stays, whatever its name.
void removeAbandonedTemporaries(const std::string& target)
{
    const std::string folder = folderOf(target);
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return;
    const int dirFd = ::dirfd(dir);
    const std::time_t now = std::time(nullptr);
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        const long pid = temporaryOwner(name, target);
        if (pid <= 0 || pid == long(::getpid()))
            continue;
        if (::kill(pid_t(pid), 0) == 0 || errno != ESRCH)
            continue; // that game still runs, or we may not ask
        struct stat st;
        if (::fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
            st.st_uid == ::geteuid() && st.st_mtime < now - 60)
            ::unlinkat(dirFd, name.c_str(), 0);
    }
    ::closedir(dir);
}

// Opens `path` as a regular file (platform/RegularFile.h); anything else is "File access denied".
int openRegular(const std::string& path, int flags, mode_t mode = 0666)
{
    const int fd = openRegularFile(path.c_str(), flags, mode);
    if (fd < 0)
        failErrno(errno);
    return fd;
}

// The owner of the folder `path` lies in.
bool folderOwner(const std::string& path, uid_t& owner)
{
    struct stat st;
    const std::string folder = folderOf(path);
    if (::stat(folder.empty() ? "." : folder.c_str(), &st) != 0)
        return false;
    owner = st.st_uid;
    return true;
}

// A link is followed for writing only when it belongs to the player or to the owner of the folder it lies in:
// in a folder others may write to, anyone else's link could send the table over any file of the player's.
// The kernel keeps the same rule for sticky folders; here it holds in every folder. Every link on the way is
// checked. A path that is no link, or one that cannot be looked at, is left to the open that follows.
void refuseForeignLinks(const std::string& path)
{
    std::string at = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat link;
        if (::lstat(at.c_str(), &link) != 0 || !S_ISLNK(link.st_mode))
            return;
        uid_t owner = 0;
        if (link.st_uid != ::geteuid() && (!folderOwner(at, owner) || link.st_uid != owner))
            fail(RecordFile::AccessDenied);
        std::vector<char> target(std::size_t(link.st_size > 0 ? link.st_size : 255) + 2);
        const ssize_t n = ::readlink(at.c_str(), target.data(), target.size() - 1);
        if (n < 0)
            return;
        const std::string next(target.data(), std::size_t(n));
        at = next.empty() || next[0] == '/' ? next : folderOf(at) + next;
    }
}

// Writes all of `bytes` at the start of `fd`; 0 or the errno of the failure.
int writeAllAtStart(int fd, const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, off_t(done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            return ENOSPC; // nothing taken without an error: the device is full
        done += std::size_t(n);
    }
    return 0;
}

// Writes `bytes` over the start of the open file, then cuts it to their length and forces it to disk: the old
// records stay until the new ones are all there, and nothing is cut before. Closes `fd`; 0 or the errno.
int overwriteInPlace(int fd, const std::string& bytes)
{
    int error = writeAllAtStart(fd, bytes);
    if (error == 0 && ::ftruncate(fd, off_t(bytes.size())) != 0)
        error = errno;
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    return error;
}

// The read and write rights (of the bits 6) that `mode` gives its owner, its group or everyone else.
int ownerRights(mode_t mode) { return int(mode >> 6) & 6; }
int groupRights(mode_t mode) { return int(mode >> 3) & 6; }
int otherRights(mode_t mode) { return int(mode) & 6; }

// Whether the user `uid` belongs to the group `gid`, as far as the user database tells.
bool memberOf(uid_t uid, gid_t gid)
{
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
        return false;
    if (found->pw_gid == gid)
        return true;
    int count = 64;
    std::vector<gid_t> groups(static_cast<std::size_t>(count));
    if (::getgrouplist(found->pw_name, found->pw_gid, groups.data(), &count) < 0) {
        groups.resize(std::size_t(count));
        if (::getgrouplist(found->pw_name, found->pw_gid, groups.data(), &count) < 0)
            return false;
    }
    for (int i = 0; i < count; ++i)
        if (groups[std::size_t(i)] == gid)
            return true;
    return false;
}

// Whether a new file `now` can stand in for the file `old` without taking away anyone's right to read or write
// the table: the same permissions, and neither the old owner nor the old group's members left with fewer rights.
bool keepsEveryonesAccess(const struct stat& old, const struct stat& now)
{
    if ((old.st_mode & 0777) != (now.st_mode & 0777))
        return false;
    const mode_t mode = old.st_mode;
    if (now.st_gid != old.st_gid && (groupRights(mode) & ~otherRights(mode)) != 0)
        return false; // the old group's members would be left with what everyone gets
    if (now.st_uid != old.st_uid) {
        const int after = memberOf(old.st_uid, now.st_gid) ? groupRights(mode) : otherRights(mode);
        if ((ownerRights(mode) & ~after) != 0)
            return false; // the old owner would lose rights
    }
    return true;
}

// The process's umask, read without changing it (another thread may be creating files meanwhile): from the
// kernel's status of the process. Where that is not told, the usual 022.
mode_t currentUmask()
{
    std::FILE* status = std::fopen("/proc/self/status", "re");
    if (!status)
        return 022;
    char line[256];
    unsigned mask = 022;
    while (std::fgets(line, sizeof line, status))
        if (std::sscanf(line, "Umask: %o", &mask) == 1)
            break;
    std::fclose(status);
    return mode_t(mask & 0777);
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
    case RecordFile::FileNotFound: return QCoreApplication::translate("RecordFile", "File not found");
    case RecordFile::InvalidFilename: return QCoreApplication::translate("RecordFile", "Invalid filename");
    case RecordFile::TooManyOpenFiles: return QCoreApplication::translate("RecordFile", "Too many open files");
    case RecordFile::AccessDenied: return QCoreApplication::translate("RecordFile", "File access denied");
    case RecordFile::ReadBeyondEnd: return QCoreApplication::translate("RecordFile", "Read beyond end of file");
    case RecordFile::DiskFull: return QCoreApplication::translate("RecordFile", "Disk full");
    case RecordFile::FileNotOpen: return QCoreApplication::translate("RecordFile", "File not open");
    default: return QCoreApplication::translate("RecordFile", "I/O error %1").arg(errorCode);
    }
}

RecordFile::RecordFile(int recordSize) : recordSize_(recordSize) {}

RecordFile::~RecordFile() { abandon(); }

void RecordFile::open(const QString& path, int flags)
{
    if (isOpen())
        abandon();
    path_ = nativePath(path);
    fd_ = openRegular(path_, flags);
}

void RecordFile::reset(const QString& path) { open(path, O_RDWR); }

void RecordFile::rewrite(const QString& path)
{
    refuseForeignLinks(nativePath(path));
    open(path, O_RDWR | O_CREAT | O_TRUNC);
}

void RecordFile::rewriteReplacing(const QString& path)
{
    if (isOpen())
        abandon();
    std::string target = nativePath(path);
    refuseForeignLinks(target);

    struct stat old;
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (!exists && errno != ENOENT)
        failErrno(errno);
    if (exists) {
        if (!S_ISREG(old.st_mode))
            fail(AccessDenied);
        // Writing in place would need the file writable; a replacement must fail where that would.
        const int probe = openRegular(target, O_WRONLY);
        const bool known = ::fstat(probe, &old) == 0;
        ::close(probe);
        if (!known)
            fail(AccessDenied);
        // A link is followed, as writing in place would: the file it points to is replaced, the link stays.
        if (char* real = ::realpath(target.c_str(), nullptr)) {
            target = real;
            std::free(real);
        }
    } else {
        struct stat link;
        if (::lstat(target.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
            // A link to a file that is not there yet: writing through it creates that file.
            fd_ = openRegular(target, O_RDWR | O_CREAT);
            path_ = target;
            buffered_ = inPlace_ = true;
            return;
        }
    }

    // The process id names the game that saved, for the clean-up of what a crash leaves; the random part makes
    // the name unpredictable, and the exclusive creation never opens anything already there, a link least of all.
    std::string name =
        folderOf(target) + "." + baseNameOf(target) + "." + std::to_string(::getpid()) + ".XXXXXX.tmp";
    const int fd = ::mkostemps(&name[0], 4, O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        // A folder that takes no new file may still hold a writable file: write that one in place then.
        if (!exists)
            failErrno(error);
        fd_ = openRegular(target, O_RDWR);
        path_ = target;
        buffered_ = inPlace_ = true;
        return;
    }
    if (exists) {
        // The new file keeps the owner (only the superuser may give a file away) or at least the group.
        if (::fchown(fd, old.st_uid, old.st_gid) != 0)
            (void)!::fchown(fd, uid_t(-1), old.st_gid);
        ::fchmod(fd, old.st_mode & 0777);
        struct stat now;
        if (::fstat(fd, &now) != 0 || !keepsEveryonesAccess(old, now)) {
            // Replacing would lock a player out of the shared table: write it in place instead.
            ::close(fd);
            ::unlink(name.c_str());
            fd_ = openRegular(target, O_RDWR);
            path_ = target;
            buffered_ = inPlace_ = true;
            return;
        }
    } else {
        ::fchmod(fd, 0666 & ~currentUmask()); // as a file created in place would be
    }
    fd_ = fd;
    path_ = target;
    replacement_ = name;
    buffered_ = true;
}

void RecordFile::requireOpen() const
{
    if (!isOpen())
        fail(FileNotOpen);
}

void RecordFile::read(void* record)
{
    requireOpen();
    if (buffered_)
        fail(ReadBeyondEnd); // a file being rewritten holds only the records written, and they lie behind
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
    if (buffered_) {
        records_.append(in, std::size_t(recordSize_));
        return;
    }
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
    if (buffered_)
        return qint64(records_.size()) / recordSize_;
    struct stat st;
    if (::fstat(fd_, &st) != 0)
        failErrno(errno);
    return qint64(st.st_size) / recordSize_;
}

qint64 RecordFile::position() const
{
    requireOpen();
    if (buffered_)
        return qint64(records_.size()) / recordSize_;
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
    if (!buffered_) {
        if (::close(fd) != 0)
            failErrno(errno);
        return;
    }
    std::string records;
    records.swap(records_);
    buffered_ = false;
    if (inPlace_) {
        inPlace_ = false;
        if (const int error = overwriteInPlace(fd, records))
            failErrno(error);
        return;
    }
    // The new table must be on disk before its name replaces the old one, or a crash could leave an empty file.
    const std::string temporary = replacement_;
    replacement_.clear();
    int error = writeAllAtStart(fd, records);
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(temporary.c_str(), path_.c_str()) != 0) {
        error = errno;
        if (error == EPERM || error == EACCES || error == EBUSY) {
            // A folder that lets the player write the file but not replace it (a sticky folder and a file of
            // another player, a file mounted in its place): write the table in place.
            ::unlink(temporary.c_str());
            if (const int inPlaceError = overwriteInPlace(openRegular(path_, O_RDWR), records))
                failErrno(inPlaceError);
            return;
        }
    }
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
    buffered_ = inPlace_ = false;
    records_.clear();
    if (!replacement_.empty())
        ::unlink(replacement_.c_str());
    replacement_.clear();
}

} // namespace platform
