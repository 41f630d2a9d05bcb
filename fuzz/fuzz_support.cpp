// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzz_support.h"

#include <cstdio>
#include <cstdlib>

#include "core/gamedata/sti_image.h"

namespace tarvex::fuzz {

namespace {

void AbortOnFailure(const char* target, const char* what) {
  std::fprintf(stderr, "%s: invariant broken: %s\n", target, what);
  std::abort();
}

FailureHandler g_handler = AbortOnFailure;

}  // namespace

// Takes the size from the record's own width and height, without decoding. A record out of range
// or cut off has no size to read, so the answer is true.
bool QuickToDecode(ByteSpan sti, std::uint16_t index, std::uint16_t count) {
  constexpr std::size_t kQuickAreaBytes = 256 * 1024;
  const std::size_t at = kStiTableOffset + kStiRecordSize * index;
  if (index >= count || at + kStiRecordSize > sti.size()) return true;
  const std::size_t height = DecodeU16(sti.data() + at + kStiRecordHeight);
  const std::size_t width = DecodeU16(sti.data() + at + kStiRecordWidth);
  const std::uint64_t area = std::uint64_t{BitmapStride(width)} * height;
  // The area is a 64-bit product, so it cannot wrap. Exactly 262144 bytes still counts as quick;
  // one byte more does not, unless it exceeds kMaxPixelAreaBytes.
  return area <= kQuickAreaBytes || area > kMaxPixelAreaBytes;
}

// Null puts the aborting handler back, so Fail can call g_handler without a test.
void SetFailureHandler(FailureHandler handler) { g_handler = handler ? handler : AbortOnFailure; }
void Fail(const char* target, const char* what) { g_handler(target, what); }

}  // namespace tarvex::fuzz
