// SPDX-License-Identifier: GPL-3.0-or-later
// The POSIX lock file: flock(), whose lock belongs to the open file and ends with the process.
#ifndef _WIN32

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/base/file_lock.h"

namespace tarvex {

CallError OpenLockFile(const fs::path& path, FileHandle& handle, std::string& identity, bool& unwritable) {
  unwritable = false;
  // O_NOFOLLOW: a link put in the lock file's place does not make the editor create a file elsewhere.
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM))
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) {
    unwritable = errno == EACCES || errno == EROFS || errno == EPERM || errno == ENOENT || errno == ENOTDIR;
    return std::strerror(errno);
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    CallError e = std::strerror(errno);
    ::close(fd);
    return e;
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    return "not a regular file";
  }
  handle = fd;
  identity = std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino);
  return {};
}

LockTry TryLockFile(FileHandle handle, CallError& error) {
  for (;;) {
    if (::flock(static_cast<int>(handle), LOCK_EX | LOCK_NB) == 0) return LockTry::kTaken;
    if (errno == EINTR) continue;
    if (errno == EWOULDBLOCK) return LockTry::kHeldElsewhere;
    error = std::strerror(errno);
    return LockTry::kFailed;
  }
}

void CloseLockFile(FileHandle handle) { ::close(static_cast<int>(handle)); }

}  // namespace tarvex

#endif  // _WIN32
