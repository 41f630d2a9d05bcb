// SPDX-License-Identifier: GPL-3.0-or-later
#include "mods/hex_bytes.h"

#include <algorithm>

#include "mods/data_error.h"

namespace tarvex::mods {

namespace {

int Nibble(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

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
  Bytes out;
  out.reserve(s.size() / 3 + 1);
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
    out.push_back(static_cast<std::uint8_t>(high << 4 | low));
    i += 2;
  }
  return out;
}

std::size_t HexByteCount(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) { return c != ' '; })) / 2;
}

}  // namespace tarvex::mods
