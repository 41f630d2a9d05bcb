#include "core/base/commit_recovery.h"

#include <set>

#include "core/base/checksum.h"
#include "core/base/commit_record.h"
#include "core/base/file_fingerprint.h"
#include "core/base/file_io.h"
#include "core/base/file_set_writer.h"
#include "core/base/folder_listing.h"
#include "core/base/running_process.h"
#include "core/base/writer_file_names.h"

namespace tarvex {

namespace {

// A record is a few lines; anything much larger is not one.
constexpr std::uint64_t kMaxRecordBytes = 64 * 1024;

// Another process that is still at work owns the file; this process's own id only stands for an
// earlier process that had the same id (nothing of ours is being written while a game opens).
bool OwnedByRunningProcess(std::uint64_t process) {
  return process != 0 && process != CurrentProcessId() && ProcessRunning(process);
}

bool Holds(const fs::path& path, std::uint64_t size, std::uint64_t checksum) {
  const FileFingerprint print = TakeFingerprint(path);
  return print.readable && print.size == size && print.checksum == checksum;
}

struct Entry {
  fs::path target, temporary;
  bool own = false;  // the temporary is named for this target (else it is not touched)
  enum class State { kReady, kDone, kBroken } state = State::kBroken;
};

InterruptedSet Recover(const fs::path& folder, const fs::path& record_path, FileCalls& calls,
                       std::set<fs::path>& named) {
  InterruptedSet set;
  set.record = PathText(record_path);
  std::vector<CommitEntry> parsed;
  auto text = ReadWholeFile(record_path, kMaxRecordBytes);
  if (!text.ok()) {
    set.outcome = InterruptedSet::Outcome::kLeftAlone;
    set.reason = text.status().detail();
    return set;
  }
  if (!ParseCommitRecord(std::string_view(reinterpret_cast<const char*>(text->data()), text->size()), parsed,
                         set.reason)) {
    set.outcome = InterruptedSet::Outcome::kLeftAlone;
    return set;
  }
  std::vector<Entry> entries;
  for (const CommitEntry& e : parsed) {
    Entry entry;
    entry.target = folder / PathFromText(e.target);
    const fs::path real = ThroughLinks(entry.target);
    entry.temporary = real.parent_path() / PathFromText(e.temporary);
    named.insert(entry.temporary);
    entry.own = RecogniseWriterFileName(e.temporary).target == PathText(real.filename());
    if (!entry.own) {
      entry.state = Entry::State::kBroken;
    } else if (FileExists(entry.temporary)) {
      entry.state = Holds(entry.temporary, e.size, e.checksum) ? Entry::State::kReady : Entry::State::kBroken;
    } else {
      entry.state = Holds(real, e.size, e.checksum) ? Entry::State::kDone : Entry::State::kBroken;
    }
    entries.push_back(std::move(entry));
  }

  bool whole = true;
  for (const Entry& e : entries) whole = whole && e.state != Entry::State::kBroken;
  std::set<fs::path> folders{folder};
  for (const Entry& e : entries) {
    const std::string where = PathText(e.target);
    if (e.state == Entry::State::kDone) {
      set.already_replaced.push_back(where);
    } else if (!whole) {
      if (e.own) calls.Remove(e.temporary);
      set.kept.push_back(where);
    } else if (CallError err = calls.Replace(e.temporary, ThroughLinks(e.target)); err.empty()) {
      set.replaced_now.push_back(where);
      folders.insert(e.temporary.parent_path());
    } else {
      // Kept with its record for a later open; what could be done is done.
      set.outcome = InterruptedSet::Outcome::kLeftAlone;
      set.reason = "cannot replace " + where + ": " + err;
      set.kept.push_back(where);
    }
  }
  if (!whole) {
    set.outcome = InterruptedSet::Outcome::kUndone;
    set.reason = "a temporary file is missing or damaged";
  }
  for (const fs::path& f : folders) calls.FlushFolder(f);
  if (set.outcome != InterruptedSet::Outcome::kLeftAlone) {
    calls.Remove(record_path);
    calls.FlushFolder(folder);
  }
  return set;
}

}  // namespace

RecoveryReport RecoverFolders(std::span<const fs::path> folders, FileCalls& calls) {
  struct Found {
    fs::path folder, path;
    WriterFileName name;
  };
  std::vector<Found> ours;
  for (const fs::path& folder : folders) {
    for (const std::string& name : FolderEntryNames(folder)) {
      WriterFileName kind = RecogniseWriterFileName(name);
      if (kind.kind != WriterFileName::Kind::kNone)
        ours.push_back({folder, folder / PathFromText(name), std::move(kind)});
    }
  }
  RecoveryReport report;
  std::set<fs::path> named;  // temporaries of the records, handled with them
  bool unusable = false;
  for (const Found& f : ours) {
    if (f.name.kind != WriterFileName::Kind::kCommitRecord || !FileExists(f.path)) continue;
    if (OwnedByRunningProcess(f.name.process)) continue;
    report.sets.push_back(Recover(f.folder, f.path, calls, named));
    unusable = unusable || report.sets.back().outcome == InterruptedSet::Outcome::kLeftAlone;
  }
  // Beside a record that could not be used, any temporary may be one it names.
  if (unusable) return report;
  for (const Found& f : ours) {
    if (f.name.kind != WriterFileName::Kind::kTemporary || named.contains(f.path) || !FileExists(f.path)) continue;
    if (OwnedByRunningProcess(f.name.process)) continue;
    calls.Remove(f.path);
    if (!FileExists(f.path)) report.removed.push_back(PathText(f.path));
  }
  return report;
}

}  // namespace tarvex
