// SPDX-License-Identifier: GPL-3.0-or-later
// The POSIX side of opening a file for reading.
#ifndef _WIN32

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/base/file_io.h"
#include "core/base/readable_file.h"

namespace tarvex {

namespace {

// Opens and reads regular files through POSIX calls. Open obtains a descriptor without blocking,
// classifies it by its mode and hands it to a ReadableFile, which reads by offset and closes it.
// KindAt answers the same question for a path alone, and Open uses it to explain a missing file.
PathKind KindOfMode(mode_t mode) {
  if (S_ISREG(mode)) return PathKind::kFile;
  if (S_ISDIR(mode)) return PathKind::kFolder;
  if (S_ISFIFO(mode)) return PathKind::kNamedPipe;
  if (S_ISCHR(mode) || S_ISBLK(mode)) return PathKind::kDevice;
  if (S_ISSOCK(mode)) return PathKind::kSocket;
  return PathKind::kOther;
}

}  // namespace

PathKind KindAt(const fs::path& path) {
  struct stat st {};
  // Every lstat failure counts as nothing there, a folder that may not be searched included.
  if (::lstat(path.c_str(), &st) != 0) return PathKind::kNothing;
  if (!S_ISLNK(st.st_mode)) return KindOfMode(st.st_mode);
  if (::stat(path.c_str(), &st) == 0) return KindOfMode(st.st_mode);
  return errno == ELOOP ? PathKind::kLinkLoop : PathKind::kDanglingLink;
}

Result<ReadableFile> ReadableFile::Open(const fs::path& path) {
  // Without O_NONBLOCK, opening a pipe waits for a writer and a serial device for its line.
  int fd;
  do {
    fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    // Saved at once, since KindAt makes system calls that can overwrite errno.
    const int error = errno;
    if (error == ENOENT) {
      // open reports ENOENT both for a missing name and for a link to nothing; KindAt tells them
      // apart by looking at the link itself.
      const PathKind kind = KindAt(path);
      if (kind == PathKind::kDanglingLink) return Status::IoError(PathText(path), kIsDanglingLink);
      return Status::NotFound(PathText(path), "no such file");
    }
    if (error == ELOOP) return Status::IoError(PathText(path), kIsLinkLoop);
    return Status::IoError(PathText(path), std::strerror(error));
  }
  struct stat st {};
  // Asks the descriptor and not the path, so the file judged is the one that will be read even if
  // the path is replaced meanwhile.
  if (::fstat(fd, &st) != 0) {
    // Copied before close, which may change errno.
    const std::string reason = std::strerror(errno);
    ::close(fd);
    return Status::IoError(PathText(path), reason);
  }
  const PathKind kind = KindOfMode(st.st_mode);
  if (kind != PathKind::kFile) {
    ::close(fd);
    return Status::IoError(PathText(path), RefusalOf(kind));
  }
  return ReadableFile(fd, static_cast<std::uint64_t>(st.st_size));
}

std::optional<std::size_t> ReadableFile::ReadUpTo(std::uint64_t offset, MutableByteSpan out) const {
  std::size_t done = 0;
  // pread may return less than asked, so it repeats: 100 bytes wanted at offset 50 of a 70-byte
  // file gives 20, then 0, and the result is 20.
  while (done < out.size()) {
    const ssize_t n = ::pread(static_cast<int>(handle_), out.data() + done, out.size() - done,
                              static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  return done;
}

void ReadableFile::Close() {
  // A moved-from object holds -1 and has nothing to close.
  if (handle_ >= 0) ::close(static_cast<int>(handle_));
  handle_ = -1;
}

}  // namespace tarvex

#endif  // _WIN32
