// SPDX-License-Identifier: GPL-3.0-or-later
// The number conversion of every edit box: signed decimal text to a 32-bit integer.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tarvex {

// Text -> signed 32-bit decimal with an optional sign, as the edit boxes convert; nullopt for
// anything else (empty text, lone sign, blanks, other characters, overflow).
std::optional<std::int32_t> ParseInt32(std::string_view text);

}  // namespace tarvex
