// SPDX-License-Identifier: GPL-3.0-or-later
// A 64-bit checksum of file contents (XXH3), to tell whether a file still holds the bytes it was
// written or read with. Not a defence against someone crafting a collision: it guards against
// torn writes and against another program's edits.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/base/bytes.h"

namespace tarvex {

std::uint64_t Checksum64(ByteSpan data);

// The same checksum of a content that comes in pieces.
class ChecksumStream {
 public:
  ChecksumStream();
  ~ChecksumStream();
  ChecksumStream(const ChecksumStream&) = delete;
  ChecksumStream& operator=(const ChecksumStream&) = delete;
  void Add(ByteSpan piece);
  std::uint64_t Value() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// The checksum (FNV-1a) of the commit records that earlier versions wrote, still read back.
std::uint64_t LegacyChecksum64(ByteSpan data);

// Sixteen lower-case hexadecimal digits, and back (false for any other text).
std::string Hex64(std::uint64_t value);
bool ParseHex64(std::string_view text, std::uint64_t& value);

}  // namespace tarvex
