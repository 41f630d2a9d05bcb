// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/attach/attach_matrix.h"

#include <algorithm>

#include "core/attach/relation_tables.h"
#include "core/base/shown_text.h"

namespace tarvex {

// Keeps the device-weapon fits as a grid and converts between that grid and the fit table in the
// executable image. LoadAttachMatrix fills the grid, small functions query and edit it, and
// RebuildDeviceFitTable writes it back. FitTableHoldsMatrix produces the same bytes through
// FillFitTable to compare them without changing the image. Each filled cell holds the complete
// table entry, so writing needs no further lookup in FitDevices.
const std::array<FitDevice, kFitDeviceCount> FitDevices = {{
    {207, "Silencer", TARVEX_SHOWN_TEXT("DeviceFits", "Глушак"), 0x10},
    {241, "LazerScope", TARVEX_SHOWN_TEXT("DeviceFits", "Лазерный ЦУ"), 0x08},
    {208, "SniperScope", TARVEX_SHOWN_TEXT("DeviceFits", "Оптика"), 0x01},
    {209, "Bipod", TARVEX_SHOWN_TEXT("DeviceFits", "Сошка"), 0x02},
    {50, "Talon", TARVEX_SHOWN_TEXT("DeviceFits", "Подствольник"), 0x04},
    {244, "Duckbill", TARVEX_SHOWN_TEXT("DeviceFits", "\"Утконос\""), 0},
    {307, "RodNSpring", TARVEX_SHOWN_TEXT("DeviceFits", "Прут с пружиной"), 0},
    {310, "BarrelExtender", TARVEX_SHOWN_TEXT("DeviceFits", "Удлинитель ствола"), 0},
}};

int FitDeviceRow(std::uint16_t device) {
  for (int row = 0; row < kFitDeviceCount; ++row) {
    if (FitDevices[row].item == device) return row;
  }
  return -1;
}

void DeviceFitMatrix::Clear() { std::fill(entries_.begin(), entries_.end(), 0u); }

// Cells lie row after row: row 2, weapon 5 is at 2 * 1024 + 5 = 2053. The range test comes first,
// so the -1 of an unknown device reads as 0.
std::uint32_t DeviceFitMatrix::At(int row, int weapon) const {
  return Valid(row, weapon) ? entries_[row * kFitWeaponColumns + weapon] : 0;
}

void DeviceFitMatrix::Set(int row, int weapon, std::uint32_t v) {
  if (Valid(row, weapon)) entries_[row * kFitWeaponColumns + weapon] = v;
}

int DeviceFitMatrix::CountNonZero() const {
  return static_cast<int>(
      std::count_if(entries_.begin(), entries_.end(), [](std::uint32_t v) { return v != 0; }));
}

namespace {
// An entry is two 16-bit numbers: the device at byte 0 and the weapon at byte 2.
constexpr std::size_t kFitEntrySize = 4;
}  // namespace

void LoadAttachMatrix(DeviceFitMatrix& m, ByteSpan exe, const GameBuild& b) {
  m.Clear();
  const TableSpan span = RelationTableSpan(b, RelationTable::kDeviceFit);
  for (int i = 0; i < span.count; ++i) {
    const std::size_t offset = span.start + i * kFitEntrySize;
    // When the image ends inside the table, the pairs read so far are kept.
    if (!InRange(exe.size(), offset, kFitEntrySize)) break;
    const std::uint16_t device = DecodeU16(exe.data() + offset);
    // The signed reading turns 0xFFFF into -1, which the test below skips.
    const int weapon = static_cast<std::int16_t>(DecodeU16(exe.data() + offset + 2));
    const int row = FitDeviceRow(device);
    if (row < 0 || weapon < 0 || weapon >= kFitWeaponColumns) continue;
    // The cell gets the pair as one number: device 207 with weapon 3 gives 207 + 65536 * 3 =
    // 196815.
    m.Set(row, weapon, FitEntry(device, static_cast<std::uint16_t>(weapon)));
  }
}

bool DeviceFits(const DeviceFitMatrix& m, std::uint16_t weapon, std::uint16_t device) {
  const int row = FitDeviceRow(device);
  // A weapon past the last column gives false, since At returns 0 for it.
  return row >= 0 && m.At(row, weapon) != 0;
}

void SetDeviceFit(DeviceFitMatrix& m, std::uint16_t weapon, std::uint16_t device) {
  const int row = FitDeviceRow(device);
  if (row >= 0) m.Set(row, weapon, FitEntry(device, weapon));
}

void ClearDeviceFit(DeviceFitMatrix& m, int row, std::uint16_t weapon) { m.Set(row, weapon, 0); }

namespace {

// The table's `capacity` entries at `table`, as a save writes them.
void FillFitTable(const DeviceFitMatrix& m, std::uint8_t* table, int capacity) {
  int slot = 0;
  std::uint32_t last = 0;
  // Both loops test the capacity, so a full table ends the whole walk and not just the current
  // row.
  for (int row = 0; row < kFitDeviceCount && slot < capacity; ++row) {
    for (int weapon = 0; weapon < kFitWeaponColumns && slot < capacity; ++weapon) {
      const std::uint32_t v = m.At(row, weapon);
      if (v == 0) continue;
      EncodeU32(table + slot++ * kFitEntrySize, v);
      last = v;
    }
  }
  // The game reads the whole table; repeating a real pair keeps the spare slots harmless.
  for (; slot < capacity; ++slot) EncodeU32(table + slot * kFitEntrySize, last);
}

}  // namespace

FitRebuild RebuildDeviceFitTable(const DeviceFitMatrix& m, MutableByteSpan exe,
                                 const GameBuild& b) {
  const TableSpan span = RelationTableSpan(b, RelationTable::kDeviceFit);
  const int count = m.CountNonZero();
  // Filled in before the range check, so the caller gets the counts even when the image is left
  // untouched. A count equal to the capacity is no overflow.
  const FitRebuild result{count, span.count, count > span.count};
  if (!InRange(exe.size(), span.start, span.count * kFitEntrySize)) return result;
  FillFitTable(m, exe.data() + span.start, span.count);
  return result;
}

bool FitTableHoldsMatrix(ByteSpan exe, const DeviceFitMatrix& m, const GameBuild& b) {
  const TableSpan span = RelationTableSpan(b, RelationTable::kDeviceFit);
  const std::size_t size = static_cast<std::size_t>(span.count) * kFitEntrySize;
  if (!InRange(exe.size(), span.start, size)) return true;  // a rebuild leaves it as it is
  Bytes table(size);
  FillFitTable(m, table.data(), span.count);
  // Compares bytes, not sets of pairs: the same pairs in another order, or other contents in the
  // spare slots, give false.
  return std::equal(table.begin(), table.end(), exe.begin() + static_cast<std::ptrdiff_t>(span.start));
}

}  // namespace tarvex
