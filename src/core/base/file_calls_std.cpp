// The file writer's calls through the standard library alone, for systems without their own
// set here (Windows until its native calls are in): no flush to the disk, no permission bits.
#ifdef _WIN32

#include <cstdio>
#include <system_error>

#include "core/base/file_calls.h"

namespace tarvex {

namespace {

// Implements the writer's call interface on C stdio and std::filesystem when _WIN32 is defined. A
// file goes through CreateNew, Write, Flush and Close in that order, with the FILE pointer carried
// as an integer in FileHandle, so a handle is valid only from a successful CreateNew until Close.
// The object holds no state of its own, and SystemFileCalls hands out one shared instance.
class StdFileCalls final : public FileCalls {
 public:
  CallError InspectTarget(const fs::path& target, TargetInfo& info) override {
    std::error_code ec;
    info = TargetInfo{};
    info.exists = fs::exists(target, ec);
    if (info.exists && (fs::status(target, ec).permissions() & fs::perms::owner_write) == fs::perms::none)
      return "read-only file";
    return {};
  }
  CallError CreateNew(const fs::path& path, FileHandle& file) override {
    // The "x" makes the open fail when the name is already taken, so an existing file is never
    // truncated.
    std::FILE* f = _wfopen(path.c_str(), L"wbx");
    if (f == nullptr) return "cannot create";
    file = reinterpret_cast<FileHandle>(f);
    return {};
  }
  CallError Write(FileHandle file, ByteSpan data, std::size_t& written) override {
    written = std::fwrite(data.data(), 1, data.size(), reinterpret_cast<std::FILE*>(file));
    // A partial count is returned as success and the caller has to write the rest; only zero bytes
    // out of a non-empty span is an error.
    return written == 0 && !data.empty() ? CallError("write failed") : CallError();
  }
  CallError SetMode(FileHandle, std::uint32_t) override { return {}; }
  CallError Flush(FileHandle file) override {
    return std::fflush(reinterpret_cast<std::FILE*>(file)) == 0 ? CallError() : "flush failed";
  }
  CallError Close(FileHandle file) override {
    return std::fclose(reinterpret_cast<std::FILE*>(file)) == 0 ? CallError() : "close failed";
  }
  CallError Replace(const fs::path& from, const fs::path& to) override {
    std::error_code ec;
    fs::rename(from, to, ec);
    return ec ? CallError(ec.message()) : CallError();
  }
  void Remove(const fs::path& path) override {
    std::error_code ec;
    fs::remove(path, ec);
  }
  void FlushFolder(const fs::path&) override {}
};

}  // namespace

FileCalls& SystemFileCalls() {
  static StdFileCalls calls;
  return calls;
}

}  // namespace tarvex

#endif  // _WIN32
