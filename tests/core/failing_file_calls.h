// SPDX-License-Identifier: GPL-3.0-or-later
// The system's file calls with one of them made to fail: the N-th call of a kind fails (or, for
// a short write, writes half and leaves the disk full from then on). Writes are passed on in
// chunks so that a whole save makes many of them. Counts every call by kind and remembers which
// file each one was about.
#pragma once

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "core/base/file_calls.h"

namespace tarvex {

// The calls that can be made to fail; a removal and a folder flush report nothing and are only
// counted (kRemove, kFlushFolder).
enum class Fault { kInspect, kCreate, kWrite, kShortWrite, kSetMode, kFlush, kClose, kRename, kRemove, kFlushFolder };
inline constexpr std::array<Fault, 8> kAllFaults = {Fault::kInspect, Fault::kCreate, Fault::kWrite,
                                                    Fault::kShortWrite, Fault::kSetMode,
                                                    Fault::kFlush, Fault::kClose, Fault::kRename};
inline const char* FaultName(Fault f) {
  static const char* const names[] = {"inspect", "create", "write",  "short write",  "set mode",
                                      "flush",   "close",  "rename", "remove", "flush folder"};
  return names[static_cast<int>(f)];
}

class FailingFileCalls final : public FileCalls {
 public:
  static constexpr std::size_t kChunk = 256 * 1024;

  // at = 0: nothing fails, the calls are only counted.
  FailingFileCalls(Fault fault, int at) : fault_(fault), at_(at) {}

  int Count(Fault f) const { return counts_.count(f) ? counts_.at(f) : 0; }
  // The path of the file the failed call was about (the target, not its temporary file).
  const std::string& failed_path() const { return failed_path_; }

  CallError InspectTarget(const fs::path& target, TargetInfo& info) override {
    if (Hit(Fault::kInspect, target)) return "Permission denied";
    return real_.InspectTarget(target, info);
  }
  CallError CreateNew(const fs::path& path, FileHandle& file) override {
    if (Hit(Fault::kCreate, path)) return "No space left on device";
    CallError e = real_.CreateNew(path, file);
    if (e.empty()) files_[file] = path;
    return e;
  }
  CallError Write(FileHandle file, ByteSpan data, std::size_t& written) override {
    written = 0;
    const ByteSpan chunk = data.first(std::min(data.size(), kChunk));
    if (disk_full_) return {};
    // A short write counts as a write of its own kind as well.
    const bool short_now = fault_ == Fault::kShortWrite && Count(Fault::kWrite) + 1 == at_;
    if (Hit(Fault::kWrite, files_[file])) return "Input/output error";
    if (short_now) {
      failed_path_ = TargetOf(files_[file]);
      disk_full_ = true;
      return real_.Write(file, chunk.first(chunk.size() / 2), written);
    }
    return real_.Write(file, chunk, written);
  }
  CallError SetMode(FileHandle file, std::uint32_t mode) override {
    if (Hit(Fault::kSetMode, files_[file])) return "Operation not permitted";
    return real_.SetMode(file, mode);
  }
  CallError Flush(FileHandle file) override {
    if (Hit(Fault::kFlush, files_[file])) return "Input/output error";
    return real_.Flush(file);
  }
  CallError Close(FileHandle file) override {
    CallError e = real_.Close(file);  // the handle is given back even when closing "fails"
    if (Hit(Fault::kClose, files_[file])) return "Input/output error";
    return e;
  }
  CallError Replace(const fs::path& from, const fs::path& to) override {
    if (Hit(Fault::kRename, to)) return "No such file or directory";
    return real_.Replace(from, to);
  }
  void Remove(const fs::path& path) override { real_.Remove(path); }
  CallError FlushFolder(const fs::path& folder) override {
    if (Hit(Fault::kFlushFolder, folder)) return "Input/output error";
    return real_.FlushFolder(folder);
  }

 private:
  // Counts the call; true when it is the one to fail.
  bool Hit(Fault kind, const fs::path& about) {
    const int n = ++counts_[kind];
    if (kind != fault_ || n != at_ || at_ == 0) return false;
    failed_path_ = TargetOf(about);
    return true;
  }
  // A temporary file is named after its target: "<target>.tarvex-<process>-<random>.tmp".
  static std::string TargetOf(const fs::path& path) {
    const std::string text = path.string();
    const auto mark = text.rfind(".tarvex-");
    return mark == std::string::npos ? text : text.substr(0, mark);
  }

  FileCalls& real_ = SystemFileCalls();
  Fault fault_;
  int at_;
  std::map<Fault, int> counts_;
  std::map<FileHandle, fs::path> files_;
  std::string failed_path_;
  bool disk_full_ = false;
};

// The system's file calls of a process that dies after its `calls_to_live`-th call (or at a given
// call of a kind): from then on
// no call has any effect on the disk (a removal or flush does nothing, every other call fails),
// which leaves the folder as a killed process leaves it. Counts every call by kind.
class DyingFileCalls final : public FileCalls {
 public:
  explicit DyingFileCalls(int calls_to_live) : left_(calls_to_live) {}
  // Dies at the `nth` call of `kind` instead (that call has no effect).
  DyingFileCalls(Fault kind, int nth) : left_(1 << 30), die_kind_(kind), die_at_(nth) {}

  bool Dead() const { return left_ < 0; }
  int Count(Fault f) const { return counts_.count(f) ? counts_.at(f) : 0; }
  int Total() const { return total_; }

  CallError InspectTarget(const fs::path& target, TargetInfo& info) override {
    return Live(Fault::kInspect) ? real_.InspectTarget(target, info) : kDead;
  }
  CallError CreateNew(const fs::path& path, FileHandle& file) override {
    return Live(Fault::kCreate) ? real_.CreateNew(path, file) : kDead;
  }
  CallError Write(FileHandle file, ByteSpan data, std::size_t& written) override {
    written = 0;
    return Live(Fault::kWrite) ? real_.Write(file, data, written) : kDead;
  }
  CallError SetMode(FileHandle file, std::uint32_t mode) override {
    return Live(Fault::kSetMode) ? real_.SetMode(file, mode) : kDead;
  }
  CallError Flush(FileHandle file) override { return Live(Fault::kFlush) ? real_.Flush(file) : kDead; }
  CallError Close(FileHandle file) override {
    // A dead process's handles are closed by the system; nothing more reaches its files.
    if (!Live(Fault::kClose)) {
      real_.Close(file);
      return kDead;
    }
    return real_.Close(file);
  }
  CallError Replace(const fs::path& from, const fs::path& to) override {
    return Live(Fault::kRename) ? real_.Replace(from, to) : kDead;
  }
  void Remove(const fs::path& path) override {
    if (Live(Fault::kRemove)) real_.Remove(path);
  }
  CallError FlushFolder(const fs::path& folder) override {
    return Live(Fault::kFlushFolder) ? real_.FlushFolder(folder) : kDead;
  }

 private:
  static constexpr const char* kDead = "the process was killed";
  bool Live(Fault kind) {
    if (kind == die_kind_ && Count(kind) + 1 == die_at_) left_ = 0;
    if (left_ <= 0) {
      left_ = -1;
      return false;
    }
    --left_;
    ++total_;
    ++counts_[kind];
    return true;
  }

  FileCalls& real_ = SystemFileCalls();
  int left_;
  Fault die_kind_ = Fault::kInspect;
  int die_at_ = 0;
  int total_ = 0;
  std::map<Fault, int> counts_;
};

}  // namespace tarvex
