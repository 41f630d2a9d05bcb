// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/base/file_set_writer.h"

#include <set>
#include <system_error>

#include "core/base/checksum.h"
#include "core/base/commit_record.h"
#include "core/base/file_io.h"
#include "core/base/inside_folder.h"
#include "core/base/writer_file_names.h"

namespace tarvex {

namespace {

fs::path TemporaryNameBeside(const fs::path& target) {
  fs::path tmp = target;
  tmp += NewTemporarySuffix();
  return tmp;
}

fs::path FolderOf(const fs::path& target) {
  return target.has_parent_path() ? target.parent_path() : fs::path(".");
}

fs::path AbsoluteNormal(const fs::path& path) {
  std::error_code ec;
  fs::path full = fs::absolute(path, ec);
  return (ec ? path : full).lexically_normal();
}

bool Inside(const fs::path& path, const fs::path& folder) {
  const fs::path rel = path.lexically_relative(folder);
  return !rel.empty() && *rel.begin() != "..";
}

}  // namespace

fs::path ThroughLinks(const fs::path& path) {
  // Launchers and mod managers link game files into place: the replacement must land on the
  // file, not over the link.
  std::error_code ec;
  if (!fs::is_symlink(path, ec)) return path;
  fs::path real = fs::weakly_canonical(path, ec);
  return ec ? path : real;
}

FileSetWriter::FileSetWriter(FileCalls& calls) : calls_(calls) {}

FileSetWriter::~FileSetWriter() { Abandon(); }

// Creates `path`, writes `data` whole, sets `mode`, flushes and closes it; on failure nothing
// of it is left. Messages name `where`.
Status FileSetWriter::WriteFile(const fs::path& path, const std::string& where, ByteSpan data,
                                std::uint32_t mode) {
  FileHandle file{};
  if (CallError e = calls_.CreateNew(path, file); !e.empty())
    return Status::IoError(where, "cannot create a file: " + e);
  auto fail = [&](const char* what, const CallError& e) {
    calls_.Close(file);
    calls_.Remove(path);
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
  if (CallError e = calls_.SetMode(file, mode); !e.empty()) return fail("cannot set permissions", e);
  if (CallError e = calls_.Flush(file); !e.empty()) return fail("cannot flush to disk", e);
  if (CallError e = calls_.Close(file); !e.empty()) {
    calls_.Remove(path);
    return Status::IoError(where, "close failed: " + e);
  }
  return Status::Ok();
}

Status FileSetWriter::Stage(const fs::path& link_or_target, ByteSpan data, ReplaceOrder order) {
  const std::string where = PathText(link_or_target);
  const fs::path target = ThroughLinks(link_or_target);
  TargetInfo info;
  if (CallError e = calls_.InspectTarget(target, info); !e.empty())
    return Status::IoError(where, "cannot open for writing: " + e);
  const fs::path tmp = TemporaryNameBeside(target);
  if (Status st = WriteFile(tmp, where, data, info.mode); !st.ok()) return st;
  staged_.push_back({where, link_or_target, target, tmp, data.size(), Checksum64(data), order});
  return Status::Ok();
}

// The record goes into the folder of the target that holds all the others below it; a set
// without such a target (files of unrelated folders) has no record. `record` comes back empty
// when none is needed.
Status FileSetWriter::WriteCommitRecord(fs::path& record) {
  record.clear();
  if (staged_.size() < 2) return Status::Ok();  // one rename is all or nothing by itself
  std::vector<fs::path> given;
  for (const Staged& s : staged_) given.push_back(AbsoluteNormal(s.given));
  fs::path folder;
  for (const fs::path& g : given) {
    const fs::path candidate = g.parent_path();
    bool holds_all = true;
    for (const fs::path& other : given) holds_all = holds_all && Inside(other, candidate);
    if (holds_all && (folder.empty() || Inside(folder, candidate))) folder = candidate;
  }
  if (folder.empty()) return Status::Ok();
  // Recovery acts only inside the record's folder: a target that a link leads out of it could
  // not be finished after a crash.
  for (const Staged& s : staged_) {
    if (!ResolvesInside(s.target, folder))
      return Status::IoError(s.where, "lies outside " + PathText(folder) + " through a symbolic link");
  }

  std::vector<CommitEntry> entries;
  for (std::size_t i = 0; i < staged_.size(); ++i) {
    const auto name = staged_[i].temporary.filename().u8string();
    const auto target = given[i].lexically_relative(folder).generic_u8string();
    entries.push_back({std::string(name.begin(), name.end()), std::string(target.begin(), target.end()),
                       staged_[i].size, staged_[i].checksum});
  }
  const std::string text = FormatCommitRecord(entries);
  const fs::path path = folder / NewCommitRecordName();
  const std::string where = PathText(path);
  // Written whole under a temporary name and then renamed: a record is there complete or not at all.
  const fs::path tmp = TemporaryNameBeside(path);
  const ByteSpan bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  if (Status st = WriteFile(tmp, where, bytes, 0644); !st.ok()) return st;
  if (CallError e = calls_.Replace(tmp, path); !e.empty()) {
    calls_.Remove(tmp);
    return Status::IoError(where, "cannot write the commit record: " + e);
  }
  // A record that may not survive a power cut could leave a mix behind it.
  if (CallError e = calls_.FlushFolder(folder); !e.empty()) {
    calls_.Remove(path);
    return Status::IoError(where, "cannot flush the commit record's folder to disk: " + e);
  }
  record = path;
  return Status::Ok();
}

std::vector<std::size_t> FileSetWriter::ReplacingOrder() const {
  std::vector<std::size_t> order;
  for (const ReplaceOrder pass : {ReplaceOrder::kFirst, ReplaceOrder::kInTurn}) {
    for (std::size_t i = 0; i < staged_.size(); ++i) {
      if (staged_[i].order == pass) order.push_back(i);
    }
  }
  return order;
}

CommitOutcome FileSetWriter::Commit() {
  CommitOutcome outcome;
  auto give_up = [&](Status st, int index) {
    for (const Staged& s : staged_) outcome.not_replaced.push_back(s.where);
    outcome.failure = std::move(st);
    outcome.failed_index = index;
    Abandon();
    return outcome;
  };
  // A target that became impossible to replace since it was staged (a program opened it) is
  // found now, while every target is still as it was.
  for (std::size_t i = 0; i < staged_.size(); ++i) {
    TargetInfo info;
    if (CallError e = calls_.InspectTarget(staged_[i].target, info); !e.empty())
      return give_up(Status::IoError(staged_[i].where, "cannot replace the file: " + e), static_cast<int>(i));
  }
  fs::path record;
  if (Status st = WriteCommitRecord(record); !st.ok()) return give_up(std::move(st), -1);

  std::set<fs::path> folders;
  std::vector<bool> done(staged_.size(), false);
  for (const std::size_t i : ReplacingOrder()) {
    const Staged& s = staged_[i];
    if (CallError e = calls_.Replace(s.temporary, s.target); !e.empty()) {
      outcome.failure = Status::IoError(s.where, "cannot replace the file: " + e);
      outcome.failed_index = static_cast<int>(i);
      outcome.not_replaced.push_back(s.where);
      break;
    }
    done[i] = true;
    outcome.replaced.push_back(s.where);
    outcome.written.push_back(FingerprintOfWritten(s.given, s.size, s.checksum));
    folders.insert(FolderOf(s.target));
  }
  // With some files replaced and others not, the record and the complete temporaries are what
  // makes the set whole again; without any replaced, the set is simply given up.
  outcome.finished_by_recovery = !outcome.failure.ok() && !record.empty() && !outcome.replaced.empty();
  for (std::size_t i = 0; i < staged_.size(); ++i) {
    if (done[i]) continue;
    if (static_cast<int>(i) != outcome.failed_index) outcome.not_replaced.push_back(staged_[i].where);
    if (!outcome.finished_by_recovery) calls_.Remove(staged_[i].temporary);
  }
  staged_.clear();
  // Make the renames themselves durable before the record goes, then its removal.
  for (const fs::path& folder : folders) {
    if (CallError e = calls_.FlushFolder(folder); !e.empty() && outcome.failure.ok()) {
      outcome.failure = Status::IoError(PathText(folder), "cannot flush the folder to disk: " + e);
      outcome.not_durable = true;
    }
  }
  if (!record.empty() && !outcome.finished_by_recovery) {
    calls_.Remove(record);
    calls_.FlushFolder(record.parent_path());  // a record left by a power cut names a finished set
  }
  return outcome;
}

void FileSetWriter::Abandon() {
  for (const Staged& s : staged_) calls_.Remove(s.temporary);
  staged_.clear();
}

}  // namespace tarvex
