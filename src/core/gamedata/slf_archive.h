// SPDX-License-Identifier: GPL-3.0-or-later
// Reader of the game's .slf archives: a 512-byte header, the signed 32-bit entry count at
// offset 512, the data, and a table of 280-byte entry records filling the end of the file.
// Entry k is the record that starts 280 * (k + 1) bytes before the end of the file, so
// entry 0 is the last record. Archives can be hundreds of megabytes, and a big picture is
// looked up every time an item is shown: the reader never loads the whole file, only the
// count, the records a lookup needs and the data of the entry asked for.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/base/bytes.h"
#include "core/base/file_io.h"
#include "core/base/status.h"

namespace tarvex {

namespace fs = std::filesystem;

// Layout of the archive, shared by the reader and the tests' writers.
inline constexpr std::size_t kSlfCountOffset = 512;  // signed 32-bit entry count
inline constexpr std::size_t kSlfRecordSize = 280;
inline constexpr std::size_t kSlfNameSize = 256;          // name bytes up to the first zero byte
inline constexpr std::size_t kSlfRecordDataOffset = 256;  // unsigned 32-bit, from the file's start
inline constexpr std::size_t kSlfRecordDataLength = 260;  // unsigned 32-bit
// Bytes 264..279 of a record are not read.

struct SlfEntry {
  std::string name;  // bytes as stored (the game's single-byte code page)
  std::uint32_t data_offset = 0;
  std::uint32_t data_length = 0;
};

// Random access to the archive's bytes: an open file or a block in memory.
class SlfSource;

class SlfArchive {
 public:
  // Fails with kNotFound when there is no such file, kIoError when it cannot be opened
  // for reading; the status names `path`.
  static Result<SlfArchive> Open(const fs::path& path);
  // The same reader over a copy of `bytes`.
  static SlfArchive FromBytes(ByteSpan bytes);

  SlfArchive(SlfArchive&&) noexcept;
  SlfArchive& operator=(SlfArchive&&) noexcept;
  ~SlfArchive();

  // The count stored at offset 512; 0 when the file is too short to hold it or is closed.
  // It may be negative or larger than the file can hold: only the records that lie wholly
  // inside the file are ever examined.
  std::int32_t EntryCount() const;
  // Entry k for 0 <= k < count whose record lies inside the file; none otherwise.
  std::optional<SlfEntry> Entry(int k) const;
  // The first entry from k = 0 whose whole name equals `wanted`, ASCII letters compared
  // without regard to case and every other byte exactly. Folder parts are not removed.
  std::optional<SlfEntry> FindEntry(std::string_view wanted) const;
  // Exactly data_length bytes from data_offset. kCorrupt when that range does not lie
  // wholly inside the file, kTooLarge above `max_bytes`, kIoError when reading fails or the
  // archive is closed.
  Result<Bytes> ReadEntry(const SlfEntry& e, std::uint64_t max_bytes = kMaxWholeFileBytes) const;
  void Close();

  const std::string& path_text() const { return path_text_; }

 private:
  SlfArchive(std::unique_ptr<SlfSource> source, std::string path_text);
  // Number of records that lie inside the file, never more than the stored count.
  std::uint64_t ExaminableCount() const;

  std::unique_ptr<SlfSource> source_;
  std::string path_text_;
  std::int32_t count_ = 0;
};

// Writes `block` as the whole content of `loose_path` (replacing an existing file) through
// the safe writer. Callers that keep loose copies may ignore a failure: they already hold
// the bytes.
Status CopyEntryOut(ByteSpan block, const fs::path& loose_path);

}  // namespace tarvex
