// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/attach/relation_tables.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "core/exe/records.h"

namespace tarvex {
namespace {

// Entry counts per build as the game's tables are published.
TEST(RelationTableSpan, CountsFromOffsetsMatchThePublishedTable) {
  // One row covers all builds whose counts agree, so giving a build a new count means moving it to
  // another row, not editing the shared one.
  struct Row {
    std::initializer_list<int> builds;
    int fit, attach, ammo_attach, exclude, combine2, combine3, ammo_types;
  };
  const Row rows[] = {
      {{0}, 182, 28, 11, 20, 55, 5, 17},
      {{1, 2}, 183, 28, 11, 24, 53, 5, 17},
      {{3, 4, 5, 6, 7, 8, 9}, 182, 28, 12, 24, 53, 5, 17},
      {{10, 11, 13, 14, 16}, 182, 28, 12, 24, 52, 5, 17},
      {{12}, 182, 28, 11, 24, 52, 5, 17},
      {{15}, 182, 28, 11, 24, 53, 5, 17},
      {{17, 18, 19}, 227, 29, 13, 28, 53, 6, 20},
      {{20}, 227, 29, 13, 24, 53, 6, 20},
  };
  // Ties the rows to the build table: a build added there without a row here makes the totals
  // differ. It counts checks, so each build must be listed once for this to hold.
  int covered = 0;
  for (const Row& row : rows) {
    for (int build : row.builds) {
      const GameBuild& b = BuildTable[build];
      SCOPED_TRACE("build " + std::to_string(build));
      EXPECT_EQ(RelationTableSpan(b, RelationTable::kDeviceFit).count, row.fit);
      EXPECT_EQ(RelationTableSpan(b, RelationTable::kAttach).count, row.attach);
      EXPECT_EQ(RelationTableSpan(b, RelationTable::kAmmoAttach).count, row.ammo_attach);
      EXPECT_EQ(RelationTableSpan(b, RelationTable::kExclude).count, row.exclude);
      EXPECT_EQ(RelationTableSpan(b, RelationTable::kCombine2).count, row.combine2);
      EXPECT_EQ(RelationTableSpan(b, RelationTable::kCombine3).count, row.combine3);
      EXPECT_EQ(RelationTableSpan(b, RelationTable::kAmmoTypeLongNames).count, row.ammo_types);
      // Long and short names are two parallel tables indexed by the same ammo type, so they must
      // have one count.
      EXPECT_EQ(RelationTableSpan(b, RelationTable::kAmmoTypeShortNames).count, row.ammo_types);
      EXPECT_EQ(AmmoTypeCount(b), row.ammo_types);
      ++covered;
    }
  }
  EXPECT_EQ(covered, kBuildCount);
}

TEST(RelationTableSpan, EveryTableOfEveryBuildLiesInsideItsExecutable) {
  for (int build = 0; build < kBuildCount; ++build) {
    const GameBuild& b = BuildTable[build];
    // Walks the enum by number, which needs kAmmoTypeShortNames to stay the last enumerator and
    // the values to run from 0 without gaps.
    for (int t = 0; t <= static_cast<int>(RelationTable::kAmmoTypeShortNames); ++t) {
      const TableSpan span = RelationTableSpan(b, static_cast<RelationTable>(t));
      // Start and byte length are checked together, so a table that begins inside the file but
      // whose tail runs past its end fails too.
      EXPECT_TRUE(
          InRange(b.file_size, span.start, static_cast<std::size_t>(span.count) * span.entry_size))
          << "build " << build << " table " << t;
    }
    // The sound names are not reached through RelationTableSpan, so the loop above does not cover
    // them.
    EXPECT_TRUE(InRange(b.file_size, b.sound_names, kSoundCount * kSoundNameSize));
    EXPECT_TRUE(InRange(b.file_size, b.burst_sound_names, kBurstSoundCount * kBurstSoundNameSize));
  }
}

TEST(OtherRows, BuildZeroRowsByKind) {
  const GameBuild& b = BuildTable[0];
  // One leading row that belongs to no table, then 28 + 11 + 20 + 55 + 5 + 17 entries in block
  // order.
  EXPECT_EQ(OtherRowCount(b), 137);
  struct Case {
    int row;
    AttachRowKind kind;
    int entry;
  };
  // Both ends of each block are listed: a block begins one row after the previous one ends and its
  // entries count from 0 again, so row 29 is ammo-attach entry 0 after 28 attach rows.
  const Case cases[] = {
      {-1, AttachRowKind::kNone, 0},       {0, AttachRowKind::kNone, 0},
      {1, AttachRowKind::kAttach, 0},      {28, AttachRowKind::kAttach, 27},
      {29, AttachRowKind::kAmmoAttach, 0}, {39, AttachRowKind::kAmmoAttach, 10},
      {40, AttachRowKind::kExclude, 0},    {59, AttachRowKind::kExclude, 19},
      {60, AttachRowKind::kCombine2, 0},   {114, AttachRowKind::kCombine2, 54},
      {115, AttachRowKind::kCombine3, 0},  {119, AttachRowKind::kCombine3, 4},
      {120, AttachRowKind::kAmmoType, 0},  {136, AttachRowKind::kAmmoType, 16},
      {137, AttachRowKind::kNone, 0},
  };
  for (const Case& c : cases) {
    const OtherRow r = EntryOfOtherRow(b, c.row);
    EXPECT_EQ(r.kind, c.kind) << "row " << c.row;
    EXPECT_EQ(r.entry, c.entry) << "row " << c.row;
  }
  EXPECT_EQ(OtherRowEntryOffset(b, EntryOfOtherRow(b, 1)), 0x2232DCu);
  EXPECT_EQ(OtherRowEntryOffset(b, EntryOfOtherRow(b, 61)), 0x2233C8u + 8);
  EXPECT_EQ(OtherRowEntryOffset(b, EntryOfOtherRow(b, 120)), 0x225B1Cu);
  EXPECT_EQ(OtherRowEntryOffset(b, EntryOfOtherRow(b, 0)), kNoRecord);
  // Combine3 has five entries in this build, 0 to 4, so entry 5 is the first refused; the offset
  // lookup answers kNoRecord where the row lookup answers -1.
  EXPECT_EQ(OtherRowEntryOffset(b, {AttachRowKind::kCombine3, 5}), kNoRecord);
  EXPECT_EQ(OtherRowOfEntry(b, AttachRowKind::kExclude, 20), -1);
  EXPECT_EQ(OtherRowOfEntry(b, AttachRowKind::kNone, 0), -1);
}

// The rows computed from offsets, as the list is filled, against the walk by counts.
TEST(OtherRows, AgreeWithTheOffsetFormulasInEveryBuild) {
  for (int build = 0; build < kBuildCount; ++build) {
    const GameBuild& b = BuildTable[build];
    SCOPED_TRACE("build " + std::to_string(build));
    // The three pair tables lie one after another with 4-byte entries, so one subtraction counts
    // them all: in build 0, 0x2233C8 - 0x2232DC = 236 bytes, or 59 rows, which is 28 + 11 + 20.
    const int pair_rows = static_cast<int>((b.combine2_table_start - b.attach_table_start) / 4);
    const int combine_rows = static_cast<int>((b.combine3_table_end - b.combine2_table_start) / 8);
    const struct {
      AttachRowKind kind;
      int base;
    } blocks[] = {
        {AttachRowKind::kAttach, 0},
        {AttachRowKind::kAmmoAttach,
         static_cast<int>((b.ammo_attach_table_start - b.attach_table_start) / 4)},
        {AttachRowKind::kExclude,
         static_cast<int>((b.exclude_table_start - b.attach_table_start) / 4)},
        {AttachRowKind::kCombine2, pair_rows},
        {AttachRowKind::kCombine3,
         pair_rows + static_cast<int>((b.combine3_table_start - b.combine2_table_start) / 8)},
        {AttachRowKind::kAmmoType, pair_rows + combine_rows},
    };
    for (const auto& block : blocks) {
      // The extra 1 skips row 0, which stands for no entry; entry 2 then shows that rows within a
      // block follow the entries one by one.
      EXPECT_EQ(OtherRowOfEntry(b, block.kind, 0), block.base + 1);
      EXPECT_EQ(OtherRowOfEntry(b, block.kind, 2), block.base + 3);
    }
    const int rows = OtherRowCount(b);
    EXPECT_EQ(rows, 1 + pair_rows + combine_rows + AmmoTypeCount(b));
    for (int row = 1; row < rows; ++row) {
      const OtherRow r = EntryOfOtherRow(b, row);
      ASSERT_NE(r.kind, AttachRowKind::kNone) << "row " << row;
      // Coming back to the same row for every row proves that no two rows share an entry.
      EXPECT_EQ(OtherRowOfEntry(b, r.kind, r.entry), row);
      EXPECT_NE(OtherRowEntryOffset(b, r), kNoRecord);
    }
    EXPECT_EQ(EntryOfOtherRow(b, rows).kind, AttachRowKind::kNone);
  }
}

// Gives each test a fresh image of build 16 filled with 0xAA, a value that none of the names or
// numbers written here contain, so a touched byte can be told from an untouched one.
class NameTables : public ::testing::Test {
 protected:
  const GameBuild& b = BuildTable[16];
  Bytes exe = Bytes(BuildTable[16].file_size, 0xAA);

