// SPDX-License-Identifier: GPL-3.0-or-later
// The eight relation and name tables of the executable (device fit, attach, ammunition
// attach, exclude, two- and three-way combinations, ammunition-type names), the row
// numbering of the second list that shows them, and the 8-bit name tables of sounds.
// No table carries a count: every count is the distance between two offsets divided by the
// entry size, truncated.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/base/bytes.h"
#include "core/exe/build_table.h"

namespace tarvex {

enum class RelationTable {
  kDeviceFit,
  kAttach,
  kAmmoAttach,
  kExclude,
  kCombine2,
  kCombine3,
  kAmmoTypeLongNames,
  kAmmoTypeShortNames,
};

struct TableSpan {
  std::uint32_t start, end;  // file offsets, end exclusive
  int entry_size;
  int count;
};
TableSpan RelationTableSpan(const GameBuild& b, RelationTable t);
int AmmoTypeCount(const GameBuild& b);

// Rows of the second list: header row 0, then one row per entry of the attach, ammunition
// attach, exclude, Combine2 and Combine3 tables, then one row per ammunition type.
enum class AttachRowKind { kNone, kAttach, kAmmoAttach, kExclude, kCombine2, kCombine3, kAmmoType };
struct OtherRow {
  AttachRowKind kind;
  int entry;
};  // kind kNone for row 0 and rows past the end
OtherRow EntryOfOtherRow(const GameBuild& b, int row);
int OtherRowOfEntry(const GameBuild& b, AttachRowKind kind, int entry);  // -1 when no such row
int OtherRowCount(const GameBuild& b);  // rows including the header row 0
// File offset of the row's entry (for an ammunition type, its long-name entry); kNoRecord
// for kNone or an entry outside its table.
std::size_t OtherRowEntryOffset(const GameBuild& b, OtherRow r);
// 16-bit numbers a row of the kind shows in columns 1..: 2 for the pair tables, 4 for the
// combinations, 0 for the names and kNone.
int NumbersInRow(AttachRowKind kind);
// Stores the low 16 bits of `value` as number `n` (0-based) of the row's entry; false, and
// nothing written, when the row has no such number or its entry lies outside the image.
bool WriteOtherRowNumber(MutableByteSpan exe, const GameBuild& b, OtherRow r, int n,
                         std::int64_t value);

inline constexpr int kAmmoTypeNameUnits = 20;  // 16-bit units of 40-byte entries
inline constexpr int kSoundCount = 291, kBurstSoundCount = 17;
inline constexpr int kSoundNameSize = 255, kBurstSoundNameSize = 30;

// Ammunition-type names: the low bytes of the 20 units up to the first zero low byte; high
// bytes are ignored when read and written as 0. `names` is one of the two name tables; an
// index outside the table, another table or an entry past the image gives "" / writes nothing.
std::string ReadAmmoTypeName(ByteSpan exe, const GameBuild& b, RelationTable names, int k);
void WriteAmmoTypeName(MutableByteSpan exe, const GameBuild& b, RelationTable names, int k,
                       std::string_view text);

// Sound and burst-sound file names: bytes up to the first zero, at most the entry size.
// Writing fills the whole entry: the text's bytes, then zeros; a longer text is cut.
std::string ReadSoundName(ByteSpan exe, const GameBuild& b, int s);
void WriteSoundName(MutableByteSpan exe, const GameBuild& b, int s, std::string_view text);
std::string ReadBurstSoundName(ByteSpan exe, const GameBuild& b, int b_index);
void WriteBurstSoundName(MutableByteSpan exe, const GameBuild& b, int b_index,
                         std::string_view text);

}  // namespace tarvex
