// SPDX-License-Identifier: GPL-3.0-or-later
// Texts of the description files. Each file is 351 records of 800 bytes, one per item; each
// field of a record holds 16-bit little-endian units ended by a 0 unit. A blank is stored as
// 32 and every other character of the 8-bit text as its byte value plus one. A field that its
// text fills completely has no ending unit, and readers then run on into the next bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/base/bytes.h"

namespace tarvex {

inline constexpr std::size_t kDescRecordSize = 800;
inline constexpr int kDescRecordCount = 351;

// kList: short names and item descriptions. kPlain: long names, shop names and shop
// descriptions. They differ only in units 1..31 and 32768 and above, which both rules read
// as the unit's low byte: a control character typed into a short name is stored unchanged
// and so reads back as itself, and one record reads the same in every control.
enum class ShiftedReadRule { kList, kPlain };

enum class ShiftedField { kShortName, kLongName, kDescription, kShopName, kShopDescription };

std::size_t FieldOffset(ShiftedField f);  // 0, 160, 320, 0, 160 within an 800-byte record
std::size_t FieldSize(ShiftedField f);    // 160, 160, 480, 160, 640

// Decodes units from `offset` until a 0 unit; runs on past the field, but never past the end
// of `buffer` (a final odd byte is not a unit).
std::string ReadShiftedText(ByteSpan buffer, std::size_t offset, ShiftedReadRule rule);

// Encodes `text` (8-bit characters) into the field of record `record` (0..350), then writes
// zero bytes up to byte 150 of a name field or 470 of a description field. Bytes beyond those
// are written only by a description long enough to reach them, and only up to its ending 0
// unit. A text is cut so that it and its ending 0 unit stay inside the field: names at 74
// characters (bytes 150..159 are never written), item descriptions at 239 and shop
// descriptions at 319. Nothing is written for a record out of range or a field that does not
// lie wholly inside `buffer`.
void WriteShiftedText(MutableByteSpan buffer, int record, ShiftedField field,
                      std::string_view text);

}  // namespace tarvex
