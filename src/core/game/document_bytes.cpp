// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/game/document_bytes.h"

#include <algorithm>

#include <algorithm>
#include <cstring>

namespace tarvex {

namespace {

constexpr std::size_t kBlock = 256;  // equal blocks are skipped with one memcmp each
constexpr std::size_t kJoinGap = 8;  // differing bytes closer than this make one range

// The stored buffer to write into. The matrix has no stored bytes, so a caller deals with
// kFitMatrix first; passed here, it would get the executable image.
Bytes& Own(GameDocument& doc, DocBuffer which) {
  switch (which) {
    case DocBuffer::kItemDesc: return doc.ItemDescBuffer;
    case DocBuffer::kShopDesc: return doc.ShopDescBuffer;
    case DocBuffer::kExe:
    case DocBuffer::kFitMatrix: break;
  }
  return doc.ExeImage;
}

}  // namespace

void MatrixBytes(const DeviceFitMatrix& m, Bytes& out) {
  out.resize(std::size_t{kFitDeviceCount} * kFitWeaponColumns * 4);
  std::uint8_t* p = out.data();
  // Row by row, each weapon column in turn, the same order that FitEntryOffset computes.
  for (int row = 0; row < kFitDeviceCount; ++row) {
    for (int w = 0; w < kFitWeaponColumns; ++w, p += 4) EncodeU32(p, m.At(row, w));
  }
}

// The span borrows the document's own buffer, or `scratch` for the matrix, and holds only until
// that one is resized or destroyed.
ByteSpan BufferBytes(const GameDocument& doc, DocBuffer which, Bytes& scratch) {
  switch (which) {
    case DocBuffer::kExe: return doc.ExeImage;
    case DocBuffer::kItemDesc: return doc.ItemDescBuffer;
    case DocBuffer::kShopDesc: return doc.ShopDescBuffer;
    case DocBuffer::kFitMatrix: MatrixBytes(doc.AttachMatrix, scratch); return scratch;
  }
  return {};
}

DocumentBytes SnapshotOf(const GameDocument& doc) {
  DocumentBytes snap;
  SnapshotInto(doc, snap);
  return snap;
}

void SnapshotInto(const GameDocument& doc, DocumentBytes& out) {
  out.pictures = doc.PendingPictures;
  for (DocBuffer b : kDocBuffers) {
    // The matrix is encoded straight into its place in `out`, which spares a copy through scratch.
    if (b == DocBuffer::kFitMatrix) {
      MatrixBytes(doc.AttachMatrix, out[b]);
      continue;
    }
    Bytes scratch;
    const ByteSpan bytes = BufferBytes(doc, b, scratch);
    out[b].assign(bytes.begin(), bytes.end());
  }
}

bool SameBytes(const DocumentBytes& bytes, const GameDocument& doc) {
  Bytes scratch;
  for (DocBuffer b : kDocBuffers) {
    const ByteSpan now = BufferBytes(doc, b, scratch);
    // Given both ends of each side, std::equal also answers false for different lengths. Pending
    // pictures take no part in the comparison.
    if (!std::equal(now.begin(), now.end(), bytes[b].begin(), bytes[b].end())) return false;
  }
  return true;
}

void WriteBufferBytes(GameDocument& doc, DocBuffer which, std::size_t offset, ByteSpan bytes) {
  if (which != DocBuffer::kFitMatrix) {
    Bytes& target = Own(doc, which);
    // A write that does not fit is dropped whole, not cut to the part that would.
    if (!InRange(target.size(), offset, bytes.size())) return;
    std::copy(bytes.begin(), bytes.end(), target.begin() + static_cast<std::ptrdiff_t>(offset));
    return;
  }
  // Whole entries are rebuilt from the matrix's bytes with the new ones laid over them.
  Bytes all;
  MatrixBytes(doc.AttachMatrix, all);
  // The empty case must leave here: at offset 0 the loop's last entry, offset + size - 1, would
  // wrap round to a huge number.
  if (!InRange(all.size(), offset, bytes.size()) || bytes.empty()) return;
  std::copy(bytes.begin(), bytes.end(), all.begin() + static_cast<std::ptrdiff_t>(offset));
  // Each entry touched, even partly, is set again. Two bytes at offset 7 cover bytes 7 and 8, so
  // entries 1 and 2 are set.
  for (std::size_t e = offset / 4; e <= (offset + bytes.size() - 1) / 4; ++e) {
    doc.AttachMatrix.Set(static_cast<int>(e / kFitWeaponColumns),
                         static_cast<int>(e % kFitWeaponColumns), DecodeU32(&all[e * 4]));
  }
}

namespace {
// Offsets are within one item's record; the parts fill its 800 bytes in each buffer (160 + 160 +
// 480 and 160 + 640).
constexpr BufferRange kItemTexts[] = {
    {DocBuffer::kItemDesc, 0, 160},   {DocBuffer::kItemDesc, 160, 160},
    {DocBuffer::kItemDesc, 320, 480}, {DocBuffer::kShopDesc, 0, 160},
    {DocBuffer::kShopDesc, 160, 640},
};
}  // namespace

// Neither argument is checked. Item 2, part 2 gives offset 2 * 800 + 320 = 1920 and size 480.
BufferRange ItemTextBytes(int item, int part) {
  const BufferRange& f = kItemTexts[part];
  return {f.buffer, static_cast<std::size_t>(item) * kDescRecordSize + f.offset, f.size};
}

// Row 1, weapon 3 gives (1024 + 3) * 4 = 4108.
std::size_t FitEntryOffset(int row, int weapon) {
  return (static_cast<std::size_t>(row) * kFitWeaponColumns + static_cast<std::size_t>(weapon)) * 4;
}

void DiffBytes(ByteSpan before, ByteSpan now, std::vector<ByteRange>& out) {
  const std::size_t n = std::min(before.size(), now.size());
  const std::uint8_t* a = before.data();
  const std::uint8_t* b = now.data();
  std::size_t i = 0;
  while (i < n) {
    const std::size_t block = std::min(kBlock, n - i);
    if (std::memcmp(a + i, b + i, block) == 0) {
      i += block;
      continue;
    }
    while (a[i] == b[i]) ++i;  // the block holds a difference at or after i
    const std::size_t start = i;
    std::size_t end = i + 1;
    // `end` is one past the last difference found. After a difference at 10 it is 11, so one at 18
    // (gap 7) joins into {10, 9}, while one at 19 (gap 8) starts a range of its own. The scan may
    // run on past the block.
    for (std::size_t j = i + 1; j < n && j - end < kJoinGap; ++j) {
      if (a[j] != b[j]) end = j + 1;
    }
    out.push_back({start, end - start});
    i = end;
  }
  if (before.size() != now.size()) {
    const std::size_t longer = std::max(before.size(), now.size());
    // The tail that only the longer buffer has counts as different. With sizes 100 and 120, a last
    // range ending at 92 or later is stretched to 120; otherwise {100, 20} is added.
    if (!out.empty() && out.back().offset + out.back().size + kJoinGap >= n) {
      out.back().size = longer - out.back().offset;
    } else {
      out.push_back({n, longer - n});
    }
  }
}

}  // namespace tarvex
