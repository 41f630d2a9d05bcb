// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/game/byte_claims.h"

namespace tarvex {

ByteClaims::Page* ByteClaims::PageOf(DocBuffer buffer, std::size_t page) const {
  const auto& pages = pages_[static_cast<std::size_t>(buffer)];
  return page < pages.size() ? pages[page].get() : nullptr;
}

ByteClaims::Page& ByteClaims::HoldPage(DocBuffer buffer, std::size_t page) {
  auto& pages = pages_[static_cast<std::size_t>(buffer)];
  if (page >= pages.size()) pages.resize(page + 1);
  if (!pages[page]) pages[page] = std::make_unique<Page>();  // zeroed: nothing claimed
  return *pages[page];
}

std::optional<ClaimClash> ByteClaims::Claim(int owner, DocBuffer buffer, std::size_t offset,
                                            ByteSpan value, ByteSpan mask) {
  const auto mask_at = [&](std::size_t i) -> std::uint8_t { return mask.empty() ? 0xFF : mask[i]; };
  // The owner of a claim this one would set differently; -1 for none.
  const auto clashes_with = [&](const Page* page, std::size_t i) -> int {
    if (page == nullptr) return -1;
    const Bits& held = (*page)[(offset + i) % kPageBytes];
    if (held.mask == 0 || held.owner == owner) return -1;
    return ((held.value ^ value[i]) & held.mask & mask_at(i)) != 0 ? held.owner : -1;
  };
  // Byte by byte, the page looked up once for each run of bytes in it.
  const auto page_at = [&](std::size_t i) { return PageOf(buffer, (offset + i) / kPageBytes); };
  const Page* page = nullptr;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (i == 0 || (offset + i) % kPageBytes == 0) page = page_at(i);
    const int other = clashes_with(page, i);
    if (other < 0) continue;
    std::size_t end = i + 1;
    while (end < value.size() && clashes_with(page_at(end), end) == other) ++end;
    return ClaimClash{other, owner, buffer, offset + i, end - i};
  }
  Page* held = nullptr;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (i == 0 || (offset + i) % kPageBytes == 0) held = &HoldPage(buffer, (offset + i) / kPageBytes);
    const std::uint8_t m = mask_at(i);
    if (m == 0) continue;
    Bits& bits = (*held)[(offset + i) % kPageBytes];
    if (bits.mask == 0) bits.owner = owner;
    bits.value = static_cast<std::uint8_t>((bits.value & ~m) | (value[i] & m));
    bits.mask |= m;
  }
  return std::nullopt;
}

void ByteClaims::ApplyTo(GameDocument& doc) const {
  for (DocBuffer b : kDocBuffers) {
    const auto& pages = pages_[static_cast<std::size_t>(b)];
    if (pages.empty()) continue;
    Bytes scratch;
    const ByteSpan now = BufferBytes(doc, b, scratch);
    Bytes bytes(now.begin(), now.end());
    for (std::size_t p = 0; p < pages.size(); ++p) {
      if (!pages[p]) continue;
      for (std::size_t i = 0; i < kPageBytes; ++i) {
        const Bits& bits = (*pages[p])[i];
        const std::size_t at = p * kPageBytes + i;
        if (bits.mask == 0 || at >= bytes.size()) continue;
        bytes[at] = static_cast<std::uint8_t>((bytes[at] & ~bits.mask) | (bits.value & bits.mask));
      }
    }
    WriteBufferBytes(doc, b, 0, bytes);
  }
}

}  // namespace tarvex
