// Opening a plain file without blocking on anything else.
#include "platform/RegularFile.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace platform {

int openRegularFile(const char* path, int flags, mode_t mode, struct stat* info)
{
    const int fd = ::open(path, flags | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, mode);
    if (fd < 0) {
        // A pipe nobody reads (opened for writing), a socket, a device without its driver.
        if (errno == ENXIO || errno == ENODEV || errno == EOPNOTSUPP)
            errno = EACCES;
        return -1;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = EACCES; // a folder, a named pipe, a device, a socket
        return -1;
    }
    // Reads and writes wait as usual from here on. The status flags are the caller's own (the setting takes only
    // those it can change and ignores the rest), so asking for them first would be one more call for each picture.
    ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    if (info)
        *info = st;
    return fd;
}

} // namespace platform
