#include "core/base/file_io.h"

#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <system_error>

#include "core/base/file_calls.h"
#include "core/base/system_path.h"

namespace tarvex {

std::string PathText(const fs::path& path) {
  // Windows accepts "/" as well but shows "\": messages name the file as the user sees it there.
  const auto u8 = fs::path(path).make_preferred().u8string();
  return std::string(u8.begin(), u8.end());
}

bool FileExists(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(SystemPath(path), ec);
}

bool DirectoryExists(const fs::path& path) {
  std::error_code ec;
  return fs::is_directory(SystemPath(path), ec);
}

Result<Bytes> ReadFilePrefix(const fs::path& path, std::uint64_t max_bytes) {
  std::ifstream in(SystemPath(path), std::ios::binary);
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
  const auto size = fs::file_size(SystemPath(path), ec);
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

Status WriteFileAtomically(const fs::path& link_or_target, ByteSpan data) {
  FileCalls& calls = SystemFileCalls();
  const std::string where = PathText(link_or_target);
  const fs::path target = ThroughLinks(link_or_target);
  TargetInfo info;
  if (CallError e = calls.InspectTarget(target, info); !e.empty())
    return Status::IoError(where, "cannot open for writing: " + e);

  const fs::path tmp = TemporaryNameBeside(target);
  FileHandle file{};
  if (CallError e = calls.CreateNew(tmp, file); !e.empty())
    return Status::IoError(where, "cannot create a file: " + e);

  auto fail = [&](const char* what, const CallError& e) {
    calls.Close(file);
    calls.Remove(tmp);
    return Status::IoError(where, std::string(what) + ": " + e);
  };
  std::size_t done = 0;
  while (done < data.size()) {
    std::size_t n = 0;
    if (CallError e = calls.Write(file, data.subspan(done), n); !e.empty()) return fail("write failed", e);
    if (n == 0) return fail("short write", "no space left");
    done += n;
  }
  if (CallError e = calls.SetMode(file, info.mode); !e.empty()) return fail("cannot set permissions", e);
  if (CallError e = calls.Flush(file); !e.empty()) return fail("cannot flush to disk", e);
  if (CallError e = calls.Close(file); !e.empty()) {
    calls.Remove(tmp);
    return Status::IoError(where, "close failed: " + e);
  }
  if (CallError e = calls.Replace(tmp, target); !e.empty()) {
    calls.Remove(tmp);
    return Status::IoError(where, "cannot replace the file: " + e);
  }
  // Make the rename itself durable.
  calls.FlushFolder(target.has_parent_path() ? target.parent_path() : fs::path("."));
  return Status::Ok();
}

}  // namespace tarvex
