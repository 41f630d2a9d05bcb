// SPDX-License-Identifier: GPL-3.0-or-later
// What a file looked like when the editor last read or wrote it (size and checksum), to notice
// that another program has changed it since.
#pragma once

#include <cstdint>
#include <filesystem>

#include "core/base/bytes.h"

namespace tarvex {

namespace fs = std::filesystem;

struct FileFingerprint {
  fs::path path;
  bool exists = false;
  bool readable = false;  // the content could be read whole (the checksum is valid)
  std::uint64_t size = 0;
  std::uint64_t checksum = 0;
};

// Reads the file to its end.
FileFingerprint TakeFingerprint(const fs::path& path);

// The file as just read whole into `content` through a handle that found `opened_size` bytes
// when it was opened: the checksum is taken from those bytes, and the disk is asked nothing
// unless the two sizes differ (the file changed meanwhile: its own bytes are read then).
FileFingerprint FingerprintOfRead(const fs::path& path, std::uint64_t opened_size, ByteSpan content);

// The file as just written with a content of `size` bytes and `checksum`: only whether it is
// there is read.
FileFingerprint FingerprintOfWritten(const fs::path& path, std::uint64_t size, std::uint64_t checksum);

// Whether `now` holds another content than `then`: it appeared, went, or differs in size or
// checksum, or cannot be read any more. A new modification time alone is no change (a program
// that rewrote the same bytes, a touch, a copy of the folder); timestamps are too coarse on some
// file systems (two seconds on FAT) to tell a change on their own.
bool ContentChanged(const FileFingerprint& then, const FileFingerprint& now);

}  // namespace tarvex
