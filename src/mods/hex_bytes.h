// SPDX-License-Identifier: GPL-3.0-or-later
// Bytes as mod files carry them: hexadecimal pairs separated by blanks ("0A FF 3C").
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/base/bytes.h"
#include "mods/game_tables.h"

namespace tarvex::mods {

// "0A FF": upper-case pairs, one blank between them.
std::string HexText(ByteSpan bytes);
// Throws DataError for a value that is not text of hexadecimal pairs (blanks anywhere between).
Bytes HexBytes(const Json& value);
// The number of bytes the text of HexText gives (pairs of characters that are not blanks).
std::size_t HexByteCount(std::string_view text);

}  // namespace tarvex::mods
