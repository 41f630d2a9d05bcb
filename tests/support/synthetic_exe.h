// SPDX-License-Identifier: GPL-3.0-or-later
// The synthetic game executable: a build's exact size and signature, code-like filler,
// and every item, relation and name table filled with plausible values at the build's
// offsets.
#pragma once

#include <cstdint>
#include <vector>

#include "core/base/bytes.h"
#include "core/exe/build_table.h"

namespace tarvex {
namespace synthetic {

// Where a table may be written: from its start to its natural end (its entries or
// records), but never past the start of the next table of the build (whichever
// comes first in the file) nor past the end of the file. Some builds place a table
// before the natural end of the previous one (see OverlappingTables); the bytes they
// share belong to the later table.
struct TableSpan {
  std::size_t start = 0;
  std::size_t end = 0;  // exclusive
};
TableSpan WritableSpan(int build, std::size_t start, std::size_t natural_end);

// Tables of a build that reach into the next one by their natural size, for reports.
struct TableOverlap {
  const char* table;
  const char* next_table;
  std::size_t bytes;
};
std::vector<TableOverlap> OverlappingTables(int build);

inline constexpr int kSyntheticSoundCount = 291;
inline constexpr std::size_t kSoundNameSize = 255;
inline constexpr int kSyntheticBurstSoundCount = 17;
inline constexpr std::size_t kBurstSoundNameSize = 30;

}  // namespace synthetic

// Exactly the build's file size with the build's signature at offset 128; an empty
// image for a build outside BuildTable.
Bytes MakeSyntheticExecutable(int build, std::uint32_t seed);

}  // namespace tarvex
