// Writes to the open game asked for by several sources (the cells of an import, the entries
// of mod files), gathered and checked against each other before any is made. A claim sets
// some bits of some bytes of one buffer; two claims of different owners that set the same
// bits to different values clash. Claims that agree may overlap: they are one write.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>

#include "core/game/document_bytes.h"

namespace tarvex {

struct ClaimClash {
  int earlier_owner, owner;  // the claim already held and the one refused
  DocBuffer buffer;
  std::size_t offset, size;  // the first run of bytes the two set differently
};

class ByteClaims {
 public:
  // Claims `value` for the bytes at `offset` of `buffer`, the bits of `mask` only (empty:
  // every bit). A clash with an earlier claim of another owner is answered and the claim
  // is not recorded.
  std::optional<ClaimClash> Claim(int owner, DocBuffer buffer, std::size_t offset, ByteSpan value,
                                  ByteSpan mask = {});
  bool Empty() const;
  // Stores every claimed bit into the document's buffers; bytes outside a buffer are skipped.
  void ApplyTo(GameDocument& doc) const;

 private:
  struct Bits {
    std::uint8_t value, mask;
    int owner;
  };
  std::unordered_map<std::size_t, Bits> bytes_[kDocBufferCount];
};

}  // namespace tarvex
