// SPDX-License-Identifier: GPL-3.0-or-later
// What a file looked like when the editor last read or wrote it (size, modification time and
// checksum), to notice that another program has changed it since.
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
  fs::file_time_type modified{};
  std::uint64_t checksum = 0;
};

// Reads the file to its end.
FileFingerprint TakeFingerprint(const fs::path& path);

// The file as just read whole into `content`: the checksum is taken from those bytes, only its
// size and time are read from the disk.
FileFingerprint FingerprintOfRead(const fs::path& path, ByteSpan content);

// The file as just written with a content of `size` bytes and `checksum`: only its time is read.
FileFingerprint FingerprintOfWritten(const fs::path& path, std::uint64_t size, std::uint64_t checksum);

// Whether `now` holds another content than `then`: it appeared, went, or differs in size or
// checksum, or cannot be read any more. A new modification time alone is no change (a program
// that rewrote the same bytes, a touch, a copy of the folder); timestamps are too coarse on some
// file systems (two seconds on FAT) to tell a change on their own.
bool ContentChanged(const FileFingerprint& then, const FileFingerprint& now);

}  // namespace tarvex
