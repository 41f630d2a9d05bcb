// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/game/byte_claims.h"

#include <algorithm>
#include <cstring>

namespace tarvex {

// The bytes `at` to `at + n` must stay within one page. A byte with even one claimed bit counts as
// claimed.
bool ByteClaims::Unclaimed(const Page& page, std::size_t at, std::size_t n) {
  static constexpr std::array<std::uint8_t, kPageBytes> kNone{};
  return std::memcmp(page.mask.data() + at, kNone.data(), n) == 0;
}

// Null covers both a page past the end of the vector and one never held; either way nothing there
// is claimed.
ByteClaims::Page* ByteClaims::PageOf(DocBuffer buffer, std::size_t page) const {
  const auto& pages = pages_[static_cast<std::size_t>(buffer)];
  return page < pages.size() ? pages[page].get() : nullptr;
}

// Growing the vector adds only null pointers for the pages between. The pages are separate
// allocations, so references to them survive the resize.
ByteClaims::Page& ByteClaims::HoldPage(DocBuffer buffer, std::size_t page) {
  auto& pages = pages_[static_cast<std::size_t>(buffer)];
  if (page >= pages.size()) pages.resize(page + 1);
  if (!pages[page]) pages[page] = std::make_unique<Page>();  // value-initialised: nothing claimed
  return *pages[page];
}

// Works in two passes: the first only looks for a clash, the second records the claim. A refused
// claim therefore leaves all pages as they were. A non-empty `mask` must be as long as `value`; an
// empty one claims whole bytes.
std::optional<ClaimClash> ByteClaims::Claim(int owner, DocBuffer buffer, std::size_t offset,
                                            ByteSpan value, ByteSpan mask) {
  const auto mask_at = [&](std::size_t i) -> std::uint8_t { return mask.empty() ? 0xFF : mask[i]; };
  // The owner of a claim this one would set differently; -1 for none.
  const auto clashes_with = [&](const Page* page, std::size_t i) -> int {
    if (page == nullptr) return -1;
    const std::size_t at = (offset + i) % kPageBytes;
    const std::uint8_t held = page->mask[at];
    // A byte recorded under the same owner is not a clash, so an owner can replace its own earlier
    // value.
    if (held == 0 || page->owner[at] == owner) return -1;
    // Only bits that differ and are claimed on both sides clash. A held mask of 0x0F and a new
    // mask of 0xF0 share no bit, so two owners can use halves of one byte.
    return ((page->value[at] ^ value[i]) & held & mask_at(i)) != 0 ? page->owner[at] : -1;
  };
  const auto page_at = [&](std::size_t i) { return PageOf(buffer, (offset + i) / kPageBytes); };
  // The bytes `i` to `i + n` that lie in one page (raw ranges run to megabytes).
  const auto run_at = [&](std::size_t i) { return std::min(value.size() - i, kPageBytes - (offset + i) % kPageBytes); };
  for (std::size_t i = 0; i < value.size();) {
    const std::size_t n = run_at(i);
    if (const Page* page = page_at(i); page != nullptr && !Unclaimed(*page, (offset + i) % kPageBytes, n)) {
      for (std::size_t k = i; k < i + n; ++k) {
        const int other = clashes_with(page, k);
        if (other < 0) continue;
        // Stretches the reported range over the following bytes, across page borders too, while
        // they clash with the same owner.
        std::size_t end = k + 1;
        while (end < value.size() && clashes_with(page_at(end), end) == other) ++end;
        return ClaimClash{other, owner, buffer, offset + k, end - k};
      }
    }
    i += n;
  }
  // No clash remains at this point, so writing over a held value changes no bit recorded for
  // another owner.
  for (std::size_t i = 0; i < value.size();) {
    const std::size_t n = run_at(i);
    Page& held = HoldPage(buffer, (offset + i) / kPageBytes);
    if (const std::size_t at = (offset + i) % kPageBytes; mask.empty() && Unclaimed(held, at, n)) {
      // Whole bytes none of which is claimed yet, as raw ranges and texts mostly claim them.
      std::fill_n(held.owner.begin() + static_cast<std::ptrdiff_t>(at), n, owner);
      std::copy_n(value.begin() + static_cast<std::ptrdiff_t>(i), n, held.value.begin() + static_cast<std::ptrdiff_t>(at));
      std::fill_n(held.mask.begin() + static_cast<std::ptrdiff_t>(at), n, std::uint8_t{0xFF});
      i += n;
      continue;
    }
    if (mask.empty()) {  // whole bytes, as raw ranges and texts claim them
      for (std::size_t k = i, at = (offset + i) % kPageBytes; k < i + n; ++k, ++at) {
        // The owner is recorded with the first claim on a byte; later claims that agree do not
        // replace it.
        if (held.mask[at] == 0) held.owner[at] = owner;
        held.value[at] = value[k];
        held.mask[at] = 0xFF;
      }
      i += n;
      continue;
    }
    for (std::size_t k = i; k < i + n; ++k) {
      const std::uint8_t m = mask_at(k);
      // A byte with no claimed bits must not receive an owner.
      if (m == 0) continue;
      const std::size_t at = (offset + k) % kPageBytes;
      if (held.mask[at] == 0) held.owner[at] = owner;
      // Merges bit by bit: a held 0x05 with value 0xA0 and mask 0xF0 gives 0xA5, and the held mask
      // grows by the same bits.
      held.value[at] = static_cast<std::uint8_t>((held.value[at] & ~m) | (value[k] & m));
      held.mask[at] |= m;
    }
    i += n;
  }
  return std::nullopt;
}

// Leaves the claims untouched, so it can be repeated with the same result. No buffer grows: claims
// past a buffer's end are skipped.
void ByteClaims::ApplyTo(GameDocument& doc) const {
  for (DocBuffer b : kDocBuffers) {
    const auto& pages = pages_[static_cast<std::size_t>(b)];
    if (pages.empty()) continue;
    // The buffers of bytes take the claims where they are; the matrix through its bytes.
    Bytes matrix;
    Bytes& bytes = b == DocBuffer::kExe        ? doc.ExeImage
                   : b == DocBuffer::kItemDesc ? doc.ItemDescBuffer
                   : b == DocBuffer::kShopDesc ? doc.ShopDescBuffer
                                               : matrix;
    // Must come before the loop, whose bounds depend on bytes.size().
    if (b == DocBuffer::kFitMatrix) MatrixBytes(doc.AttachMatrix, matrix);
    for (std::size_t p = 0; p < pages.size() && p * kPageBytes < bytes.size(); ++p) {
      if (!pages[p]) continue;
      const Page& page = *pages[p];
      const std::size_t first = p * kPageBytes, n = std::min(kPageBytes, bytes.size() - first);
      std::uint8_t* to = bytes.data() + first;
      // Eight bytes at a time: the claimed bits of a word over the buffer's.
      std::size_t i = 0;
      for (; i + 8 <= n; i += 8) {
        std::uint64_t was, value, mask;
        // memcpy avoids any alignment demand, and byte order plays no part because all three words
        // are loaded alike and combined bitwise.
        std::memcpy(&was, to + i, 8);
        std::memcpy(&value, page.value.data() + i, 8);
        std::memcpy(&mask, page.mask.data() + i, 8);
        was = (was & ~mask) | (value & mask);
        std::memcpy(to + i, &was, 8);
      }
      // Handles the tail when the buffer ends inside a page: with n = 13 the words cover bytes
      // 0..7 and this loop 8..12.
      for (; i < n; ++i)
        to[i] = static_cast<std::uint8_t>((to[i] & ~page.mask[i]) | (page.value[i] & page.mask[i]));
    }
    // The matrix was changed in a local copy, so it has to be written back to the document.
    if (b == DocBuffer::kFitMatrix) WriteBufferBytes(doc, b, 0, matrix);
  }
}

}  // namespace tarvex
