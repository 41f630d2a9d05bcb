// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/attach/relation_tables.h"

#include <array>
#include <optional>

#include "core/exe/records.h"

namespace tarvex {

namespace {

// Turns the table offsets of a GameBuild into entry counts, list rows and file offsets, and reads
// or rewrites entries in a byte image of the executable. RelationTableSpan derives a table's
// extent from neighbouring offsets, and the row functions lay those extents end to end in the
// order of kRowBlocks. Number writes go from a row through OtherRowEntryOffset to WriteFieldAt,
// while names pass EntryInImage, which checks both the table and the image. Nothing is cached:
// each call works the layout out again from the build it is given.
constexpr int kPairEntrySize = 4;
constexpr int kCombineEntrySize = 8;
constexpr int kAmmoTypeNameSize = 2 * kAmmoTypeNameUnits;

// An end at or before the start gives count 0, since the unsigned difference would otherwise wrap
// to a huge number. Leftover bytes make no entry: start 100, end 118 and entry size 8 give 18 / 8
// = 2 entries, though `end` stays 118.
TableSpan MakeSpan(std::uint32_t start, std::uint32_t end, int entry_size) {
  const int count = end > start ? static_cast<int>((end - start) / entry_size) : 0;
  return {start, end, entry_size, count};
}

// The list's tables in row order, each with the row kind it shows as.
struct RowBlock {
  AttachRowKind kind;
  RelationTable table;
};
// This order is the row numbering: OtherRowCount, EntryOfOtherRow and OtherRowOfEntry all walk it,
// so moving a line renumbers the rows consistently in all three. The device-fit and short-name
// tables have no rows here.
constexpr std::array<RowBlock, 6> kRowBlocks = {{
    {AttachRowKind::kAttach, RelationTable::kAttach},
    {AttachRowKind::kAmmoAttach, RelationTable::kAmmoAttach},
    {AttachRowKind::kExclude, RelationTable::kExclude},
    {AttachRowKind::kCombine2, RelationTable::kCombine2},
    {AttachRowKind::kCombine3, RelationTable::kCombine3},
    {AttachRowKind::kAmmoType, RelationTable::kAmmoTypeLongNames},
}};

const RowBlock* BlockOf(AttachRowKind kind) {
  for (const RowBlock& block : kRowBlocks) {
    if (block.kind == kind) return &block;
  }
  return nullptr;
}

// Offset of entry `index` of a table of `count` entries, when the whole entry lies in the image.
std::optional<std::size_t> EntryInImage(std::size_t image_size, std::uint32_t start, int index,
                                        int count, int entry_size) {
  // The index is tested while still signed; a negative one cast to size_t would become a huge
  // offset.
  if (index < 0 || index >= count) return std::nullopt;
  const std::size_t offset = start + static_cast<std::size_t>(index) * entry_size;
  if (!InRange(image_size, offset, static_cast<std::size_t>(entry_size))) return std::nullopt;
  return offset;
}

std::string ReadZeroEnded(ByteSpan exe, std::uint32_t start, int index, int count, int size) {
  const auto offset = EntryInImage(exe.size(), start, index, count, size);
  if (!offset) return {};
  std::string text;
  // The loop stops at the entry size, so a name that fills its entry without a zero does not run
  // into the next one.
  for (int i = 0; i < size; ++i) {
    const std::uint8_t c = exe[*offset + i];
    if (c == 0) break;
    text.push_back(static_cast<char>(c));
  }
  return text;
}

void WriteZeroFilled(MutableByteSpan exe, std::uint32_t start, int index, int count, int size,
                     std::string_view text) {
  const auto offset = EntryInImage(exe.size(), start, index, count, size);
  if (!offset) return;
  // Running over the whole entry, not just the text, clears the tail of a longer name that stood
  // there before.
  for (std::size_t i = 0; i < static_cast<std::size_t>(size); ++i) {
    exe[*offset + i] = i < text.size() ? static_cast<std::uint8_t>(text[i]) : 0;
  }
}

bool IsNameTable(RelationTable t) {
  return t == RelationTable::kAmmoTypeLongNames || t == RelationTable::kAmmoTypeShortNames;
}

}  // namespace

// Apart from Combine3, which has its own end offset, and the short names, each table ends where
// the next one in the file starts. Changing one start offset therefore also changes the count of
// the table before it.
TableSpan RelationTableSpan(const GameBuild& b, RelationTable t) {
  switch (t) {
    case RelationTable::kDeviceFit:
      return MakeSpan(b.fit_table_start, b.attach_table_start, kPairEntrySize);
    case RelationTable::kAttach:
      return MakeSpan(b.attach_table_start, b.ammo_attach_table_start, kPairEntrySize);
    case RelationTable::kAmmoAttach:
      return MakeSpan(b.ammo_attach_table_start, b.exclude_table_start, kPairEntrySize);
    case RelationTable::kExclude:
      return MakeSpan(b.exclude_table_start, b.combine2_table_start, kPairEntrySize);
    case RelationTable::kCombine2:
      return MakeSpan(b.combine2_table_start, b.combine3_table_start, kCombineEntrySize);
    case RelationTable::kCombine3:
      return MakeSpan(b.combine3_table_start, b.combine3_table_end, kCombineEntrySize);
    case RelationTable::kAmmoTypeLongNames:
      return MakeSpan(b.ammo_type_long_names, b.ammo_type_short_names, kAmmoTypeNameSize);
    case RelationTable::kAmmoTypeShortNames: {
      // No field gives its end: it holds as many entries as the long-name table.
      const auto count = static_cast<std::uint32_t>(AmmoTypeCount(b));
      // With long names at 1000 and short names at 1120, the count is 120 / 40 = 3, so the short
      // names end at 1120 + 3 * 40 = 1240.
      return MakeSpan(b.ammo_type_short_names, b.ammo_type_short_names + count * kAmmoTypeNameSize,
                      kAmmoTypeNameSize);
    }
  }
  // Reached only by a value outside the enumeration; count 0 makes every index invalid, and entry
  // size 1 keeps a division by it defined.
  return {0, 0, 1, 0};
}

int AmmoTypeCount(const GameBuild& b) {
  return MakeSpan(b.ammo_type_long_names, b.ammo_type_short_names, kAmmoTypeNameSize).count;
}

int OtherRowCount(const GameBuild& b) {
  int rows = 1;
  for (const RowBlock& block : kRowBlocks) rows += RelationTableSpan(b, block.table).count;
  return rows;
}

// Walks the blocks, moving `first` past each one. With 10 attach and 5 ammunition-attach entries,
// row 12 is not below 1 + 10, so `first` becomes 11; 12 is below 16, which gives entry 1 of the
// second block. An empty table takes no rows and is passed over.
OtherRow EntryOfOtherRow(const GameBuild& b, int row) {
  if (row < 1) return {AttachRowKind::kNone, 0};
  int first = 1;  // row of the block's entry 0
  for (const RowBlock& block : kRowBlocks) {
    const int count = RelationTableSpan(b, block.table).count;
    if (row < first + count) return {block.kind, row - first};
    first += count;
  }
  return {AttachRowKind::kNone, 0};
}

// Inverse of EntryOfOtherRow: in the example there, entry 1 of kAmmoAttach gives 11 + 1 = 12. An
// entry equal to the count gives -1, not the first row of the next block.
int OtherRowOfEntry(const GameBuild& b, AttachRowKind kind, int entry) {
  int first = 1;
  for (const RowBlock& block : kRowBlocks) {
    const int count = RelationTableSpan(b, block.table).count;
    if (block.kind == kind) return entry >= 0 && entry < count ? first + entry : -1;
    first += count;
  }
  return -1;
}

// Checks the entry against its table only; no image size is known here, so the offset may still
// lie past the end of a short file.
std::size_t OtherRowEntryOffset(const GameBuild& b, OtherRow r) {
  const RowBlock* block = BlockOf(r.kind);
  if (block == nullptr) return kNoRecord;
  const TableSpan span = RelationTableSpan(b, block->table);
  if (r.entry < 0 || r.entry >= span.count) return kNoRecord;
  return span.start + static_cast<std::size_t>(r.entry) * span.entry_size;
}

int NumbersInRow(AttachRowKind kind) {
  switch (kind) {
    case AttachRowKind::kAttach:
    case AttachRowKind::kAmmoAttach:
    case AttachRowKind::kExclude: return kPairEntrySize / 2;
    case AttachRowKind::kCombine2:
    case AttachRowKind::kCombine3: return kCombineEntrySize / 2;
    case AttachRowKind::kAmmoType:
    case AttachRowKind::kNone: break;
  }
  return 0;
}

bool WriteOtherRowNumber(MutableByteSpan exe, const GameBuild& b, OtherRow r, int n,
                         std::int64_t value) {
  // Keeps the write inside the row's own entry: a combination takes n from 0 to 3, the last at
  // byte 6 of 8. Ammunition-type rows have no numbers and are refused here.
  if (n < 0 || n >= NumbersInRow(r.kind)) return false;
  const std::size_t entry = OtherRowEntryOffset(b, r);
  if (entry == kNoRecord) return false;
  return WriteFieldAt(exe, entry + 2 * static_cast<std::size_t>(n), FieldType::kU16, value);
}

std::string ReadAmmoTypeName(ByteSpan exe, const GameBuild& b, RelationTable names, int k) {
  // The loop below touches 40 bytes, but EntryInImage checks only the table's own entry size; for
  // a 4-byte pair entry the loop would leave the checked range.
  if (!IsNameTable(names)) return {};
  const TableSpan span = RelationTableSpan(b, names);
  const auto offset = EntryInImage(exe.size(), span.start, k, span.count, span.entry_size);
  if (!offset) return {};
  std::string text;
  for (int i = 0; i < kAmmoTypeNameUnits; ++i) {
    const std::uint8_t c = exe[*offset + 2 * i];  // the high byte is ignored
    if (c == 0) break;
    text.push_back(static_cast<char>(c));
  }
  return text;
}

void WriteAmmoTypeName(MutableByteSpan exe, const GameBuild& b, RelationTable names, int k,
                       std::string_view text) {
  if (!IsNameTable(names)) return;
  const TableSpan span = RelationTableSpan(b, names);
  const auto offset = EntryInImage(exe.size(), span.start, k, span.count, span.entry_size);
  if (!offset) return;
  // All 20 units are written, so no part of an older, longer name remains.
  for (std::size_t i = 0; i < kAmmoTypeNameUnits; ++i) {
    exe[*offset + 2 * i] = i < text.size() ? static_cast<std::uint8_t>(text[i]) : 0;
    exe[*offset + 2 * i + 1] = 0;
  }
}

std::string ReadSoundName(ByteSpan exe, const GameBuild& b, int s) {
  return ReadZeroEnded(exe, b.sound_names, s, kSoundCount, kSoundNameSize);
}

void WriteSoundName(MutableByteSpan exe, const GameBuild& b, int s, std::string_view text) {
  WriteZeroFilled(exe, b.sound_names, s, kSoundCount, kSoundNameSize, text);
}

std::string ReadBurstSoundName(ByteSpan exe, const GameBuild& b, int b_index) {
  return ReadZeroEnded(exe, b.burst_sound_names, b_index, kBurstSoundCount, kBurstSoundNameSize);
}

void WriteBurstSoundName(MutableByteSpan exe, const GameBuild& b, int b_index,
                         std::string_view text) {
  WriteZeroFilled(exe, b.burst_sound_names, b_index, kBurstSoundCount, kBurstSoundNameSize, text);
}

}  // namespace tarvex
