// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/gamedata/shifted_text.h"

#include <gtest/gtest.h>

namespace tarvex {
namespace {

constexpr std::size_t kFileSize = kDescRecordSize * kDescRecordCount;

std::vector<std::uint16_t> Units(const Bytes& b, std::size_t offset, std::size_t count) {
  std::vector<std::uint16_t> u;
  for (std::size_t i = 0; i < count; ++i) u.push_back(DecodeU16(b.data() + offset + 2 * i));
  return u;
}

// A description file whose every byte is 0xCC, so untouched bytes show.
Bytes Filled() { return Bytes(kFileSize, 0xCC); }

std::size_t Start(int record, ShiftedField f) { return record * kDescRecordSize + FieldOffset(f); }

TEST(ShiftedText, FieldTable) {
  const std::pair<ShiftedField, std::pair<std::size_t, std::size_t>> expected[] = {
      {ShiftedField::kShortName, {0, 160}},         {ShiftedField::kLongName, {160, 160}},
      {ShiftedField::kDescription, {320, 480}},     {ShiftedField::kShopName, {0, 160}},
      {ShiftedField::kShopDescription, {160, 640}},
  };
  for (const auto& [field, layout] : expected) {
    EXPECT_EQ(FieldOffset(field), layout.first);
    EXPECT_EQ(FieldSize(field), layout.second);
  }
}

TEST(ShiftedText, ShortNameIsShiftedAndZeroFilledToByte150) {
  Bytes b = Filled();
  WriteShiftedText(b, 7, ShiftedField::kShortName, "AK-47");
  const std::size_t s = Start(7, ShiftedField::kShortName);
  EXPECT_EQ(Units(b, s, 5), (std::vector<std::uint16_t>{66, 76, 46, 53, 56}));
  for (std::size_t i = 10; i < 150; ++i) ASSERT_EQ(b[s + i], 0) << i;
  for (std::size_t i = 150; i < 160; ++i) EXPECT_EQ(b[s + i], 0xCC) << i;
  EXPECT_EQ(b[s - 1], 0xCC);  // the record before
  EXPECT_EQ(ReadShiftedText(b, s, ShiftedReadRule::kList), "AK-47");
}

TEST(ShiftedText, RoundTripsEveryFieldAndRule) {
  // A blank stays 32, byte 255 becomes the unit 256; Cyrillic (Windows-1251) bytes shift by one.
  const std::string text = "a b\xFF\xC0\xE0z";
  const struct {
    ShiftedField field;
    ShiftedReadRule rule;
  } cases[] = {
      {ShiftedField::kShortName, ShiftedReadRule::kList},
      {ShiftedField::kLongName, ShiftedReadRule::kPlain},
      {ShiftedField::kDescription, ShiftedReadRule::kList},
      {ShiftedField::kShopName, ShiftedReadRule::kPlain},
      {ShiftedField::kShopDescription, ShiftedReadRule::kPlain},
  };
  for (const auto& c : cases) {
    Bytes b = Filled();
    WriteShiftedText(b, 350, c.field, text);
    const std::size_t s = Start(350, c.field);
    EXPECT_EQ(Units(b, s, 4), (std::vector<std::uint16_t>{98, 32, 99, 256}));
    EXPECT_EQ(ReadShiftedText(b, s, ShiftedReadRule::kList), text);
    EXPECT_EQ(ReadShiftedText(b, s, ShiftedReadRule::kPlain), text);
  }
}

TEST(ShiftedText, ControlCharactersAndLineBreaksPerField) {
  // Characters 9 (tab), 10, 13 and 0 as each field stores them.
  const std::string text("\t\n\r\0", 4);
  const struct {
    ShiftedField field;
    std::vector<std::uint16_t> units;
  } cases[] = {
      {ShiftedField::kShortName, {9, 0, 0, 0}},        {ShiftedField::kLongName, {10, 0, 0, 0}},
      {ShiftedField::kDescription, {10, 0, 0, 0}},     {ShiftedField::kShopName, {10, 11, 14, 0}},
      {ShiftedField::kShopDescription, {10, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    Bytes b = Filled();
    WriteShiftedText(b, 1, c.field, text);
    EXPECT_EQ(Units(b, Start(1, c.field), 4), c.units) << static_cast<int>(c.field);
  }
  // A tab in a long name reads back as byte 10; in a short name as itself (the list rule
  // takes a unit below 32 as its own byte).
  Bytes b = Filled();
  WriteShiftedText(b, 0, ShiftedField::kLongName, "a\tb");
  EXPECT_EQ(ReadShiftedText(b, Start(0, ShiftedField::kLongName), ShiftedReadRule::kPlain), "a\nb");
  WriteShiftedText(b, 0, ShiftedField::kShortName, "a\tb");
  EXPECT_EQ(ReadShiftedText(b, 0, ShiftedReadRule::kList), "a\tb");
}

TEST(ShiftedText, TwoLineDescriptionReadsAsItsFirstLine) {
  Bytes b = Filled();
  WriteShiftedText(b, 3, ShiftedField::kDescription, "first line\r\nsecond");
  const std::size_t s = Start(3, ShiftedField::kDescription);
  EXPECT_EQ(Units(b, s + 20, 3), (std::vector<std::uint16_t>{0, 0, 's' + 1}));
  EXPECT_EQ(ReadShiftedText(b, s, ShiftedReadRule::kList), "first line");
  for (std::size_t i = 36; i < 470; ++i) ASSERT_EQ(b[s + i], 0) << i;
  for (std::size_t i = 470; i < 480; ++i) EXPECT_EQ(b[s + i], 0xCC) << i;
}

TEST(ShiftedText, ShorterNameClearsTheLongerOne) {
  Bytes b = Filled();
  WriteShiftedText(b, 2, ShiftedField::kShopName, std::string(70, 'W'));
  WriteShiftedText(b, 2, ShiftedField::kShopName, "Hi");
  EXPECT_EQ(ReadShiftedText(b, Start(2, ShiftedField::kShopName), ShiftedReadRule::kPlain), "Hi");
  const std::size_t s = Start(2, ShiftedField::kShopName);
  for (std::size_t i = 4; i < 150; ++i) ASSERT_EQ(b[s + i], 0) << i;
  for (std::size_t i = 150; i < 160; ++i) EXPECT_EQ(b[s + i], 0xCC) << i;
}

TEST(ShiftedText, ReadingStopsAtZeroUnitOrBufferEnd) {
  Bytes b(20, 0);
  EXPECT_EQ(ReadShiftedText(b, 0, ShiftedReadRule::kList), "");
  // Units above 32 shift back, 32 is a blank, 1..31 and 32768 up give their low byte.
  const std::vector<std::uint16_t> units = {0x42, 32, 0x100, 5, 0x8041, 0xFFFF, 33};
  for (std::size_t i = 0; i < units.size(); ++i) EncodeU16(b.data() + 2 * i, units[i]);
  const std::string expected("A \xFF\x05\x41\xFF ", 7);
  EXPECT_EQ(ReadShiftedText(b, 0, ShiftedReadRule::kList), expected);
  EXPECT_EQ(ReadShiftedText(b, 0, ShiftedReadRule::kPlain), expected);
  // No ending unit before the end of the buffer: stops there, and at an odd last byte.
  Bytes full(7, 0x42);
  EXPECT_EQ(ReadShiftedText(full, 0, ShiftedReadRule::kPlain), std::string(3, '\x41'));
  EXPECT_EQ(ReadShiftedText(full, 5, ShiftedReadRule::kPlain), "\x41");
  EXPECT_EQ(ReadShiftedText(full, 6, ShiftedReadRule::kPlain), "");
  EXPECT_EQ(ReadShiftedText(full, 7, ShiftedReadRule::kPlain), "");
  EXPECT_EQ(ReadShiftedText(full, 100, ShiftedReadRule::kPlain), "");
}

TEST(ShiftedText, FullFieldRunsOnIntoTheNextField) {
  // A short name written by another tool fills its 80 units: the reader goes on into the
  // long name.
  Bytes b(kFileSize, 0);
  for (std::size_t i = 0; i < 80; ++i) EncodeU16(b.data() + 2 * i, 'x' + 1);
  WriteShiftedText(b, 0, ShiftedField::kLongName, "Long");
  EXPECT_EQ(ReadShiftedText(b, 0, ShiftedReadRule::kList), std::string(80, 'x') + "Long");
}

TEST(ShiftedText, LongTextsAreCutInsideTheirField) {
  struct Case {
    ShiftedField field;
    std::size_t kept;  // characters kept
  };
  const Case cases[] = {
      {ShiftedField::kShortName, 74},
      {ShiftedField::kShopName, 74},
      {ShiftedField::kDescription, 239},
      {ShiftedField::kShopDescription, 319},
  };
  for (const Case& c : cases) {
    for (std::size_t length : {c.kept - 1, c.kept, c.kept + 1, std::size_t{1000}}) {
      Bytes b = Filled();
      WriteShiftedText(b, 350, c.field, std::string(length, 'q'));
      const std::size_t s = Start(350, c.field);
      const std::size_t n = std::min(length, c.kept);
      EXPECT_EQ(ReadShiftedText(b, s, ShiftedReadRule::kPlain), std::string(n, 'q'))
          << static_cast<int>(c.field) << " " << length;
      // Nothing after the ending unit or the zero fill is touched.
      const std::size_t touched = std::max<std::size_t>(2 * n + 2, FieldSize(c.field) - 10);
      for (std::size_t i = touched; i < FieldSize(c.field); ++i) {
        ASSERT_EQ(b[s + i], 0xCC) << static_cast<int>(c.field) << " " << length << " " << i;
      }
    }
  }
  // A description that passes byte 470 still gets its ending unit.
  Bytes b = Filled();
  WriteShiftedText(b, 0, ShiftedField::kDescription, std::string(236, 'q'));
  EXPECT_EQ(DecodeU16(b.data() + 320 + 472), 0);
  EXPECT_EQ(b[320 + 474], 0xCC);
}

TEST(ShiftedText, WritesNothingOutsideRecordsOrBuffer) {
  Bytes b = Filled();
  WriteShiftedText(b, -1, ShiftedField::kShortName, "x");
  WriteShiftedText(b, 351, ShiftedField::kShortName, "x");
  EXPECT_EQ(b, Filled());
  // A buffer too short for the field (an empty shop buffer, a truncated one).
  Bytes empty;
  WriteShiftedText(empty, 0, ShiftedField::kShopName, "x");
  EXPECT_TRUE(empty.empty());
  Bytes short_buffer(800 + 320 + 479, 0xCC);
  WriteShiftedText(short_buffer, 1, ShiftedField::kDescription, "x");
  EXPECT_EQ(short_buffer, Bytes(800 + 320 + 479, 0xCC));
  WriteShiftedText(short_buffer, 1, ShiftedField::kLongName, "x");
  EXPECT_EQ(short_buffer[800 + 160], 'x' + 1);
}

}  // namespace
}  // namespace tarvex
