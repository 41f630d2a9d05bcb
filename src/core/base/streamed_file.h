// SPDX-License-Identifier: GPL-3.0-or-later
// A file too large to be held in memory whole, written piece by piece and still put in place
// all at once: the pieces go into a temporary file beside the target, which is flushed and
// renamed over the target only when every piece is written. Until then the target keeps its
// bytes; a file that is given up (or destroyed unfinished) leaves no temporary behind.
#pragma once

#include <filesystem>
#include <memory>

#include "core/base/bytes.h"
#include "core/base/file_calls.h"
#include "core/base/status.h"

namespace tarvex {

class StreamedFile {
 public:
  // Fails, naming `target`, when a file for it cannot be created beside it.
  static Result<std::unique_ptr<StreamedFile>> Begin(const fs::path& target,
                                                     FileCalls& calls = SystemFileCalls());
  ~StreamedFile();
  StreamedFile(const StreamedFile&) = delete;
  StreamedFile& operator=(const StreamedFile&) = delete;

  Status Append(ByteSpan piece);
  // Flushes the whole file and puts it in the target's place.
  Status Finish();

 private:
  StreamedFile(FileCalls& calls, fs::path target, fs::path temporary, FileHandle file, std::uint32_t mode);
  Status Fail(const std::string& what, const CallError& e);

  FileCalls& calls_;
  fs::path target_, temporary_;
  FileHandle file_;
  std::uint32_t mode_;
  bool open_ = true;
};

}  // namespace tarvex
