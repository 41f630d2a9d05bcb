// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/gamedata/shifted_text.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace tarvex {

namespace {

// How a field's characters are stored: line breaks (10, 13) and control characters
// (1..31 otherwise) either become a 0 unit, stay as they are, or are shifted by one like
// every character above the blank. Blank and byte 0 are always stored unchanged.
enum class Store { kZero, kAsIs, kShifted };

struct FieldLayout {
  std::size_t offset;
  std::size_t size;
  std::size_t zero_fill_end;  // the byte of the field up to which zeros follow the text
  std::size_t max_chars;      // text and ending 0 unit stay inside the field
  Store line_break;
  Store control;
};

// Indexed by ShiftedField.
constexpr std::array<FieldLayout, 5> kLayouts = {{
    {0, 160, 150, 74, Store::kZero, Store::kAsIs},        // short name
    {160, 160, 150, 74, Store::kZero, Store::kShifted},   // long name
    {320, 480, 470, 239, Store::kZero, Store::kShifted},  // description
    {0, 160, 150, 74, Store::kShifted, Store::kShifted},  // shop name
    {160, 640, 470, 319, Store::kZero, Store::kShifted},  // shop description
}};

const FieldLayout& LayoutOf(ShiftedField f) { return kLayouts[static_cast<std::size_t>(f)]; }

std::uint16_t EncodeChar(std::uint8_t c, const FieldLayout& layout) {
  Store how = Store::kShifted;
  if (c == 0 || c == ' ') {
    how = Store::kAsIs;
  } else if (c == 10 || c == 13) {
    how = layout.line_break;
  } else if (c < 32) {
    how = layout.control;
  }
  switch (how) {
    case Store::kZero:
      return 0;
    case Store::kAsIs:
      return c;
    case Store::kShifted:
      break;
  }
  return static_cast<std::uint16_t>(c + 1);
}

char DecodeUnit(std::uint16_t unit) {
  const auto s = static_cast<std::int16_t>(unit);
  if (s > 32) return static_cast<char>(static_cast<std::uint8_t>(unit - 1));
  // 32 is the blank, which the low byte gives as well; 1..31 and negative units (32768 and
  // above) read as their low byte under both rules.
  return static_cast<char>(static_cast<std::uint8_t>(unit));
}

}  // namespace

std::size_t FieldOffset(ShiftedField f) { return LayoutOf(f).offset; }
std::size_t FieldSize(ShiftedField f) { return LayoutOf(f).size; }

std::string ReadShiftedText(ByteSpan buffer, std::size_t offset, ShiftedReadRule /*rule*/) {
  // Measured to its 0 unit first, then decoded into a string sized once (a whole game's texts
  // are read several times over by a comparison).
  std::size_t end = offset;
  while (InRange(buffer.size(), end, 2) && DecodeU16(buffer.data() + end) != 0) end += 2;
  std::string text((end - offset) / 2, '\0');
  for (std::size_t i = 0; i < text.size(); ++i) text[i] = DecodeUnit(DecodeU16(buffer.data() + offset + 2 * i));
  return text;
}

void WriteShiftedText(MutableByteSpan buffer, int record, ShiftedField field,
                      std::string_view text) {
  if (record < 0 || record >= kDescRecordCount) return;
  const FieldLayout& layout = LayoutOf(field);
  const std::size_t start = static_cast<std::size_t>(record) * kDescRecordSize + layout.offset;
  if (!InRange(buffer.size(), start, layout.size)) return;
  std::uint8_t* out = buffer.data() + start;

  const std::size_t count = std::min(text.size(), layout.max_chars);
  for (std::size_t i = 0; i < count; ++i) {
    EncodeU16(out + 2 * i, EncodeChar(static_cast<std::uint8_t>(text[i]), layout));
  }
  const std::size_t end = 2 * count;
  if (end < layout.zero_fill_end) {
    std::fill(out + end, out + layout.zero_fill_end, std::uint8_t{0});
  } else {
    // A text reaching past the zero fill still needs its ending unit; max_chars keeps it
    // inside the field.
    EncodeU16(out + end, 0);
  }
}

}  // namespace tarvex
