// SPDX-License-Identifier: GPL-3.0-or-later
// Replacing several files all or none: each new content is first written into a temporary file
// beside its target and flushed; only when every one of them is complete are they renamed over
// their targets. Until then every target keeps its bytes, and a set that is given up leaves no
// temporary file behind.
//
// A set of several files also survives the process dying between two renames: before the first
// rename a commit record (commit_record.h) naming every temporary, its target and its checksum
// is written and flushed in the folder of the set's outermost target (the executable's folder for
// a save of the game), and it is removed after the last rename. The next open finishes such a
// set from the record or removes its leftovers (commit_recovery.h). A rename that fails after
// others succeeded keeps the record and the remaining temporaries for the same recovery, so the
// files are all old or all new at the latest after it. Every target of a set with a record
// must resolve inside the record's folder, links followed, as recovery will only act there.
//
// The writer does not lock: a writer of a game's files holds its WriterLock (writer_lock.h)
// from the first Stage until the commit ends.
#pragma once

#include <string>
#include <vector>

#include "core/base/bytes.h"
#include "core/base/file_calls.h"
#include "core/base/file_fingerprint.h"
#include "core/base/status.h"

namespace tarvex {

struct CommitOutcome {
  // ok, or the file that cannot be or was not replaced, or the commit record, or the folder that
  // could not be flushed (failure.path())
  Status failure;
  int failed_index = -1;                  // the failed file's place in staging order; -1 for the record
  std::vector<std::string> replaced;      // already replaced when the rename failed
  std::vector<std::string> not_replaced;  // left as they were, the failed one first
  std::vector<FileFingerprint> written;   // every replaced file as written, in replacing order
  // A rename failed after others had succeeded: the record and the complete temporaries of the
  // files not replaced are kept, and the next recovery finishes the set.
  bool finished_by_recovery = false;
  // Every file was replaced but a folder could not be flushed: the renames may not survive a
  // power cut (failure names the folder).
  bool not_durable = false;
};

// When a staged file is renamed over its target: the files most likely to fail to be replaced
// (an executable that the running game holds on Windows) go first, so that such a failure
// leaves every target as it was.
enum class ReplaceOrder { kInTurn, kFirst };

class FileSetWriter {
 public:
  explicit FileSetWriter(FileCalls& calls = SystemFileCalls());
  ~FileSetWriter();  // gives up a set that was not committed
  FileSetWriter(const FileSetWriter&) = delete;
  FileSetWriter& operator=(const FileSetWriter&) = delete;

  // Writes `data` as the coming content of `target` into a flushed temporary file. A target
  // that exists keeps its permission bits; one that may not be written is refused. A symbolic
  // link is followed: the file it points to will be replaced and the link stays. A failure is
  // reported with the target's path (as given) and leaves nothing of this file; the files
  // staged before stay staged.
  Status Stage(const fs::path& target, ByteSpan data, ReplaceOrder order = ReplaceOrder::kInTurn);

  // Looks at every target once more (one that can no longer be replaced stops here), writes the
  // commit record (for several files whose folders lie inside one target's folder), renames
  // every staged file over its target (those staged kFirst first, each group in staging order),
  // flushes the folders and removes the record. Anything that fails before the first rename
  // leaves every target as it was and removes every temporary. A rename that fails later stops
  // there: the files before it are replaced, it and the later ones are not; with a record their
  // temporaries and the record stay for recovery (finished_by_recovery), else they are removed.
  CommitOutcome Commit();

  // Removes every staged temporary file; no target changes.
  void Abandon();

 private:
  struct Staged {
    std::string where;  // the path as the caller gave it, for messages
    fs::path given;     // the same as a path: what the commit record names
    fs::path target;    // the file to replace (links followed)
    fs::path temporary;
    std::uint64_t size = 0, checksum = 0;
    ReplaceOrder order = ReplaceOrder::kInTurn;
  };
  Status WriteFile(const fs::path& path, const std::string& where, ByteSpan data, std::uint32_t mode);
  Status WriteCommitRecord(fs::path& record);
  std::vector<std::size_t> ReplacingOrder() const;

  FileCalls& calls_;
  std::vector<Staged> staged_;
};

// The file a symbolic link stands for (the path itself when it is no link): the writer replaces
// that file and puts its temporary beside it.
fs::path ThroughLinks(const fs::path& path);

}  // namespace tarvex
