// SPDX-License-Identifier: GPL-3.0-or-later
// Relation tables and names of the executable, and the device-fit matrix loaded from its table
// and rebuilt into it. The build's offsets are moved so that the input lies at one of them,
// which keeps every table's size and order and lets short inputs reach every table.
#include <algorithm>
#include <string>
#include <vector>

#include "core/attach/attach_matrix.h"
#include "core/attach/relation_tables.h"
#include "core/exe/build_table.h"
#include "fuzz_support.h"

namespace tarvex::fuzz {

namespace {

// Each run makes one shifted copy of a build's offsets, which all the checks share, and one
// changeable copy of the input bytes. The row mapping is checked first, from the offsets alone,
// then the names, then the fit matrix. The name check writes into the shared bytes and puts them
// back, so the matrix check still starts from the input, and it rebuilds the table in a copy of
// its own.
constexpr const char* kName = "relation_tables";

// The pointers lead into `b` itself, so the caller can move its offsets through them, and `b` must
// stay in place while they are used.
std::vector<std::uint32_t*> Offsets(GameBuild& b) {
  std::vector<std::uint32_t*> all = {
      &b.fit_table_start,     &b.attach_table_start,    &b.ammo_attach_table_start,
      &b.exclude_table_start, &b.combine2_table_start,  &b.combine3_table_start,
      &b.combine3_table_end,  &b.ammo_type_long_names,  &b.ammo_type_short_names,
      &b.sound_names,         &b.burst_sound_names};
  for (auto& t : b.table_offsets) all.push_back(&t);
  return all;
}

void CheckNames(MutableByteSpan exe, const GameBuild& b, const std::string& text) {
  const Bytes before(exe.begin(), exe.end());
  for (const RelationTable names :
       {RelationTable::kAmmoTypeLongNames, RelationTable::kAmmoTypeShortNames}) {
    const int count = AmmoTypeCount(b);
    // Both ends of the loop, -1 and `count`, are outside the valid types. The result is dropped,
    // as the call only has to return.
    for (int k = -1; k <= count; ++k) ReadAmmoTypeName(exe, b, names, k);
    WriteAmmoTypeName(exe, b, names, 0, text);
    const std::string back = ReadAmmoTypeName(exe, b, names, 0);
    TARVEX_FUZZ_CHECK(kName, back.size() <= kAmmoTypeNameUnits);
    // A cut text is accepted but a changed one is not: for "abc", reading back "ab" or nothing
    // passes, while "abd" or "abcd" fails.
    TARVEX_FUZZ_CHECK(kName, text.compare(0, back.size(), back) == 0);
  }
  for (int s = -1; s <= kSoundCount; ++s) {
    TARVEX_FUZZ_CHECK(kName, ReadSoundName(exe, b, s).size() <= kSoundNameSize);
  }
  for (int s = -1; s <= kBurstSoundCount; ++s) {
    TARVEX_FUZZ_CHECK(kName, ReadBurstSoundName(exe, b, s).size() <= kBurstSoundNameSize);
  }
  WriteSoundName(exe, b, kSoundCount - 1, text);
  const std::string sound = ReadSoundName(exe, b, kSoundCount - 1);
  TARVEX_FUZZ_CHECK(kName, text.compare(0, sound.size(), sound) == 0);
  WriteBurstSoundName(exe, b, 0, text);
  // Undoes the writes above, so that the fit matrix is loaded from the input's bytes.
  std::copy(before.begin(), before.end(), exe.begin());
}

void CheckRows(const GameBuild& b) {
  const int rows = OtherRowCount(b);
  TARVEX_FUZZ_CHECK(kName, rows >= 1);
  // Rows 0 and below, and `rows` and above, must give no entry; each row between must lead to an
  // entry that maps back to the same row.
  for (int row = -1; row <= rows; ++row) {
    const OtherRow r = EntryOfOtherRow(b, row);
    if (row <= 0 || row >= rows) {
      TARVEX_FUZZ_CHECK(kName, r.kind == AttachRowKind::kNone);
      continue;
    }
    TARVEX_FUZZ_CHECK(kName, r.kind != AttachRowKind::kNone);
    TARVEX_FUZZ_CHECK(kName, OtherRowOfEntry(b, r.kind, r.entry) == row);
    OtherRowEntryOffset(b, r);
  }
}

void CheckFitMatrix(MutableByteSpan exe, const GameBuild& b) {
  DeviceFitMatrix m;
  LoadAttachMatrix(m, exe, b);
  for (int row = 0; row < kFitDeviceCount; ++row) {
    for (int w = 0; w < kFitWeaponColumns; ++w) {
      const std::uint32_t e = m.At(row, w);
      if (e == 0) continue;
      // A filled cell must hold the entry built from its own row's item and its own column, so an
      // entry put in the wrong cell is caught.
      TARVEX_FUZZ_CHECK(kName, e == FitEntry(FitDevices[row].item, static_cast<std::uint16_t>(w)));
    }
  }
  Bytes copy(exe.begin(), exe.end());
  const FitRebuild rebuilt = RebuildDeviceFitTable(m, copy, b);
  const TableSpan fit = RelationTableSpan(b, RelationTable::kDeviceFit);
  TARVEX_FUZZ_CHECK(kName, rebuilt.count == m.CountNonZero());
  // The count covers every filled cell, even those that did not fit: 12 cells with a capacity of
  // 10 give a count of 12 and an overflow.
  TARVEX_FUZZ_CHECK(kName, rebuilt.overflow == (rebuilt.count > rebuilt.capacity));
  // Only the fit table changes; read back, it gives the same matrix when nothing was cut.
  const std::size_t lo = std::min<std::size_t>(fit.start, copy.size());
  // The sum is made in 64 bits, so a start near the top of 32 bits cannot wrap to a low end. With
  // 4 bytes an entry, start 100 and 10 entries end at 140, or at 120 in a file of 120 bytes.
  const std::size_t hi =
      std::min<std::uint64_t>(fit.start + 4ull * static_cast<unsigned>(fit.count), copy.size());
  TARVEX_FUZZ_CHECK(kName, std::equal(copy.begin(), copy.begin() + static_cast<std::ptrdiff_t>(lo),
                                      exe.begin()));
  if (hi >= lo) {
    TARVEX_FUZZ_CHECK(kName, std::equal(copy.begin() + static_cast<std::ptrdiff_t>(hi), copy.end(),
                                        exe.begin() + static_cast<std::ptrdiff_t>(hi)));
  }
  if (!rebuilt.overflow) {
    DeviceFitMatrix again;
    LoadAttachMatrix(again, copy, b);
    TARVEX_FUZZ_CHECK(kName, again == m);
  }
}

}  // namespace

void FuzzRelationTables(ByteSpan data) {
  InputReader in(data);
  // This is a copy, so moving the offsets leaves the shared table of builds as it was for the next
  // run.
  GameBuild b = BuildTable[in.U8() % kBuildCount];
  auto offsets = Offsets(b);
  // Held by value: read through the pointer, it would become 0 once its own offset was moved, and
  // the offsets after it would stay put.
  const std::uint32_t base = *offsets[in.U8() % offsets.size()];
  // Offsets below the base wrap round: 100 less 300 becomes 4294967096, far past a short input,
  // while distances between offsets still hold in 32-bit arithmetic.
  for (std::uint32_t* o : offsets) *o -= base;
  const std::string text = in.Text(300);
  Bytes exe(in.Rest().begin(), in.Rest().end());

  for (const RelationTable t :
       {RelationTable::kDeviceFit, RelationTable::kAttach, RelationTable::kAmmoAttach,
        RelationTable::kExclude, RelationTable::kCombine2, RelationTable::kCombine3,
        RelationTable::kAmmoTypeLongNames, RelationTable::kAmmoTypeShortNames}) {
    const TableSpan span = RelationTableSpan(b, t);
    TARVEX_FUZZ_CHECK(kName, span.count >= 0);
  }
  CheckRows(b);
  CheckNames(exe, b, text);
  CheckFitMatrix(exe, b);
}

}  // namespace tarvex::fuzz

TARVEX_FUZZ_ENTRY(tarvex::fuzz::FuzzRelationTables)
