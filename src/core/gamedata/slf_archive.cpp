// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/gamedata/slf_archive.h"

#include <algorithm>
#include <cstring>

#include "core/base/file_io.h"
#include "core/base/readable_file.h"
#include "core/base/system_path.h"

namespace tarvex {

// Declared outside the unnamed namespace because the header's forward declaration names this same
// type.
class SlfSource {
 public:
  virtual ~SlfSource() = default;
  virtual std::uint64_t Size() const = 0;
  // Fills `out` from `offset`; false when the range is outside the source or reading fails.
  virtual bool ReadAt(std::uint64_t offset, MutableByteSpan out) = 0;
};

namespace {

class MemorySource final : public SlfSource {
 public:
  // Copies the bytes, so the archive does not depend on how long the caller's buffer lives.
  explicit MemorySource(ByteSpan bytes) : bytes_(bytes.begin(), bytes.end()) {}
  std::uint64_t Size() const override { return bytes_.size(); }
  bool ReadAt(std::uint64_t offset, MutableByteSpan out) override {
    // Compares by subtraction, since offset + out.size() could wrap around for a huge offset and
    // pass the test.
    if (offset > bytes_.size() || out.size() > bytes_.size() - offset) return false;
    if (!out.empty()) std::memcpy(out.data(), bytes_.data() + offset, out.size());
    return true;
  }

 private:
  Bytes bytes_;
};

class FileSource final : public SlfSource {
 public:
  explicit FileSource(ReadableFile file) : file_(std::move(file)) {}
  std::uint64_t Size() const override { return file_.size(); }
  bool ReadAt(std::uint64_t offset, MutableByteSpan out) override {
    if (offset > Size() || out.size() > Size() - offset) return false;
    // An empty range inside the file succeeds without touching the file.
    return out.empty() || file_.ReadAt(offset, out);
  }

 private:
  ReadableFile file_;
};

std::uint8_t FoldAscii(std::uint8_t c) {
  // Folds only a..z, whatever the locale, so bytes of 128 and above must match exactly.
  return (c >= 'a' && c <= 'z') ? static_cast<std::uint8_t>(c - 'a' + 'A') : c;
}

// The stored name is the bytes of the field before its first zero byte, or all of them.
std::size_t StoredNameLength(const std::uint8_t* field) {
  // A name that fills all 256 bytes has no zero byte, so the search is bounded by the field.
  const void* zero = std::memchr(field, 0, kSlfNameSize);
  return zero ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(zero) - field)
              : kSlfNameSize;
}

bool NameMatches(const std::uint8_t* field, std::string_view wanted) {
  // Comparing lengths first stops a prefix from matching and keeps the loop below inside the
  // field.
  if (StoredNameLength(field) != wanted.size()) return false;
  for (std::size_t i = 0; i < wanted.size(); ++i) {
    if (FoldAscii(field[i]) != FoldAscii(static_cast<std::uint8_t>(wanted[i]))) return false;
  }
  return true;
}

// Needs a whole 280-byte record. Offset and length are taken as stored; ReadEntry checks them
// against the file size.
SlfEntry ParseRecord(const std::uint8_t* record) {
  SlfEntry e;
  e.name.assign(reinterpret_cast<const char*>(record), StoredNameLength(record));
  e.data_offset = DecodeU32(record + kSlfRecordDataOffset);
  e.data_length = DecodeU32(record + kSlfRecordDataLength);
  return e;
}

// Records read per step of a lookup: a few hundred kilobytes at most for any archive.
constexpr std::uint64_t kRecordsPerRead = 64;

}  // namespace

SlfArchive::SlfArchive(std::unique_ptr<SlfSource> source, std::string path_text)
    : source_(std::move(source)), path_text_(std::move(path_text)) {
  std::uint8_t raw[4];
  // A file too short for the count leaves count_ at 0, so it still opens but as an archive without
  // entries.
  if (source_->ReadAt(kSlfCountOffset, raw)) count_ = static_cast<std::int32_t>(DecodeU32(raw));
}

// The moves and the destructor are defaulted here, where SlfSource is complete, because unique_ptr
// needs the full type to delete it.
SlfArchive::SlfArchive(SlfArchive&&) noexcept = default;
SlfArchive& SlfArchive::operator=(SlfArchive&&) noexcept = default;
SlfArchive::~SlfArchive() = default;

Result<SlfArchive> SlfArchive::Open(const fs::path& path) {
  const std::string text = PathText(path);
  auto file = ReadableFile::Open(SystemPath(path));
  // The status is rebuilt so that it carries the same path text as later errors from this archive.
  if (!file.ok()) return Status(file.status().code(), text, file.status().detail());
  return SlfArchive(std::make_unique<FileSource>(std::move(*file)), text);
}

