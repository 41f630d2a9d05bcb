#include "core/base/file_set_writer.h"

#include <cstdio>
#include <random>
#include <set>
#include <system_error>

#include "core/base/file_io.h"

namespace tarvex {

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

fs::path FolderOf(const fs::path& target) {
  return target.has_parent_path() ? target.parent_path() : fs::path(".");
}

}  // namespace

FileSetWriter::FileSetWriter(FileCalls& calls) : calls_(calls) {}

FileSetWriter::~FileSetWriter() { Abandon(); }

Status FileSetWriter::Stage(const fs::path& link_or_target, ByteSpan data) {
  const std::string where = PathText(link_or_target);
  const fs::path target = ThroughLinks(link_or_target);
  TargetInfo info;
  if (CallError e = calls_.InspectTarget(target, info); !e.empty())
    return Status::IoError(where, "cannot open for writing: " + e);

  const fs::path tmp = TemporaryNameBeside(target);
  FileHandle file{};
  if (CallError e = calls_.CreateNew(tmp, file); !e.empty())
    return Status::IoError(where, "cannot create a file: " + e);

  auto fail = [&](const char* what, const CallError& e) {
    calls_.Close(file);
    calls_.Remove(tmp);
    return Status::IoError(where, std::string(what) + ": " + e);
  };
  std::size_t done = 0;
  while (done < data.size()) {
    std::size_t n = 0;
    if (CallError e = calls_.Write(file, data.subspan(done), n); !e.empty())
      return fail("write failed", e);
    if (n == 0) return fail("short write", "no space left for the whole file");
    done += n;
  }
  if (CallError e = calls_.SetMode(file, info.mode); !e.empty())
    return fail("cannot set permissions", e);
  if (CallError e = calls_.Flush(file); !e.empty()) return fail("cannot flush to disk", e);
  if (CallError e = calls_.Close(file); !e.empty()) {
    calls_.Remove(tmp);
    return Status::IoError(where, "close failed: " + e);
  }
  staged_.push_back({where, target, tmp});
  return Status::Ok();
}

CommitOutcome FileSetWriter::Commit() {
  CommitOutcome outcome;
  std::set<fs::path> folders;
  for (std::size_t i = 0; i < staged_.size(); ++i) {
    const Staged& s = staged_[i];
    if (outcome.failure.ok()) {
      if (CallError e = calls_.Replace(s.temporary, s.target); e.empty()) {
        outcome.replaced.push_back(s.where);
        folders.insert(FolderOf(s.target));
        continue;
      } else {
        outcome.failure = Status::IoError(s.where, "cannot replace the file: " + e);
        outcome.failed_index = static_cast<int>(i);
      }
    }
    calls_.Remove(s.temporary);
    outcome.not_replaced.push_back(s.where);
  }
  staged_.clear();
  // Make the renames themselves durable.
  for (const fs::path& folder : folders) calls_.FlushFolder(folder);
  return outcome;
}

void FileSetWriter::Abandon() {
  for (const Staged& s : staged_) calls_.Remove(s.temporary);
  staged_.clear();
}

}  // namespace tarvex
