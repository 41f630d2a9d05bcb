// SPDX-License-Identifier: GPL-3.0-or-later
// A failure to take what a file or a caller gives (a value that does not fit its field, a mod
// file that is not one, ...): the text says what failed, with the file, line or item and field
// it is about. Nothing is changed once one is raised.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace tarvex::mods {

class DataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// At most `max` bytes of a value for a message (cut before a UTF-8 sequence, never inside
// one), with the length of what was left out: a bad value may be megabytes long.
inline std::string ShortPrefix(std::string_view text, std::size_t max = 60) {
  if (text.size() <= max) return std::string(text);
  std::size_t cut = max;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return std::string(text.substr(0, cut)) + "\u2026 (" + std::to_string(text.size()) + " bytes)";
}

}  // namespace tarvex::mods
