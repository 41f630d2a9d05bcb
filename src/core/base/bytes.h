// SPDX-License-Identifier: GPL-3.0-or-later
// Little-endian helpers over bounded byte spans. Every game file is little-endian;
// values are always assembled by shifts, never by casting structs over file bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tarvex {

using Bytes = std::vector<std::uint8_t>;
using ByteSpan = std::span<const std::uint8_t>;
using MutableByteSpan = std::span<std::uint8_t>;

// True when [offset, offset + length) lies inside a buffer of `size` bytes.
// Written so that no addition can overflow.
constexpr bool InRange(std::size_t size, std::size_t offset, std::size_t length) {
  return offset <= size && length <= size - offset;
}

constexpr std::uint16_t DecodeU16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

constexpr std::uint32_t DecodeU32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

constexpr void EncodeU16(std::uint8_t* p, std::uint16_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}

constexpr void EncodeU32(std::uint8_t* p, std::uint32_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
  p[2] = static_cast<std::uint8_t>(v >> 16);
  p[3] = static_cast<std::uint8_t>(v >> 24);
}

// Bounds-checked forms: return false (and leave `out` alone) when out of range.
inline bool ReadU16At(ByteSpan data, std::size_t offset, std::uint16_t& out) {
  if (!InRange(data.size(), offset, 2)) return false;
  out = DecodeU16(data.data() + offset);
  return true;
}

inline bool ReadU32At(ByteSpan data, std::size_t offset, std::uint32_t& out) {
  if (!InRange(data.size(), offset, 4)) return false;
  out = DecodeU32(data.data() + offset);
  return true;
}

}  // namespace tarvex
