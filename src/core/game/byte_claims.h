// SPDX-License-Identifier: GPL-3.0-or-later
// Writes to the open game asked for by several sources (the cells of an import, the entries
// of mod files), gathered and checked against each other before any is made. A claim sets
// some bits of some bytes of one buffer; two claims of different owners that set the same
// bits to different values clash. Claims that agree may overlap: they are one write.
#pragma once

#include <cstddef>
#include <cstdint>
#include <array>
#include <memory>
#include <optional>
#include <vector>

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
  // Stores every claimed bit into the document's buffers; bytes outside a buffer are skipped.
  void ApplyTo(GameDocument& doc) const;

 private:
  // Claims are held in pages of the buffer made as they are first claimed: a mod of every
  // field claims hundreds of thousands of bytes, looked up one by one, and a mod of raw
  // ranges megabytes, laid over the buffer as whole pages.
  static constexpr std::size_t kPageBytes = 4096;
  struct Page {
    std::array<std::uint8_t, kPageBytes> value, mask;  // mask 0: not claimed
    std::array<int, kPageBytes> owner;
  };
  Page* PageOf(DocBuffer buffer, std::size_t page) const;  // null: nothing claimed in it
  // Whether none of the `n` bytes from `at` of the page is claimed.
  static bool Unclaimed(const Page& page, std::size_t at, std::size_t n);
  Page& HoldPage(DocBuffer buffer, std::size_t page);

  std::vector<std::unique_ptr<Page>> pages_[kDocBufferCount];
};

}  // namespace tarvex
