// SPDX-License-Identifier: GPL-3.0-or-later
// The POSIX system calls of the file writer.
#ifndef _WIN32

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/base/file_calls.h"

namespace tarvex {

namespace {

CallError Errno() { return std::strerror(errno); }

class PosixFileCalls final : public FileCalls {
 public:
  CallError InspectTarget(const fs::path& target, TargetInfo& info) override {
    struct stat st {};
    info = TargetInfo{};
    if (::stat(target.c_str(), &st) != 0) return {};
    info.exists = true;
    info.mode = st.st_mode & 07777;
    // A folder in the target's place would only fail at the rename, after other files of a
    // set were replaced.
    if (S_ISDIR(st.st_mode)) return std::strerror(EISDIR);
    // Writing in place would fail on a file the user may not write; replacing it must too.
    if (::access(target.c_str(), W_OK) != 0) return Errno();
    return {};
  }
  CallError CreateNew(const fs::path& path, FileHandle& file) override {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return Errno();
    file = fd;
    return {};
  }
  CallError Write(FileHandle file, ByteSpan data, std::size_t& written) override {
    written = 0;
    for (;;) {
      const ssize_t n = ::write(static_cast<int>(file), data.data(), data.size());
      if (n >= 0) {
        written = static_cast<std::size_t>(n);
        return {};
      }
      if (errno != EINTR) return Errno();
    }
  }
  CallError SetMode(FileHandle file, std::uint32_t mode) override {
    return ::fchmod(static_cast<int>(file), static_cast<mode_t>(mode)) == 0 ? CallError() : Errno();
  }
  CallError Flush(FileHandle file) override {
    return ::fsync(static_cast<int>(file)) == 0 ? CallError() : Errno();
  }
  CallError Close(FileHandle file) override {
    return ::close(static_cast<int>(file)) == 0 ? CallError() : Errno();
  }
  CallError Replace(const fs::path& from, const fs::path& to) override {
    return ::rename(from.c_str(), to.c_str()) == 0 ? CallError() : Errno();
  }
  void Remove(const fs::path& path) override { ::unlink(path.c_str()); }
  CallError FlushFolder(const fs::path& folder) override {
    const int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0) return Errno();
    // Some file systems cannot flush a folder at all (EINVAL): their renames need no flush.
    const bool flushed = ::fsync(dfd) == 0 || errno == EINVAL;
    CallError e = flushed ? CallError() : Errno();
    ::close(dfd);
    return e;
  }
};

}  // namespace

FileCalls& SystemFileCalls() {
  static PosixFileCalls calls;
  return calls;
}

}  // namespace tarvex

#endif  // _WIN32
