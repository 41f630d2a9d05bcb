// SPDX-License-Identifier: GPL-3.0-or-later
#include "mods/hex_bytes.h"

#include <algorithm>
#include <array>
#include <cstdint>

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

}  // namespace

std::string HexText(ByteSpan bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out(bytes.empty() ? 0 : bytes.size() * 3 - 1, ' ');
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    out[3 * i] = kDigits[bytes[i] >> 4];
    out[3 * i + 1] = kDigits[bytes[i] & 0x0F];
  }
  return out;
}

Bytes HexBytes(const Json& value) {
  if (!value.is_string()) throw DataError("bytes are given as hexadecimal text (\"0A FF\")");
  const std::string& s = value.get_ref<const std::string&>();
  // At most one byte for every two characters; the vector is cut to the bytes found.
  Bytes out(s.size() / 2);
  std::size_t n = 0;
  for (std::size_t i = 0; i < s.size();) {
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