  // The image with the bytes outside [offset, offset + size) compared to their fill.
  bool OnlyChanged(std::size_t offset, std::size_t size) const {
    // Bytes inside the range are not judged, so their contents need checks of their own. The
    // comparison is with the original fill, so an earlier write elsewhere makes it fail.
    for (std::size_t i = 0; i < exe.size(); ++i) {
      if ((i < offset || i >= offset + size) && exe[i] != 0xAA) return false;
    }
    return true;
  }
};

TEST_F(NameTables, AmmoTypeNamesUseTheLowBytesOfTwentyUnits) {
  // An entry is 40 bytes, 20 two-byte units with the character in the low byte and 0 in the high
  // one, so the third character sits at byte 4.
  const std::size_t short3 = b.ammo_type_short_names + 3 * 40;
  WriteAmmoTypeName(exe, b, RelationTable::kAmmoTypeShortNames, 3, "9mm");
  EXPECT_TRUE(OnlyChanged(short3, 40));
  EXPECT_EQ(exe[short3], '9');
  EXPECT_EQ(exe[short3 + 1], 0);
  EXPECT_EQ(exe[short3 + 4], 'm');
  // Three characters take 6 bytes; the rest is cleared so that nothing of a longer former name
  // remains after them.
  for (std::size_t i = 6; i < 40; ++i) EXPECT_EQ(exe[short3 + i], 0) << i;
  EXPECT_EQ(ReadAmmoTypeName(exe, b, RelationTable::kAmmoTypeShortNames, 3), "9mm");

  const std::string twenty = "ABCDEFGHIJKLMNOPQRST";
  // 25 characters go in and the last five are dropped; the 20th has its low byte at 19 * 2 = 38.
  WriteAmmoTypeName(exe, b, RelationTable::kAmmoTypeLongNames, 0, twenty + "UVWXY");
  EXPECT_EQ(exe[b.ammo_type_long_names + 38], 'T');   // no terminating unit
  EXPECT_EQ(exe[b.ammo_type_long_names + 40], 0xAA);  // next entry untouched
  EXPECT_EQ(ReadAmmoTypeName(exe, b, RelationTable::kAmmoTypeLongNames, 0), twenty);

  // A high byte is ignored when read.
  exe[short3 + 1] = 0x04;
  EXPECT_EQ(ReadAmmoTypeName(exe, b, RelationTable::kAmmoTypeShortNames, 3), "9mm");
  // Cyrillic cp1251 bytes pass through unchanged.
  WriteAmmoTypeName(exe, b, RelationTable::kAmmoTypeLongNames, 16, "\xCF\xE0\xF2\xF0\xEE\xED");
  EXPECT_EQ(ReadAmmoTypeName(exe, b, RelationTable::kAmmoTypeLongNames, 16),
            "\xCF\xE0\xF2\xF0\xEE\xED");
}

TEST_F(NameTables, AmmoTypeIndexOrTableOutOfRangeIsIgnored) {
  const Bytes before = exe;
  // Build 16 has 17 ammo types, so 17 is the first index past the end.
  WriteAmmoTypeName(exe, b, RelationTable::kAmmoTypeLongNames, 17, "x");
  WriteAmmoTypeName(exe, b, RelationTable::kAmmoTypeLongNames, -1, "x");
  WriteAmmoTypeName(exe, b, RelationTable::kAttach, 0, "x");
  EXPECT_EQ(exe, before);
  EXPECT_EQ(ReadAmmoTypeName(exe, b, RelationTable::kAmmoTypeShortNames, 17), "");
  // An image too short for the table reads nothing and is not written.
  Bytes tiny(64, 0);
  WriteAmmoTypeName(tiny, b, RelationTable::kAmmoTypeLongNames, 0, "x");
  EXPECT_EQ(tiny, Bytes(64, 0));
  EXPECT_EQ(ReadAmmoTypeName(tiny, b, RelationTable::kAmmoTypeLongNames, 0), "");
}

TEST_F(NameTables, SoundNamesFillTheirEntryAndAreCutToIt) {
  WriteSoundName(exe, b, 0, "sounds\\a.w");  // 10 bytes
  EXPECT_TRUE(OnlyChanged(b.sound_names, 255));
  for (std::size_t i = 10; i < 255; ++i) EXPECT_EQ(exe[b.sound_names + i], 0) << i;
  EXPECT_EQ(ReadSoundName(exe, b, 0), "sounds\\a.w");

  // A full entry has no zero byte: reading stops at the entry's end, not in the next one.
  WriteSoundName(exe, b, 290, std::string(300, 'z'));
  EXPECT_EQ(ReadSoundName(exe, b, 290), std::string(255, 'z'));
  EXPECT_EQ(exe[b.sound_names + 291 * 255], 0xAA);

  // Burst names have 30-byte entries, so 35 characters lose five and byte 29 is the last one
  // written.
  const std::size_t burst3 = b.burst_sound_names + 3 * 30;
  WriteBurstSoundName(exe, b, 3, std::string(35, 'q'));
  EXPECT_EQ(exe[burst3 + 29], 'q');
  EXPECT_EQ(exe[burst3 + 30], 0xAA);
  EXPECT_EQ(ReadBurstSoundName(exe, b, 3), std::string(30, 'q'));
  WriteBurstSoundName(exe, b, 16, "last");
  EXPECT_EQ(ReadBurstSoundName(exe, b, 16), "last");

  // Earlier writes have already changed the fill, so a copy is compared here instead of calling
  // OnlyChanged.
  const Bytes before = exe;
  WriteSoundName(exe, b, kSoundCount, "x");
  WriteBurstSoundName(exe, b, kBurstSoundCount, "x");
  WriteBurstSoundName(exe, b, -1, "x");
  EXPECT_EQ(exe, before);
  EXPECT_EQ(ReadSoundName(exe, b, -1), "");
}

// The numbers of a row: two on pair rows, four on combination rows, written as the low 16 bits
// within the row's entry and nowhere else; other rows and numbers take nothing.
TEST_F(NameTables, RowNumbersAreWrittenInsideTheirEntryOnly) {
  const struct {
    AttachRowKind kind;
    int entry, n;
    // Wider than the stored number, so -1 and 70000 reach the call uncut and are reduced to their
    // low 16 bits there: 65535 and 4464.
    std::int64_t value;
    bool written;
  } cases[] = {
      {AttachRowKind::kAttach, 0, 1, 207, true},
      {AttachRowKind::kExclude, 3, 0, -1, true},
      {AttachRowKind::kExclude, 3, 2, 5, false},  // a pair has no third number
      {AttachRowKind::kCombine2, 1, 3, 70000, true},
      {AttachRowKind::kCombine3, 4, 3, 12, true},  // the last entry of the table
      {AttachRowKind::kCombine3, 5, 0, 12, false},  // past the table
      {AttachRowKind::kAmmoType, 0, 0, 12, false},
      {AttachRowKind::kNone, 0, 0, 12, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind) * 100 + c.entry * 10 + c.n);
    // OnlyChanged compares with the fill, so the previous case's write must be cleared first.
    std::fill(exe.begin(), exe.end(), 0xAA);
    const OtherRow r{c.kind, c.entry};
    EXPECT_EQ(WriteOtherRowNumber(exe, b, r, c.n, c.value), c.written);
    if (!c.written) {
      EXPECT_TRUE(OnlyChanged(0, 0));
      continue;
    }
    // Numbers take two bytes each: number 3 of combine2 entry 1 is 8 + 6 = 14 bytes past the
    // table's start.
    const std::size_t at = OtherRowEntryOffset(b, r) + 2 * static_cast<std::size_t>(c.n);
    EXPECT_EQ(DecodeU16(exe.data() + at), static_cast<std::uint16_t>(c.value));
    EXPECT_TRUE(OnlyChanged(at, 2));
  }
  EXPECT_EQ(NumbersInRow(AttachRowKind::kAmmoAttach), 2);
  EXPECT_EQ(NumbersInRow(AttachRowKind::kCombine2), 4);
  // An image too short for the table takes nothing.
  Bytes tiny(16, 0);
  EXPECT_FALSE(WriteOtherRowNumber(tiny, b, {AttachRowKind::kAttach, 0}, 0, 1));
}

}  // namespace
}  // namespace tarvex
