#include "core/base/file_io.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <system_error>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tarvex {

std::string PathText(const fs::path& path) {
  const auto u8 = path.u8string();
  return std::string(u8.begin(), u8.end());
}

bool FileExists(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

bool DirectoryExists(const fs::path& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

Result<Bytes> ReadFilePrefix(const fs::path& path, std::uint64_t max_bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Status::IoError(PathText(path), "cannot open for reading");
  Bytes data;
  constexpr std::size_t kChunk = 1 << 16;
  while (data.size() < max_bytes) {
    const std::size_t want =
        static_cast<std::size_t>(std::min<std::uint64_t>(kChunk, max_bytes - data.size()));
    const std::size_t old = data.size();
    data.resize(old + want);
    in.read(reinterpret_cast<char*>(data.data() + old), static_cast<std::streamsize>(want));
    const auto got = static_cast<std::size_t>(in.gcount());
    data.resize(old + got);
    if (got < want) {
      if (in.bad()) return Status::IoError(PathText(path), "read failed");
      break;
    }
  }
  return data;
}

Result<Bytes> ReadWholeFile(const fs::path& path, std::uint64_t max_bytes) {
  std::error_code ec;
  const auto size = fs::file_size(path, ec);
  if (!ec && size > max_bytes) return Status::TooLarge(PathText(path), "file too large");
  auto data = ReadFilePrefix(path, max_bytes + 1);
  if (!data.ok()) return data;
  if (data->size() > max_bytes) return Status::TooLarge(PathText(path), "file too large");
  return data;
}

namespace {

fs::path TemporaryNameBeside(const fs::path& target) {
  static std::mt19937_64 rng{std::random_device{}()};
  char suffix[32];
  std::snprintf(suffix, sizeof suffix, ".tarvex-%012llx.tmp",
                static_cast<unsigned long long>(rng() & 0xFFFFFFFFFFFFull));
  fs::path tmp = target;
  tmp += suffix;
  return tmp;
}

// The file a symbolic link stands for: the replacement must land there, not over the link
// (launchers and mod managers link game files into place).
fs::path ThroughLinks(const fs::path& path) {
  std::error_code ec;
  if (!fs::is_symlink(path, ec)) return path;
  fs::path real = fs::weakly_canonical(path, ec);
  return ec ? path : real;
}

}  // namespace

#ifndef _WIN32

Status WriteFileAtomically(const fs::path& link_or_target, ByteSpan data) {
  const std::string where = PathText(link_or_target);
  const fs::path target = ThroughLinks(link_or_target);
  mode_t mode = 0644;
  struct stat st {};
  if (::stat(target.c_str(), &st) == 0) {
    mode = st.st_mode & 07777;
    // Writing in place would fail on a file the user may not write; replacing it must too.
    if (::access(target.c_str(), W_OK) != 0)
      return Status::IoError(where, std::string("cannot open for writing: ") + std::strerror(errno));
  }

  const fs::path tmp = TemporaryNameBeside(target);
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return Status::IoError(where, std::string("cannot create a file: ") + std::strerror(errno));

  auto fail = [&](const char* what) {
    const std::string detail = std::string(what) + ": " + std::strerror(errno);
    ::close(fd);
    ::unlink(tmp.c_str());
    return Status::IoError(where, detail);
  };

  std::size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail("write failed");
    }
    if (n == 0) {
      errno = ENOSPC;
      return fail("short write");
    }
    done += static_cast<std::size_t>(n);
  }
  if (::fchmod(fd, mode) != 0) return fail("cannot set permissions");
  if (::fsync(fd) != 0) return fail("cannot flush to disk");
  if (::close(fd) != 0) {
    const std::string detail = std::string("close failed: ") + std::strerror(errno);
    ::unlink(tmp.c_str());
    return Status::IoError(where, detail);
  }
  if (::rename(tmp.c_str(), target.c_str()) != 0) {
    const std::string detail = std::string("cannot replace the file: ") + std::strerror(errno);
    ::unlink(tmp.c_str());
    return Status::IoError(where, detail);
  }
  // Make the rename itself durable.
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  const int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return Status::Ok();
}

#else

Status WriteFileAtomically(const fs::path& link_or_target, ByteSpan data) {
  const std::string where = PathText(link_or_target);
  const fs::path target = ThroughLinks(link_or_target);
  const fs::path tmp = TemporaryNameBeside(target);
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) return Status::IoError(where, "cannot create a file");
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    out.flush();
    if (!out) {
      out.close();
      std::error_code ec;
      fs::remove(tmp, ec);
      return Status::IoError(where, "write failed");
    }
  }
  std::error_code ec;
  fs::rename(tmp, target, ec);
  if (ec) {
    fs::remove(tmp, ec);
    return Status::IoError(where, "cannot replace the file");
  }
  return Status::Ok();
}

#endif

}  // namespace tarvex
