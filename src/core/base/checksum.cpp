// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/base/checksum.h"

#ifdef TARVEX_XXHASH_DISPATCH
// The library's XXH3 picks the widest vector unit of the processor when it runs (twice the
// speed of the portable code on a processor with AVX2); the values are the same.
#define XXH_STATIC_LINKING_ONLY
#include <xxhash.h>
#include <xxh_x86dispatch.h>
#else
// Header-only use: nothing to link, which keeps the Windows cross build as it is.
#define XXH_INLINE_ALL
#include <xxhash.h>
#endif

namespace tarvex {

std::uint64_t Checksum64(ByteSpan data) { return XXH3_64bits(data.data(), data.size()); }

struct ChecksumStream::State {
  XXH3_state_t xxh;
};

ChecksumStream::ChecksumStream() : state_(std::make_unique<State>()) { XXH3_64bits_reset(&state_->xxh); }

ChecksumStream::~ChecksumStream() = default;

void ChecksumStream::Add(ByteSpan piece) { XXH3_64bits_update(&state_->xxh, piece.data(), piece.size()); }

std::uint64_t ChecksumStream::Value() const { return XXH3_64bits_digest(&state_->xxh); }

std::uint64_t LegacyChecksum64(ByteSpan data) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (const std::uint8_t b : data) {
    h ^= b;
    h *= 0x100000001b3ull;
  }
  return h;
}

std::string Hex64(std::uint64_t value) {
  static const char kDigits[] = "0123456789abcdef";
  std::string text(16, '0');
  for (int i = 15; i >= 0; --i, value >>= 4) text[static_cast<std::size_t>(i)] = kDigits[value & 15];
  return text;
}

bool ParseHex64(std::string_view text, std::uint64_t& value) {
  if (text.size() != 16) return false;
  std::uint64_t v = 0;
  for (const char c : text) {
    int d;
    if (c >= '0' && c <= '9') {
      d = c - '0';
    } else if (c >= 'a' && c <= 'f') {
      d = c - 'a' + 10;
    } else {
      return false;
    }
    v = (v << 4) | static_cast<std::uint64_t>(d);
  }
  value = v;
  return true;
}

}  // namespace tarvex
