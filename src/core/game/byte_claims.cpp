#include "core/game/byte_claims.h"

namespace tarvex {

ByteClaims::Bits* ByteClaims::Find(DocBuffer buffer, std::size_t at) const {
  const auto& pages = pages_[static_cast<std::size_t>(buffer)];
  const std::size_t page = at / kPageBytes;
  if (page >= pages.size() || !pages[page]) return nullptr;
  Bits& bits = (*pages[page])[at % kPageBytes];
  return bits.mask != 0 ? &bits : nullptr;
}

ByteClaims::Bits& ByteClaims::Hold(DocBuffer buffer, std::size_t at) {
  auto& pages = pages_[static_cast<std::size_t>(buffer)];
  const std::size_t page = at / kPageBytes;
  if (page >= pages.size()) pages.resize(page + 1);
  if (!pages[page]) pages[page] = std::make_unique<Page>();  // zeroed: nothing claimed
  return (*pages[page])[at % kPageBytes];
}

std::optional<ClaimClash> ByteClaims::Claim(int owner, DocBuffer buffer, std::size_t offset,
                                            ByteSpan value, ByteSpan mask) {
  const auto mask_at = [&](std::size_t i) -> std::uint8_t { return mask.empty() ? 0xFF : mask[i]; };
  // The owner of a claim this one would set differently; -1 for none.
  const auto clashes_with = [&](std::size_t i) -> int {
    const Bits* held = Find(buffer, offset + i);
    if (held == nullptr || held->owner == owner) return -1;
    return ((held->value ^ value[i]) & held->mask & mask_at(i)) != 0 ? held->owner : -1;
  };
  for (std::size_t i = 0; i < value.size(); ++i) {
    const int other = clashes_with(i);
    if (other < 0) continue;
    std::size_t end = i + 1;
    while (end < value.size() && clashes_with(end) == other) ++end;
    return ClaimClash{other, owner, buffer, offset + i, end - i};
  }
  for (std::size_t i = 0; i < value.size(); ++i) {
    const std::uint8_t m = mask_at(i);
    if (m == 0) continue;
    Bits& bits = Hold(buffer, offset + i);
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
