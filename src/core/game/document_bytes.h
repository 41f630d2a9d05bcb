// SPDX-License-Identifier: GPL-3.0-or-later
// The open game's editable bytes seen as four buffers: the executable image, the two
// description buffers and the device-fit matrix (as its entries stored little-endian, which
// is how the fit table holds them). The edit history and the list of changes compare these.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "core/base/bytes.h"
#include "core/game/document.h"

namespace tarvex {

enum class DocBuffer : std::uint8_t { kExe, kItemDesc, kShopDesc, kFitMatrix };
inline constexpr int kDocBufferCount = 4;
inline constexpr std::array<DocBuffer, kDocBufferCount> kDocBuffers = {
    DocBuffer::kExe, DocBuffer::kItemDesc, DocBuffer::kShopDesc, DocBuffer::kFitMatrix};

// A copy of the four buffers (as last recorded, or as last opened or saved), with the picture
// files pending then (GameDocument::PendingPictures).
struct DocumentBytes {
  std::array<Bytes, kDocBufferCount> buffers;
  std::map<std::string, Bytes> pictures;
  const Bytes& operator[](DocBuffer b) const { return buffers[static_cast<std::size_t>(b)]; }
  Bytes& operator[](DocBuffer b) { return buffers[static_cast<std::size_t>(b)]; }
};

// The matrix's 8 x 1024 entries as 32 KiB of little-endian bytes, into `out` (resized).
void MatrixBytes(const DeviceFitMatrix& m, Bytes& out);
// The document's bytes of one buffer; the matrix goes through `scratch`.
ByteSpan BufferBytes(const GameDocument& doc, DocBuffer which, Bytes& scratch);
DocumentBytes SnapshotOf(const GameDocument& doc);
// The same into `out`, whose buffers keep their memory when it is large enough.
void SnapshotInto(const GameDocument& doc, DocumentBytes& out);
// Whether the document's four buffers hold exactly `bytes` (every edit since they were taken
// undone).
bool SameBytes(const DocumentBytes& bytes, const GameDocument& doc);
// Puts `bytes` at `offset` of the document's buffer; nothing outside the buffer is written.
void WriteBufferBytes(GameDocument& doc, DocBuffer which, std::size_t offset, ByteSpan bytes);

// Where the bytes of one of an item's texts lie: part 0 short name, 1 long name,
// 2 description, 3 shop name, 4 shop description.
struct BufferRange {
  DocBuffer buffer;
  std::size_t offset, size;
};
BufferRange ItemTextBytes(int item, int part);
// The matrix entry of a device-fit pair (FitDevices row, weapon) in the kFitMatrix buffer.
std::size_t FitEntryOffset(int row, int weapon);

// A stretch of bytes that differs between two versions of a buffer.
struct ByteRange {
  std::size_t offset, size;
};
// The differing stretches of `before` and `now`, in order; stretches closer than a few
// bytes are joined. Buffers of different sizes differ over the whole longer one.
void DiffBytes(ByteSpan before, ByteSpan now, std::vector<ByteRange>& out);

}  // namespace tarvex
