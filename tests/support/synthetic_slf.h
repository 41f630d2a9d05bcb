// SPDX-License-Identifier: GPL-3.0-or-later
// Writer of the game's .slf archives: a header whose only field in use is the entry
// count at offset 512, the entries' bytes, and at the end of the file a table of
// 280-byte records read from the back (entry 0 is the file's last record).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/base/bytes.h"

namespace tarvex {
namespace synthetic {

inline constexpr std::size_t kSlfCountOffset = 512;
inline constexpr std::size_t kSlfDataStart = 528;     // count, then 12 reserved bytes
inline constexpr std::size_t kSlfRecordSize = 280;
inline constexpr std::size_t kSlfNameSize = 256;       // zero-ended, or all 256 bytes
inline constexpr std::size_t kSlfRecordOffsetField = 256;
inline constexpr std::size_t kSlfRecordLengthField = 260;

}  // namespace synthetic

// Entry k of `entries` becomes archive entry k: its record is the k-th from the end
// of the file. Data is stored in the same order from kSlfDataStart on. Names longer
// than 256 bytes are cut to 256 (then the field holds no zero byte).
Bytes MakeSlfArchiveBytes(const std::vector<std::pair<std::string, Bytes>>& entries);

}  // namespace tarvex
