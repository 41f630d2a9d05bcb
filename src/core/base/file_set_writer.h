// Replacing several files all or none: each new content is first written into a temporary file
// beside its target and flushed; only when every one of them is complete are they renamed over
// their targets. Until then every target keeps its bytes, and a set that is given up leaves no
// temporary file behind.
#pragma once

#include <string>
#include <vector>

#include "core/base/bytes.h"
#include "core/base/file_calls.h"
#include "core/base/status.h"

namespace tarvex {

struct CommitOutcome {
  Status failure;  // ok, or the file whose rename failed (failure.path())
  int failed_index = -1;                  // its place in staging order
  std::vector<std::string> replaced;      // already replaced when the rename failed
  std::vector<std::string> not_replaced;  // left as they were, the failed one first
};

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
  Status Stage(const fs::path& target, ByteSpan data);

  // Renames every staged file over its target, in staging order. A rename that fails stops
  // there: the files before it are replaced, it and the later ones are not, and their
  // temporary files are removed.
  CommitOutcome Commit();

  // Removes every staged temporary file; no target changes.
  void Abandon();

 private:
  struct Staged {
    std::string where;  // the path as the caller gave it, for messages
    fs::path target;    // the file to replace (links followed)
    fs::path temporary;
  };
  FileCalls& calls_;
  std::vector<Staged> staged_;
};

}  // namespace tarvex
