// SPDX-License-Identifier: GPL-3.0-or-later
// Description texts: both reading rules over any bytes from any offset, and a text written into
// a field of a whole description file and read back.
#include <algorithm>
#include <string>

#include "core/game/document.h"
#include "core/gamedata/shifted_text.h"
#include "fuzz_support.h"

namespace tarvex::fuzz {

namespace {

constexpr const char* kName = "shifted_text";
constexpr ShiftedField kFields[] = {ShiftedField::kShortName, ShiftedField::kLongName,
                                    ShiftedField::kDescription, ShiftedField::kShopName,
                                    ShiftedField::kShopDescription};

std::size_t Limit(ShiftedField f) {
  switch (f) {
    case ShiftedField::kDescription:
      return 239;
    case ShiftedField::kShopDescription:
      return 319;
    default:
      return 74;
  }
}

ShiftedReadRule RuleOf(ShiftedField f) {
  return f == ShiftedField::kShortName || f == ShiftedField::kDescription ? ShiftedReadRule::kList
                                                                          : ShiftedReadRule::kPlain;
}

std::uint16_t Encode(ShiftedField f, std::uint8_t c) {
  if (c == 0 || c == 32) return c;
  if ((c == 10 || c == 13) && f != ShiftedField::kShopName) return 0;
  if (c < 32 && f == ShiftedField::kShortName) return c;
  return static_cast<std::uint16_t>(c + 1);
}

char Decode(std::uint16_t unit) {
  if (unit == 32) return ' ';
  if (unit > 32 && unit < 0x8000) return static_cast<char>((unit - 1) & 0xFF);
  return static_cast<char>(unit & 0xFF);
}

// What a reader gets back from `text` written into field `f`.
std::string Expected(ShiftedField f, std::string_view text) {
  std::string out;
  for (const char c : text.substr(0, std::min(text.size(), Limit(f)))) {
    const std::uint16_t unit = Encode(f, static_cast<std::uint8_t>(c));
    if (unit == 0) break;
    out.push_back(Decode(unit));
  }
  return out;
}

}  // namespace

void FuzzShiftedText(ByteSpan data) {
  InputReader in(data);
  const ShiftedField field = kFields[in.U8() % 5];
  const int record = static_cast<int>(in.U16() % (kDescRecordCount + 2)) - 1;
  const std::size_t offset = in.U16();
  const std::string text = in.Text(255);
  const ByteSpan rest = in.Rest();

  for (const ShiftedReadRule rule : {ShiftedReadRule::kList, ShiftedReadRule::kPlain}) {
    const std::string read = ReadShiftedText(rest, offset, rule);
    TARVEX_FUZZ_CHECK(kName, offset >= rest.size() ? read.empty()
                                                    : read.size() <= (rest.size() - offset) / 2);
  }

  // A whole description file, kept between runs: the record written is restored afterwards.
  static Bytes file = [] {
    Bytes b(kDescFileSize);
    for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<std::uint8_t>(i * 131 + 7);
    return b;
  }();
  const std::size_t at = record >= 0 && record < kDescRecordCount
                             ? static_cast<std::size_t>(record) * kDescRecordSize
                             : 0;
  Bytes saved(file.begin() + static_cast<std::ptrdiff_t>(at),
              file.begin() + static_cast<std::ptrdiff_t>(at + kDescRecordSize));
  // The field starts with the input's bytes, so the bytes the writer must keep vary.
  std::copy_n(rest.begin(), std::min(rest.size(), kDescRecordSize),
              file.begin() + static_cast<std::ptrdiff_t>(at));
  // The writer may touch only its field; the records around it are compared as well.
  const std::size_t lo = at >= kDescRecordSize ? at - kDescRecordSize : 0;
  const std::size_t hi = std::min(file.size(), at + 2 * kDescRecordSize);
  const Bytes before(file.begin() + static_cast<std::ptrdiff_t>(lo),
                     file.begin() + static_cast<std::ptrdiff_t>(hi));
  WriteShiftedText(file, record, field, text);
  const bool written = record >= 0 && record < kDescRecordCount;
  const std::size_t start = written ? at + FieldOffset(field) : hi;
  const std::size_t end = written ? start + FieldSize(field) : hi;
  for (std::size_t i = lo; i < hi; ++i) {
    if (i < start || i >= end) TARVEX_FUZZ_CHECK(kName, file[i] == before[i - lo]);
  }
  if (written) {
    TARVEX_FUZZ_CHECK(kName, ReadShiftedText(file, start, RuleOf(field)) == Expected(field, text));
  }
  std::copy(saved.begin(), saved.end(), file.begin() + static_cast<std::ptrdiff_t>(at));
}

}  // namespace tarvex::fuzz

TARVEX_FUZZ_ENTRY(tarvex::fuzz::FuzzShiftedText)
