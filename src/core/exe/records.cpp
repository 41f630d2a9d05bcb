// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/exe/records.h"

#include <bit>
#include <limits>

namespace tarvex {

namespace {

// Holds no last item, so RecordOffset bounds each table above by kItemCount alone.
struct RecordLayout {
  int size;
  int first_item;
};

// Fixed by the game's table layouts; they agree with TableDirectory's descriptive columns.
constexpr RecordLayout kLayouts[kTableEntryCount] = {
    {26, 0},   // Weapons
    {20, 0},   // All Items
    {3, 71},   // Ammo Clips
    {3, 161},  // Armour
    {7, 131},  // Explosives
    {2, 0},    // Mirando's
    {2, 0},    // Mirando's 2
};

// TableEntry is a plain enum over int and can carry values such as -1 or kTableEntryCount. This
// test must precede any indexing of kLayouts or table_offsets.
bool KnownEntry(TableEntry entry) { return entry >= 0 && entry < kTableEntryCount; }

}  // namespace

// The 0 for an unlisted type matters: ReadFieldAt and WriteFieldAt take it as the sign to refuse
// the access.
int FieldWidth(FieldType t) {
  switch (t) {
    case FieldType::kU8:
    case FieldType::kI8:
      return 1;
    case FieldType::kU16:
    case FieldType::kI16:
      return 2;
    case FieldType::kU32:
      return 4;
  }
  return 0;
}

int RecordSize(TableEntry entry) { return KnownEntry(entry) ? kLayouts[entry].size : 0; }

int FirstItem(TableEntry entry) { return KnownEntry(entry) ? kLayouts[entry].first_item : 0; }

// For item 75 in kAmmoClipsTable the record starts (75 - 71) * 3 = 12 bytes after the table's
// offset. The result is not checked against the image size; that happens when the field is read or
// written.
std::size_t RecordOffset(const GameBuild& build, TableEntry entry, int item) {
  // Compare the result with kNoRecord before adding a field's offset: the addition wraps round, so
  // kNoRecord + 9 would be 8, an ordinary small offset.
  if (!KnownEntry(entry)) return kNoRecord;
  const RecordLayout& layout = kLayouts[entry];
  // The lower bound also protects the subtraction below, as a negative difference would turn into
  // a huge unsigned number.
  if (item < layout.first_item || item >= kItemCount) return kNoRecord;
  return static_cast<std::size_t>(build.table_offsets[entry]) +
         static_cast<std::size_t>(item - layout.first_item) * static_cast<std::size_t>(layout.size);
}

std::optional<std::int64_t> ReadFieldAt(ByteSpan image, std::size_t offset, FieldType type) {
  const auto width = static_cast<std::size_t>(FieldWidth(type));
  // A width of 0 marks an unknown type and is refused on its own, since there would be no bytes
  // for the range check to judge.
  if (width == 0 || !InRange(image.size(), offset, width)) return std::nullopt;
  const std::uint8_t* p = image.data() + offset;
  switch (type) {
    case FieldType::kU8:
      return p[0];
    case FieldType::kI8:
      // The cast to a signed byte makes the widening keep the sign: 0xFB is returned as -5, where
      // kU8 would give 251.
      return static_cast<std::int8_t>(p[0]);
    case FieldType::kU16:
      return DecodeU16(p);
    case FieldType::kI16:
      return static_cast<std::int16_t>(DecodeU16(p));
    case FieldType::kU32:
      return DecodeU32(p);
  }
  return std::nullopt;
}

// Only the width of `type` counts here, not its sign: -1 is stored as 0xFFFF for kI16 and kU16
// alike. The range is checked before the first byte is touched.
bool WriteFieldAt(MutableByteSpan image, std::size_t offset, FieldType type, std::int64_t value) {
  const auto width = static_cast<std::size_t>(FieldWidth(type));
  if (width == 0 || !InRange(image.size(), offset, width)) return false;
  // Conversion to an unsigned type keeps exactly the low bits (two's complement).
  const auto bits = static_cast<std::uint64_t>(value);
  std::uint8_t* p = image.data() + offset;
  switch (width) {
    case 1:
      p[0] = static_cast<std::uint8_t>(bits);
      break;
    case 2:
      EncodeU16(p, static_cast<std::uint16_t>(bits));
      break;
    // Width 4 is all that remains, because 0 was refused above and FieldWidth gives nothing else
    // besides 1 and 2.
    default:
      EncodeU32(p, static_cast<std::uint32_t>(bits));
      break;
  }
  return true;
}

// The numbers between the bands (70, 130, 160), as well as 0 and everything from 200 up, give
// kNone.
ClassBand ClassBandOf(int item) {
  if (item >= 1 && item <= 69) return ClassBand::kWeapon;
  if (item >= 71 && item <= 129) return ClassBand::kMagazine;
  if (item >= 131 && item <= 159) return ClassBand::kExplosive;
  if (item >= 161 && item <= 199) return ClassBand::kArmour;
  return ClassBand::kNone;
}

namespace {
// The last two entries break the rule "entry i is bit i": entries 17 and 18 stand for bits 28 and
// 29, so both directions treat them separately.
constexpr int kMiscEntry = 17;
constexpr int kMoneyEntry = 18;
constexpr std::uint32_t kMiscValue = 0x10000000;
constexpr std::uint32_t kMoneyValue = 0x20000000;
}  // namespace

std::optional<int> ItemClassEntryFromValue(std::uint32_t value) {
  // bit_width - 1 is the position of the highest set bit: 1024 has width 11 and gives entry 10. A
  // value with several bits shows its highest, so 6 gives entry 2. Zero is kept out because it
  // would give -1.
  if (value > 0 && value <= 65536) return std::bit_width(value) - 1;
  if (value == kMiscValue) return kMiscEntry;
  if (value == kMoneyValue) return kMoneyEntry;
  return std::nullopt;
}

std::uint32_t ItemClassValueFromEntry(int entry) {
  if (entry >= 0 && entry < kMiscEntry) return std::uint32_t{1} << entry;
  if (entry == kMiscEntry) return kMiscValue;
  if (entry == kMoneyEntry) return kMoneyValue;
  return 0;
}

// The list rules below cast back to the field's width: an entry that no list has still
// stores its low bits, as every other number the editor writes.
int CursorEntryFromValue(std::uint8_t value) { return value < 7 ? value : value - 9; }
// Entry 6 becomes 15, which CursorEntryFromValue turns back into 6.
std::uint8_t CursorValueFromEntry(int entry) {
  return static_cast<std::uint8_t>(entry < 5 ? entry : entry + 9);
}

int ClipKindEntryFromValue(std::uint8_t value) { return value < 5 ? value : value - 4; }
// Entry 5 becomes 9, and ClipKindEntryFromValue(9) gives 5 again.
std::uint8_t ClipKindValueFromEntry(int entry) {
  return static_cast<std::uint8_t>(entry < 5 ? entry : entry + 4);
}

// All values from 3 up share entry 3, so the original byte cannot be recovered from the entry;
// storing that entry writes 4.
int ArmourTypeEntryFromValue(std::uint8_t value) { return value < 3 ? value : 3; }
std::uint8_t ArmourTypeValueFromEntry(int entry) {
  return static_cast<std::uint8_t>(entry < 3 ? entry : 4);
}

// Values below 99 give a negative entry, which lies outside the list.
int ReloadSoundEntryFromValue(std::uint16_t value) { return value - 99; }
std::uint16_t ReloadSoundValueFromEntry(int entry) {
  return static_cast<std::uint16_t>(entry + 99);
}

// Only the low byte decides: 0x016A and 0x006A both give 106 - 105 = 1.
int LocknLoadEntryFromValue(std::uint16_t value) { return (value & 0xFF) - 105; }
std::uint16_t LocknLoadValueFromEntry(int entry) { return static_cast<std::uint16_t>(entry + 105); }

namespace {
constexpr int kActionPointsPerTurn = 90;
}  // namespace

int ActionPointsFromRate(std::uint8_t rate) {
  // Guards the division below.
  if (rate == 0) return 0;
  const int q = kActionPointsPerTurn / rate;
  const int r = kActionPointsPerTurn % rate;
  // Compares twice the remainder with the divisor to round in whole numbers: for rate 4, q = 22
  // and r = 2, and 4 >= 4 gives 23.
  return 2 * r >= rate ? q + 1 : q;
}

std::uint8_t RateFromActionPoints(std::int32_t typed) {
  // Only the low byte is used, read as signed: 200 becomes -56, 90 / -56 truncates to -1, and 255
  // is stored. A typed 256 becomes 0 and stores 0.
  const int b = static_cast<std::int8_t>(static_cast<std::uint8_t>(typed));
  if (b == 0) return 0;
  // Truncating division; the remainder has the sign of 90, so the fraction r / b reaches
  // one half only for positive b.
  const int q = kActionPointsPerTurn / b;
  const int r = kActionPointsPerTurn % b;
  const int result = (b > 0 && 2 * r >= b) ? q + 1 : q;
  return static_cast<std::uint8_t>(result);
}

}  // namespace tarvex
