// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/base/streamed_file.h"

#include "core/base/file_io.h"
#include "core/base/file_set_writer.h"
#include "core/base/writer_file_names.h"

namespace tarvex {

// Writes a file in pieces to a temporary and swaps it in at the end. Begin creates the temporary,
// Append may then run any number of times, and Finish sets the mode, flushes, closes and replaces,
// in that order. `open_` says whether the handle is still owned: once it is false, Append and
// Finish refuse and the destructor has nothing to clean up.
StreamedFile::StreamedFile(FileCalls& calls, fs::path target, fs::path temporary, FileHandle file,
                           std::uint32_t mode)
    : calls_(calls), target_(std::move(target)), temporary_(std::move(temporary)), file_(file), mode_(mode) {}

Result<std::unique_ptr<StreamedFile>> StreamedFile::Begin(const fs::path& link_or_target, FileCalls& calls) {
  const std::string where = PathText(link_or_target);
  // The temporary is named after the resolved target, so the final replacement falls on the file a
  // link leads to and not on the link.
  fs::path target = ThroughLinks(link_or_target);
  TargetInfo info;
  if (CallError e = calls.InspectTarget(target, info); !e.empty())
    return Status::IoError(where, "cannot open for writing: " + e);
  fs::path temporary = target;
  temporary += NewTemporarySuffix();
  FileHandle file{};
  if (CallError e = calls.CreateNew(temporary, file); !e.empty())
    return Status::IoError(where, "cannot create a file: " + e);
  return std::unique_ptr<StreamedFile>(
      new StreamedFile(calls, std::move(target), std::move(temporary), file, info.mode));
}

StreamedFile::~StreamedFile() {
  if (!open_) return;
  calls_.Close(file_);
  calls_.Remove(temporary_);
}

// Ends the whole write: with `open_` false, no later piece can be added to a file that lacks an
// earlier one.
Status StreamedFile::Fail(const std::string& what, const CallError& e) {
  if (open_) calls_.Close(file_);
  open_ = false;
  calls_.Remove(temporary_);
  return Status::IoError(PathText(target_), what + ": " + e);
}

Status StreamedFile::Append(ByteSpan piece) {
  if (!open_) return Status::IoError(PathText(target_), "the file was given up");
  std::size_t done = 0;
  // A write may take only part of the piece: if 4 of 10 bytes go out, the next round offers the
  // remaining 6.
  while (done < piece.size()) {
    std::size_t n = 0;
    if (CallError e = calls_.Write(file_, piece.subspan(done), n); !e.empty()) return Fail("write failed", e);
    // Without this, a write that takes nothing and reports no error would repeat forever.
    if (n == 0) return Fail("short write", "no space left for the whole file");
    done += n;
  }
  return Status::Ok();
}

Status StreamedFile::Finish() {
  if (!open_) return Status::IoError(PathText(target_), "the file was given up");
  if (CallError e = calls_.SetMode(file_, mode_); !e.empty()) return Fail("cannot set permissions", e);
  // The flush comes before the replacement, so that the target's name does not pass to contents
  // still waiting to be written.
  if (CallError e = calls_.Flush(file_); !e.empty()) return Fail("cannot flush to disk", e);
  // Cleared before the call, because a handle whose close failed must not be closed again by the
  // destructor.
  open_ = false;
  if (CallError e = calls_.Close(file_); !e.empty()) {
    calls_.Remove(temporary_);
    return Status::IoError(PathText(target_), "close failed: " + e);
  }
  if (CallError e = calls_.Replace(temporary_, target_); !e.empty()) {
    calls_.Remove(temporary_);
    return Status::IoError(PathText(target_), "cannot put the file in place: " + e);
  }
  // A bare file name has an empty parent path; its folder is the current one.
  calls_.FlushFolder(target_.has_parent_path() ? target_.parent_path() : fs::path("."));
  return Status::Ok();
}

}  // namespace tarvex
