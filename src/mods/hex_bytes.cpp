// SPDX-License-Identifier: GPL-3.0-or-later
#include "mods/hex_bytes.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "mods/data_error.h"

namespace tarvex::mods {

namespace {

// The value of each character as a hexadecimal digit; -1 for any other.
constexpr std::array<std::int8_t, 256> kNibbles = [] {
  std::array<std::int8_t, 256> t{};
  t.fill(-1);
  for (int c = 0; c < 10; ++c) t[static_cast<std::size_t>('0' + c)] = static_cast<std::int8_t>(c);
  for (int c = 0; c < 6; ++c) {
    t[static_cast<std::size_t>('a' + c)] = static_cast<std::int8_t>(10 + c);
    t[static_cast<std::size_t>('A' + c)] = static_cast<std::int8_t>(10 + c);
  }
  return t;
}();

int Nibble(char c) { return kNibbles[static_cast<unsigned char>(c)]; }

// The byte of every two characters taken as one little-endian 16-bit number; -1 where either
// is no hexadecimal digit. Raw ranges of the executable run to megabytes of pairs.
const std::array<std::int16_t, 65536> kPairValues = [] {
  std::array<std::int16_t, 65536> t{};
  for (std::size_t k = 0; k < t.size(); ++k) {
    const int high = Nibble(static_cast<char>(k & 0xFF)), low = Nibble(static_cast<char>(k >> 8));
    t[k] = static_cast<std::int16_t>(high < 0 || low < 0 ? -1 : high << 4 | low);
  }
  return t;
}();

}  // namespace

std::string HexText(ByteSpan bytes) {
  // The two digits of every byte value (raw ranges of the executable run to megabytes).
  static constexpr std::array<std::array<char, 2>, 256> kPairs = [] {
    constexpr char kDigits[] = "0123456789ABCDEF";
    std::array<std::array<char, 2>, 256> t{};
    for (std::size_t b = 0; b < 256; ++b) t[b] = {kDigits[b >> 4], kDigits[b & 0x0F]};
    return t;
  }();
  std::string out(bytes.empty() ? 0 : bytes.size() * 3 - 1, ' ');
  char* to = out.data();
  for (const std::uint8_t b : bytes) {
    std::memcpy(to, kPairs[b].data(), 2);
    to += 3;
  }
  return out;
}

Bytes HexBytes(const Json& value) {
  if (!value.is_string()) throw DataError("bytes are given as hexadecimal text (\"0A FF\")");
  const std::string& s = value.get_ref<const std::string&>();
  // At most one byte for every two characters; the vector is cut to the bytes found.
  Bytes out(s.size() / 2);
  std::size_t n = 0, i = 0;
  // Pairs each followed by one blank, as written, taken three characters at a time; the
  // loop below reads whatever else (blanks anywhere, the last pair) and tells faults.
  const char* text = s.data();
  std::uint8_t* to = out.data();
  for (const std::size_t size = s.size(); i + 2 < size && text[i + 2] == ' '; i += 3) {
    const std::uint16_t pair = static_cast<std::uint16_t>(static_cast<unsigned char>(text[i]) |
                                                          static_cast<unsigned char>(text[i + 1]) << 8);
    const int byte = kPairValues[pair];
    if (byte < 0) break;
    to[n++] = static_cast<std::uint8_t>(byte);
  }
  while (i < s.size()) {
    if (s[i] == ' ') {
      ++i;
      continue;
    }
    const int high = Nibble(s[i]), low = i + 1 < s.size() ? Nibble(s[i + 1]) : -1;
    if (high < 0 || low < 0) {
      throw DataError("bytes are given as hexadecimal text (\"0A FF\"), not " +
                      ShortPrefix(value.dump(-1, ' ', false, Json::error_handler_t::replace)));
    }
    out[n++] = static_cast<std::uint8_t>(high << 4 | low);
    i += 2;
  }
  out.resize(n);
  return out;
}

std::size_t HexByteCount(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) { return c != ' '; })) / 2;
}

}  // namespace tarvex::mods
