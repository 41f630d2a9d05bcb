// SPDX-License-Identifier: GPL-3.0-or-later
// Texts as the game's files hold them: Windows-1251 bytes, the 16-bit shifted units of
// the description files, and the 16-bit ammunition-type name units of the executable.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/base/bytes.h"

namespace tarvex::synthetic {

// Description records: 351 records of 800 bytes.
inline constexpr int kDescRecordCount = 351;
inline constexpr std::size_t kDescRecordSize = 800;
// Item description record fields (offset, size in bytes).
inline constexpr std::size_t kShortNameOffset = 0, kShortNameSize = 160;
inline constexpr std::size_t kLongNameOffset = 160, kLongNameSize = 160;
inline constexpr std::size_t kDescriptionOffset = 320, kDescriptionSize = 480;
// Shop description record fields.
inline constexpr std::size_t kShopNameOffset = 0, kShopNameSize = 160;
inline constexpr std::size_t kShopDescriptionOffset = 160, kShopDescriptionSize = 640;

// UTF-8 (ASCII and Cyrillic, with Ё/ё and №) to Windows-1251; any other character
// becomes '?'. The generator's Russian texts are written in UTF-8 in the source.
std::string Cp1251FromUtf8(std::string_view utf8);

// Writes `text` (8-bit bytes) as shifted units into the field [offset, offset + size)
// of `buffer`: a blank stays 32, every other byte becomes its value + 1; a 0 unit ends
// the text when it fits, and the rest of the field is zeroed. Text longer than the
// field is cut to whole units. Nothing is written outside the field or the buffer.
void PutShiftedText(MutableByteSpan buffer, std::size_t offset, std::size_t size, std::string_view text);

// The inverse, for tests: units until a 0 unit or the field's end; a unit above 32
// gives its value - 1, any other its low byte.
std::string GetShiftedText(ByteSpan buffer, std::size_t offset, std::size_t size);

// Ammunition-type name entry: 20 units of 16 bits, the character in the low byte,
// high byte 0; 0 units after the name; a 20-character name has no ending unit.
inline constexpr std::size_t kAmmoNameUnits = 20;
void PutAmmoTypeName(MutableByteSpan buffer, std::size_t offset, std::string_view text);

}  // namespace tarvex::synthetic
