// Opening a file from outside that must be a plain file: the score table, the pictures, the settings.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

namespace platform {

// Opens `path` (the system's bytes) with `flags` (O_CLOEXEC and O_NOCTTY are added) without waiting on a named
// pipe or a device, and keeps the descriptor only when it is a regular file: anything else (a folder, a named
// pipe, a device, a socket) is closed at once. Gives the descriptor, blocking again, with the file's status in
// `info` when that is given; or -1 with errno set, EACCES for anything that is not a regular file.
int openRegularFile(const char* path, int flags, mode_t mode = 0666, struct stat* info = nullptr);

} // namespace platform
