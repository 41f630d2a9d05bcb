// A 64-bit checksum of file contents (FNV-1a), to tell whether a file still holds the bytes it
// was written or read with. Not a defence against someone crafting a collision: it guards
// against torn writes and against another program's edits.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/base/bytes.h"

namespace tarvex {

inline constexpr std::uint64_t kChecksumStart = 0xcbf29ce484222325ull;

// The checksum of `data`; a content read in pieces passes each piece the checksum so far.
std::uint64_t Checksum64(ByteSpan data, std::uint64_t so_far = kChecksumStart);

// Sixteen lower-case hexadecimal digits, and back (false for any other text).
std::string Hex64(std::uint64_t value);
bool ParseHex64(std::string_view text, std::uint64_t& value);

}  // namespace tarvex