SlfArchive SlfArchive::FromBytes(ByteSpan bytes) {
  return SlfArchive(std::make_unique<MemorySource>(bytes), std::string());
}

// A moved-from archive keeps its old count_ but has no source, hence the test.
std::int32_t SlfArchive::EntryCount() const { return source_ ? count_ : 0; }

std::uint64_t SlfArchive::ExaminableCount() const {
  // A negative count must be turned away before the cast below, which would make it enormous.
  if (!source_ || count_ <= 0) return 0;
  // A file of 1000 bytes that claims 50 entries gives min(50, 1000 / 280) = 3.
  return std::min<std::uint64_t>(static_cast<std::uint64_t>(count_),
                                 source_->Size() / kSlfRecordSize);
}

std::optional<SlfEntry> SlfArchive::Entry(int k) const {
  if (k < 0 || static_cast<std::uint64_t>(k) >= ExaminableCount()) return std::nullopt;
  std::uint8_t record[kSlfRecordSize];
  // In a file of 2800 bytes entry 0 starts at 2520 and entry 1 at 2240. The check on k above keeps
  // the subtraction from going below zero.
  const std::uint64_t start =
      source_->Size() - kSlfRecordSize * (static_cast<std::uint64_t>(k) + 1);
  if (!source_->ReadAt(start, record)) return std::nullopt;
  return ParseRecord(record);
}

std::optional<SlfEntry> SlfArchive::FindEntry(std::string_view wanted) const {
  const std::uint64_t n = ExaminableCount();
  if (wanted.size() > kSlfNameSize) return std::nullopt;
  Bytes chunk;
  // With 100 records the first pass reads entries 0..63 and the second the remaining 36, moving
  // towards the start of the file.
  for (std::uint64_t first = 0; first < n; first += kRecordsPerRead) {
    // Records first .. first + m - 1 lie, last one first, in the bytes just before
    // the records already examined.
    const std::uint64_t m = std::min(kRecordsPerRead, n - first);
    const std::uint64_t start = source_->Size() - kSlfRecordSize * (first + m);
    chunk.resize(static_cast<std::size_t>(kSlfRecordSize * m));
    // A failed read ends the search with the same result as a missing name, so callers cannot tell
    // the two apart.
    if (!source_->ReadAt(start, chunk)) return std::nullopt;
    for (std::uint64_t j = 0; j < m; ++j) {
      // The chunk is in file order while entry numbers run backwards, so j = 0 takes the chunk's
      // last record. This makes the lowest-numbered entry win when a name occurs twice.
      const std::uint8_t* record = chunk.data() + kSlfRecordSize * (m - 1 - j);
      if (NameMatches(record, wanted)) return ParseRecord(record);
    }
  }
  return std::nullopt;
}

Result<Bytes> SlfArchive::ReadEntry(const SlfEntry& e, std::uint64_t max_bytes) const {
  if (!source_) return Status::IoError(path_text_, "archive is closed");
  // The first test keeps the subtraction in the second from wrapping. An entry that ends exactly
  // at the end of the file is accepted.
  if (e.data_offset > source_->Size() || e.data_length > source_->Size() - e.data_offset) {
    return Status::Corrupt(path_text_, "entry " + e.name + " lies outside the archive (" +
                                           std::to_string(e.data_length) + " bytes from offset " +
                                           std::to_string(e.data_offset) + " in a file of " +
                                           std::to_string(source_->Size()) + ")");
  }
  if (e.data_length > max_bytes) {
    return Status::TooLarge(path_text_, "entry " + e.name + " is " + std::to_string(e.data_length) +
                                            " bytes, more than the " + std::to_string(max_bytes) +
                                            " such a file may have");
  }
  // Allocated only after both checks, so a corrupt length cannot ask for more memory than the
  // file's size or `max_bytes`.
  Bytes block(e.data_length);
  if (!source_->ReadAt(e.data_offset, block)) {
    return Status::IoError(path_text_, "cannot read entry " + e.name);
  }
  return block;
}

// Releases the source, and an open file with it. Later lookups then find nothing and ReadEntry
// reports a closed archive, still naming path_text_. Entries and blocks already returned own their
// bytes and stay usable.
void SlfArchive::Close() {
  source_.reset();
  count_ = 0;
}

Status CopyEntryOut(ByteSpan block, const fs::path& loose_path) {
  return WriteFileAtomically(loose_path, block);
}

}  // namespace tarvex
