#include "core/game/byte_claims.h"

#include <algorithm>

namespace tarvex {

std::optional<ClaimClash> ByteClaims::Claim(int owner, DocBuffer buffer, std::size_t offset,
                                            ByteSpan value, ByteSpan mask) {
  auto& held = bytes_[static_cast<std::size_t>(buffer)];
  const auto mask_at = [&](std::size_t i) -> std::uint8_t { return mask.empty() ? 0xFF : mask[i]; };
  // The bytes of another owner this claim would set differently.
  const auto clashes_with = [&](std::size_t i) -> int {
    const auto it = held.find(offset + i);
    if (it == held.end() || it->second.owner == owner) return -1;
    const std::uint8_t both = it->second.mask & mask_at(i);
    return ((it->second.value ^ value[i]) & both) != 0 ? it->second.owner : -1;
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
    auto [it, added] = held.try_emplace(offset + i, Bits{value[i], m, owner});
    if (!added) {
      it->second.value = static_cast<std::uint8_t>((it->second.value & ~m) | (value[i] & m));
      it->second.mask |= m;
    }
  }
  return std::nullopt;
}

bool ByteClaims::Empty() const {
  return std::all_of(std::begin(bytes_), std::end(bytes_), [](const auto& m) { return m.empty(); });
}

void ByteClaims::ApplyTo(GameDocument& doc) const {
  for (DocBuffer b : kDocBuffers) {
    const auto& held = bytes_[static_cast<std::size_t>(b)];
    if (held.empty()) continue;
    Bytes scratch;
    const ByteSpan now = BufferBytes(doc, b, scratch);
    Bytes bytes(now.begin(), now.end());
    for (const auto& [at, bits] : held) {
      if (at >= bytes.size()) continue;
      bytes[at] = static_cast<std::uint8_t>((bytes[at] & ~bits.mask) | (bits.value & bits.mask));
    }
    WriteBufferBytes(doc, b, 0, bytes);
  }
}

}  // namespace tarvex
