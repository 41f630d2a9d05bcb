// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/attach/attach_matrix.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/attach/relation_tables.h"

namespace tarvex {
namespace {

// Checks how the device fit table in an executable image is loaded into a matrix of device rows
// and weapon columns, and how the matrix is written back. The fixture writes and reads the slots
// as raw bytes, so the layout is checked without relying on the code under test. A load replaces
// the matrix; a rebuild walks it row by row and fills the table from the start. The last two tests
// need no image and cover the matrix cells and the device list alone.
constexpr std::uint16_t kSilencer = 207, kLaser = 241, kBipod = 209, kBarrel = 310;

class FitTable : public ::testing::Test {
 protected:
  const GameBuild& b = BuildTable[0];
  // Initialised from b, so it must stay declared after it.
  const TableSpan span = RelationTableSpan(b, RelationTable::kDeviceFit);
  // Full file size, so the table's real offsets are valid. The 0xAA fill makes a stray write
  // visible.
  Bytes exe = Bytes(BuildTable[0].file_size, 0xAA);
  DeviceFitMatrix m;

  // A slot is four bytes, the device first and the weapon two bytes later; slot 3 starts 12 bytes
  // into the table.
  void PutEntry(int slot, std::uint16_t device, std::uint16_t weapon) {
    EncodeU16(exe.data() + span.start + 4 * slot, device);
    EncodeU16(exe.data() + span.start + 4 * slot + 2, weapon);
  }
  std::uint32_t Slot(int slot) const { return DecodeU32(exe.data() + span.start + 4 * slot); }
  // The fit table as (device, weapon) pairs.
  std::vector<std::pair<int, int>> Pairs() const {
    std::vector<std::pair<int, int>> pairs;
    // Read as one little-endian value, the device is the low half: 0x000C00D1 is device 209 on
    // weapon 12.
    for (int i = 0; i < span.count; ++i) pairs.emplace_back(Slot(i) & 0xFFFF, Slot(i) >> 16);
    return pairs;
  }
  // Looks at the single byte on each side of the table, so it catches a write that runs over
  // either end by one.
  bool NeighboursUntouched() const { return exe[span.start - 1] == 0xAA && exe[span.end] == 0xAA; }
};

TEST_F(FitTable, LoadKeepsManagedDevicesOnceAndSkipsTheRest) {
  // Clears the 0xAA fill. Device 0 has no row, so zeroed slots load as nothing.
  for (int i = 0; i < span.count; ++i) PutEntry(i, 0, 0);
  PutEntry(0, kSilencer, 3);
  PutEntry(1, 1, 4);  // not a managed device
  PutEntry(2, kBipod, 12);
  PutEntry(3, kBipod, 12);      // the same pair again
  PutEntry(4, kLaser, 0xFFFF);  // weapon -1
  PutEntry(5, kLaser, 1024);    // past the matrix
  // The last column that the matrix has, next to the first one it refuses.
  PutEntry(6, kLaser, 1023);
  PutEntry(7, kBarrel, 0x8005);  // negative as signed 16-bit
  LoadAttachMatrix(m, exe, b);
  EXPECT_EQ(m.At(0, 3), 196815u);  // CF 00 03 00 read as one little-endian value
  EXPECT_EQ(m.At(3, 12), FitEntry(kBipod, 12));
  EXPECT_EQ(m.At(1, 1023), FitEntry(kLaser, 1023));
  // Slots 0, 2 and 6; slot 3 lands in the same cell as slot 2.
  EXPECT_EQ(m.CountNonZero(), 3);
}

TEST_F(FitTable, LoadReplacesWhatTheMatrixHeld) {
  for (int i = 0; i < span.count; ++i) PutEntry(i, 0, 0);
  // No slot of the table names this pair, so it survives only if the load fails to clear the
  // matrix first.
  m.Set(7, 100, FitEntry(kBarrel, 100));
  LoadAttachMatrix(m, exe, b);
  EXPECT_EQ(m.CountNonZero(), 0);
}

TEST_F(FitTable, LoadFromAnImageTooShortFindsNothing) {
  Bytes tiny(16, 0xCF);
  LoadAttachMatrix(m, tiny, b);
  EXPECT_EQ(m.CountNonZero(), 0);
}

TEST_F(FitTable, RebuildWalksRowsInDeviceOrderThenWeaponsAscending) {
  // Set out of order on purpose: the bipod goes in first but must come out last, because its row
  // is the highest used.
  SetDeviceFit(m, 2, kBipod);     // row 3
  SetDeviceFit(m, 9, kSilencer);  // row 0
  SetDeviceFit(m, 1, kSilencer);  // row 0
  SetDeviceFit(m, 700, kLaser);   // row 1
  const FitRebuild r = RebuildDeviceFitTable(m, exe, b);
  EXPECT_EQ(r.count, 4);
  EXPECT_EQ(r.capacity, 182);
  EXPECT_FALSE(r.overflow);
  std::vector<std::pair<int, int>> expected = {
      {kSilencer, 1}, {kSilencer, 9}, {kLaser, 700}, {kBipod, 2}};
  // Four entries are written and the other 178 of the 182 slots repeat the bipod on weapon 2.
  expected.resize(span.count, {kBipod, 2});  // the rest repeat the last entry written
  EXPECT_EQ(Pairs(), expected);
  EXPECT_TRUE(NeighboursUntouched());
}

TEST_F(FitTable, RebuildOfAnEmptyMatrixZeroesTheTable) {
  const FitRebuild r = RebuildDeviceFitTable(m, exe, b);
  EXPECT_EQ(r.count, 0);
  EXPECT_FALSE(r.overflow);
  // With no entry to repeat, the spare slots become zero, and none of the 0xAA fill may remain.
  for (std::uint32_t i = span.start; i < span.end; ++i) ASSERT_EQ(exe[i], 0) << i;
  EXPECT_TRUE(NeighboursUntouched());
}

TEST_F(FitTable, RebuildOfOneSilencerFillsEverySlotWithIt) {
  SetDeviceFit(m, 5, kSilencer);
  RebuildDeviceFitTable(m, exe, b);
  for (std::uint32_t i = span.start; i < span.end; i += 4) {
    ASSERT_EQ(Bytes(exe.begin() + i, exe.begin() + i + 4), (Bytes{0xCF, 0x00, 0x05, 0x00})) << i;
  }
}

// `n` entries spread over every row, in walk order.
std::vector<std::pair<int, int>> FillMatrix(DeviceFitMatrix& m, int n) {
  // Weapons are 3, 6 and so on up to 90, thirty to a row, so eight rows allow 240 entries. For
  // 182, rows 0 to 5 are full and row 6 holds two. The pairs are returned in the order in which a
  // rebuild writes them.
  std::vector<std::pair<int, int>> walk;
  for (int row = 0; row < kFitDeviceCount && static_cast<int>(walk.size()) < n; ++row) {
    for (int w = 1; w <= 30 && static_cast<int>(walk.size()) < n; ++w) {
      SetDeviceFit(m, static_cast<std::uint16_t>(w * 3), FitDevices[row].item);
      walk.emplace_back(FitDevices[row].item, w * 3);
    }
  }
  return walk;
}

TEST_F(FitTable, RebuildAtExactCapacityWritesEverySlotAndFillsNothing) {
  const auto walk = FillMatrix(m, span.count);
  const FitRebuild r = RebuildDeviceFitTable(m, exe, b);
  EXPECT_EQ(r.count, span.count);
  EXPECT_FALSE(r.overflow);
  EXPECT_EQ(Pairs(), walk);
}

TEST_F(FitTable, RebuildOverCapacityReportsAndLeavesOutTheLastInWalkOrder) {
  auto walk = FillMatrix(m, span.count + 1);
  const FitRebuild r = RebuildDeviceFitTable(m, exe, b);
  EXPECT_TRUE(r.overflow);
  // The count is what the matrix holds, not what was written, so it can exceed the capacity by the
  // number left out.
  EXPECT_EQ(r.count, span.count + 1);
  walk.pop_back();
  EXPECT_EQ(Pairs(), walk);
  EXPECT_TRUE(NeighboursUntouched());
  EXPECT_EQ(m.CountNonZero(), span.count + 1);  // the matrix keeps them all
}

TEST_F(FitTable, RebuildOfTheLoadedTableIsByteForByteTheSame) {
  // A table already grouped by device and sorted by weapon, its spare slots repeating the last.
  for (int i = 0; i < span.count; ++i) PutEntry(i, kBarrel, 66);
  // These overwrite the first slots of a table already filled with the barrel pair. The barrel has
  // the last row, so its entry is written last and is the one repeated in the spare slots.
  PutEntry(0, kSilencer, 1);
  PutEntry(1, kSilencer, 40);
  PutEntry(2, kLaser, 7);
  PutEntry(3, kBarrel, 66);
  const Bytes before = exe;
  LoadAttachMatrix(m, exe, b);
  RebuildDeviceFitTable(m, exe, b);
  EXPECT_EQ(exe, before);
}

TEST_F(FitTable, RebuildIntoAnImageTooShortWritesNothing) {
  SetDeviceFit(m, 5, kSilencer);
  // Room for two slots, enough for the one entry but not for the table. The rebuild must not write
  // part of it, yet still reports the count.
  Bytes tiny(span.start + 8, 0xAA);
  const FitRebuild r = RebuildDeviceFitTable(m, tiny, b);
  EXPECT_EQ(r.count, 1);
  EXPECT_EQ(tiny, Bytes(span.start + 8, 0xAA));
}

TEST(DeviceFitMatrix, SetFitsAndClear) {
  DeviceFitMatrix m;
  EXPECT_FALSE(DeviceFits(m, 12, kBipod));
  SetDeviceFit(m, 12, kBipod);
  EXPECT_TRUE(DeviceFits(m, 12, kBipod));
  EXPECT_FALSE(DeviceFits(m, 12, kSilencer));
  EXPECT_FALSE(DeviceFits(m, 13, kBipod));
  EXPECT_EQ(m.At(3, 12), 209u + 65536u * 12);
  // Takes the row and then the weapon, while SetDeviceFit takes the weapon and then the device's
  // item number. Row 3 is the bipod.
  ClearDeviceFit(m, 3, 12);
  EXPECT_FALSE(DeviceFits(m, 12, kBipod));
  // Unmanaged devices and weapons past the matrix change nothing and never fit.
  SetDeviceFit(m, 12, 1);
  SetDeviceFit(m, 1024, kBipod);
  ClearDeviceFit(m, 8, 12);
  ClearDeviceFit(m, -1, 12);
  EXPECT_EQ(m.CountNonZero(), 0);
  EXPECT_FALSE(DeviceFits(m, 12, 1));
  // Reading outside the matrix gives 0, the same as an empty cell.
  EXPECT_EQ(m.At(-1, 0), 0u);
  EXPECT_EQ(m.At(0, 1024), 0u);
}

TEST(FitDevices, RowsItemsAndIntegratedBits) {
  // Both arrays are in row order, and the row is the matrix index, so moving a device changes
  // which cells it uses. A bit of 0 marks a device without an integrated bit.
  const std::uint16_t items[] = {207, 241, 208, 209, 50, 244, 307, 310};
  const std::uint8_t bits[] = {0x10, 0x08, 0x01, 0x02, 0x04, 0, 0, 0};
  for (int row = 0; row < kFitDeviceCount; ++row) {
    EXPECT_EQ(FitDevices[row].item, items[row]);
    EXPECT_EQ(FitDevices[row].integrated_bit, bits[row]);
    EXPECT_EQ(FitDeviceRow(items[row]), row);
  }
  EXPECT_STREQ(FitDevices[0].combo_name, "Silencer");
  EXPECT_STREQ(FitDevices[1].combo_name, "LazerScope");
  EXPECT_STREQ(FitDevices[7].caption, "Удлинитель ствола");
  // An item that is not in the list gives -1, not row 0, which belongs to the silencer.
  EXPECT_EQ(FitDeviceRow(0), -1);
}

}  // namespace
}  // namespace tarvex
