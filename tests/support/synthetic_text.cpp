// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/synthetic_text.h"

#include <cstdint>

namespace tarvex::synthetic {

namespace {

// Code point of the UTF-8 sequence at `i`, advancing `i`; 0xFFFD for a broken sequence.
char32_t NextCodePoint(std::string_view s, std::size_t& i) {
  // At least one byte is consumed on every call, so a caller's loop ends even on broken input.
  const auto b = static_cast<std::uint8_t>(s[i++]);
  if (b < 0x80) return b;
  int extra = (b >= 0xF0) ? 3 : (b >= 0xE0) ? 2 : (b >= 0xC0) ? 1 : -1;
  if (extra < 0) return 0xFFFD;
  // Strips the length marker from the lead byte; the mask is 0x1F, 0x0F or 0x07 for 1, 2 or 3
  // further bytes. The bytes D0 90 give 0x10, then 0x410.
  char32_t cp = b & (0x3F >> extra);
  for (; extra > 0; --extra) {
    // The byte that breaks the sequence is not consumed, so the next call reads it as a start of
    // its own.
    if (i >= s.size() || (static_cast<std::uint8_t>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (static_cast<std::uint8_t>(s[i++]) & 0x3F);
  }
  return cp;
}

char Cp1251Of(char32_t cp) {
  if (cp < 0x80) return static_cast<char>(cp);
  // The 64 letters are contiguous in both encodings, so 0x044F lands on 0xFF. Ё and ё lie outside
  // this block and need their own cases.
  if (cp >= 0x0410 && cp <= 0x044F) return static_cast<char>(0xC0 + (cp - 0x0410));  // А..я
  switch (cp) {
    case 0x0401: return static_cast<char>(0xA8);  // Ё
    case 0x0451: return static_cast<char>(0xB8);  // ё
    case 0x2116: return static_cast<char>(0xB9);  // №
    case 0x00AB: return static_cast<char>(0xAB);  // «
    case 0x00BB: return static_cast<char>(0xBB);  // »
    case 0x2014: return static_cast<char>(0x97);  // em dash
    default: return '?';
  }
}

}  // namespace

std::string Cp1251FromUtf8(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) out.push_back(Cp1251Of(NextCodePoint(utf8, i)));
  return out;
}

void PutShiftedText(MutableByteSpan buffer, std::size_t offset, std::size_t size, std::string_view text) {
  if (!InRange(buffer.size(), offset, size)) return;
  std::uint8_t* field = buffer.data() + offset;
  std::size_t at = 0;
  for (const char ch : text) {
    // Only whole units are written; in a field of 5 bytes the fifth is left to the zeroing loop.
    if (at + 2 > size) break;
    const auto c = static_cast<std::uint8_t>(ch);
    // The sum needs 16 bits, since byte 0xFF becomes 0x100.
    EncodeU16(field + at, c == ' ' ? std::uint16_t{32} : static_cast<std::uint16_t>(c + 1));
    at += 2;
  }
  for (; at < size; ++at) field[at] = 0;  // the ending unit, then the rest of the field
}

std::string GetShiftedText(ByteSpan buffer, std::size_t offset, std::size_t size) {
  std::string out;
  if (!InRange(buffer.size(), offset, size)) return out;
  for (std::size_t at = 0; at + 2 <= size; at += 2) {
    const std::uint16_t unit = DecodeU16(buffer.data() + offset + at);
    if (unit == 0) break;
    // Compared as signed, units from 0x8000 up are negative and so keep their low byte, without
    // the subtraction.
    const auto signed_unit = static_cast<std::int16_t>(unit);
    out.push_back(static_cast<char>(signed_unit > 32 ? unit - 1 : unit));
  }
  return out;
}

void PutAmmoTypeName(MutableByteSpan buffer, std::size_t offset, std::string_view text) {
  if (!InRange(buffer.size(), offset, 2 * kAmmoNameUnits)) return;
  // Writes all 20 units even for a short name, so nothing of an earlier name remains; longer text
  // is cut.
  for (std::size_t i = 0; i < kAmmoNameUnits; ++i) {
    const auto c = i < text.size() ? static_cast<std::uint8_t>(text[i]) : std::uint8_t{0};
    EncodeU16(buffer.data() + offset + 2 * i, c);
  }
}

}  // namespace tarvex::synthetic
