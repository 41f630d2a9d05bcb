// SPDX-License-Identifier: GPL-3.0-or-later
// Encoder of the game's .sti pictures, the counterpart of the decoder (sti_image.h): an
// indexed picture compressed row by row, written as a file of one sub-image or put in place
// of one sub-image of an existing file. What it writes decodes to exactly its indices.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/base/bytes.h"
#include "core/base/status.h"
#include "core/gamedata/indexed_picture.h"
#include "core/gamedata/sti_image.h"

namespace tarvex {

// Header fields the decoder does not read but the game's files fill for the whole picture.
inline constexpr std::size_t kStiHeaderSize = 64;
inline constexpr std::size_t kStiPixelCountOffset = 4;  // u32: width * height
inline constexpr std::size_t kStiStoredSizeOffset = 8;  // u32: bytes of compressed data
inline constexpr std::size_t kStiHeightOffset = 20;     // u16
inline constexpr std::size_t kStiWidthOffset = 22;      // u16
// The longest run one control byte holds, of opaque and of transparent pixels alike.
inline constexpr int kStiMaxRun = 0x7F;

// Every row whole, runs split at kStiMaxRun, each row ended by a zero byte: every pixel of
// the picture is covered by the data. Index 0 is written as transparent runs.
Bytes CompressRows(const IndexedPicture& picture);

// The file's palette as stored; zeros for entries the file is too short to hold.
FilePalette FilePaletteOf(ByteSpan sti);

// A file of one sub-image. The header bytes the decoder does not read, and the sub-image
// record's unread bytes, are taken from `model`, one of the game's own 8-bit picture files
// (an empty or unusable model leaves them zero); the count, the palette, the record and the
// fields above are set. Fails (kInvalidArgument) for a picture without pixels, a side over
// 65535 or pixels that do not match the size.
Result<Bytes> EncodeSingleImageFile(ByteSpan model, const FilePalette& palette,
                                    const IndexedPicture& picture);

// `file` with sub-image `index` replaced by `picture`: its data is put where the old data
// was, the data of the sub-images after it moves along and their records follow; every other
// byte stays (the palette, every other sub-image's compressed bytes, whatever follows the
// data). The header's stored size follows when it counted the data exactly. Fails like
// EncodeSingleImageFile, and with kCorrupt (no path) when the file is not an 8-bit picture
// file whose sub-image `index` lies inside it, or when another sub-image shares its data.
Result<Bytes> ReplaceSubImage(ByteSpan file, std::uint16_t index, const IndexedPicture& picture);

}  // namespace tarvex
