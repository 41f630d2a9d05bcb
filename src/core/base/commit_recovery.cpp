// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/base/commit_recovery.h"

#include <algorithm>
#include <set>
#include <system_error>

#include "core/base/checksum.h"
#include "core/base/commit_record.h"
#include "core/base/file_fingerprint.h"
#include "core/base/file_io.h"
#include "core/base/folder_listing.h"
#include "core/base/inside_folder.h"
#include "core/base/system_path.h"
#include "core/base/writer_file_names.h"

namespace tarvex {

namespace {

// A record is a few lines; anything much larger is not one.
constexpr std::uint64_t kMaxRecordBytes = 64 * 1024;

bool Holds(const fs::path& path, std::uint64_t size, std::uint64_t checksum, RecordChecksum sum) {
  if (sum == Checksum64) {
    const FileFingerprint print = TakeFingerprint(path);
    return print.readable && print.size == size && print.checksum == checksum;
  }
  auto bytes = ReadWholeFile(path);
  return bytes.ok() && bytes->size() == size && sum(*bytes) == checksum;
}

// A temporary must be a file of its own: a link in its place would put the link over the target.
bool IsPlainFile(const fs::path& path) {
  std::error_code ec;
  return fs::symlink_status(SystemPath(path), ec).type() == fs::file_type::regular;
}

struct Entry {
  fs::path target;     // as the record names it, below the record's folder
  fs::path real;       // the file replaced: the target with every link followed
  fs::path temporary;  // beside `real`
  bool own = false;    // the temporary is named for this target (else it is not touched)
  enum class State { kReady, kDone, kBroken } state = State::kBroken;
};

InterruptedSet LeftAlone(InterruptedSet set, std::string reason) {
  set.outcome = InterruptedSet::Outcome::kLeftAlone;
  set.reason = std::move(reason);
  return set;
}

InterruptedSet Recover(const fs::path& folder, const fs::path& record_path, FileCalls& calls,
                       std::set<fs::path>& named) {
  InterruptedSet set;
  set.record = PathText(record_path);
  std::vector<CommitEntry> parsed;
  auto text = ReadWholeFile(record_path, kMaxRecordBytes);
  if (!text.ok()) return LeftAlone(std::move(set), text.status().detail());
  RecordChecksum sum = Checksum64;
  std::string reason;
  if (!ParseCommitRecord(std::string_view(reinterpret_cast<const char*>(text->data()), text->size()), parsed,
                         reason, &sum))
    return LeftAlone(std::move(set), reason);

  // Every path is settled before anything is touched: one that leads out of the folder through a
  // link makes the whole record suspect.
  std::vector<Entry> entries;
  for (const CommitEntry& e : parsed) {
    Entry entry;
    entry.target = folder / PathFromText(e.target);
    entry.real = RealPath(entry.target);
    if (entry.real.empty() || !ResolvesInside(entry.target, folder))
      return LeftAlone(std::move(set), "names a file outside its folder through a symbolic link: " + e.target);
    entry.temporary = entry.real.parent_path() / PathFromText(e.temporary);
    entries.push_back(std::move(entry));
  }
  for (std::size_t k = 0; k < entries.size(); ++k) {
    Entry& entry = entries[k];
    const CommitEntry& e = parsed[k];
    named.insert(entry.temporary);
    named.insert(entry.target.parent_path() / PathFromText(e.temporary));  // as the folder lists it
    entry.own = RecogniseWriterFileName(e.temporary).target == PathText(entry.real.filename());
    if (!entry.own) {
      entry.state = Entry::State::kBroken;
    } else if (FileExists(entry.temporary)) {
      if (!IsPlainFile(entry.temporary)) return LeftAlone(std::move(set), "a temporary is a link: " + e.temporary);
      entry.state = Holds(entry.temporary, e.size, e.checksum, sum) ? Entry::State::kReady : Entry::State::kBroken;
    } else {
      entry.state = Holds(entry.real, e.size, e.checksum, sum) ? Entry::State::kDone : Entry::State::kBroken;
    }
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
    } else if (CallError err = calls.Replace(e.temporary, e.real); err.empty()) {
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
  for (const fs::path& f : folders) {
    if (CallError err = calls.FlushFolder(f); !err.empty() && set.outcome != InterruptedSet::Outcome::kLeftAlone) {
      // The record stays until what was done is on the disk: the next open looks again.
      set.outcome = InterruptedSet::Outcome::kLeftAlone;
      set.reason = "cannot flush " + PathText(f) + " to disk: " + err;
    }
  }
  if (set.outcome != InterruptedSet::Outcome::kLeftAlone) {
    calls.Remove(record_path);
    calls.FlushFolder(folder);
  }
  return set;
}

struct Found {
  fs::path folder, path;
  WriterFileName name;
};

std::vector<Found> WriterFilesIn(std::span<const fs::path> folders, FolderListings* listings) {
  std::vector<Found> ours;
  for (const fs::path& folder : folders) {
    std::vector<std::string> names;
    if (listings == nullptr) {
      names = FolderEntryNames(folder);
    } else if (const std::vector<std::string>* listed = listings->Names(folder)) {
      names = *listed;
    }
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
      WriterFileName kind = RecogniseWriterFileName(name);
      if (kind.kind != WriterFileName::Kind::kNone)
        ours.push_back({folder, folder / PathFromText(name), std::move(kind)});
    }
  }
  return ours;
}

}  // namespace

RecoveryReport RecoverFolders(std::span<const fs::path> folders, const fs::path& lock_folder, FileCalls& calls,
                              std::chrono::milliseconds wait, FolderListings* listings) {
  RecoveryReport report;
  if (WriterFilesIn(folders, listings).empty()) return report;  // nothing to do: no lock needed
  ForgetListings(listings);  // what follows changes the folders
  Result<WriterLock> lock = WriterLock::Take(lock_folder, wait);
  if (!lock.ok()) {
    report.lock = lock.status();
    return report;
  }
  // Listed again under the lock: a writer that was at work a moment ago has finished since.
  const std::vector<Found> ours = WriterFilesIn(folders, nullptr);
  std::set<fs::path> named;  // temporaries of the records, handled with them
  bool unusable = false;
  for (const Found& f : ours) {
    if (f.name.kind != WriterFileName::Kind::kCommitRecord || !FileExists(f.path)) continue;
    report.sets.push_back(Recover(f.folder, f.path, calls, named));
    unusable = unusable || report.sets.back().outcome == InterruptedSet::Outcome::kLeftAlone;
  }
  // Beside a record that could not be used, any temporary may be one it names.
  if (unusable) return report;
  for (const Found& f : ours) {
    if (f.name.kind != WriterFileName::Kind::kTemporary || named.contains(f.path) || !FileExists(f.path)) continue;
    calls.Remove(f.path);
    if (!FileExists(f.path)) report.removed.push_back(PathText(f.path));
  }
  return report;
}

}  // namespace tarvex
