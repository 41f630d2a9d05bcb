// SPDX-License-Identifier: GPL-3.0-or-later
// Decoder of the game's .sti pictures: 8-bit indexed sub-images, each compressed row by row,
// sharing one palette per file. A decoded sub-image becomes a 24-bit bottom-up bitmap file in
// memory, the form the picture controls load.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "core/base/bytes.h"
#include "core/base/status.h"

namespace tarvex {

// Layout of an .sti file as read here, shared with the tests' writers.
inline constexpr std::size_t kStiFlagsOffset = 16;    // unsigned 32-bit flag word
inline constexpr std::size_t kStiCountOffset = 28;    // unsigned 16-bit sub-image count
inline constexpr std::size_t kStiPaletteOffset = 64;  // 256 entries of red, green, blue
inline constexpr std::size_t kStiTableOffset = 832;   // 16-byte sub-image records
inline constexpr std::size_t kStiRecordSize = 16;
// Sub-image record: data offset (u32, from the start of the pixel data area, which follows the
// table), data length (u32), 4 unread bytes, height (u16 at 12), width (u16 at 14).
inline constexpr std::size_t kStiRecordHeight = 12;
inline constexpr std::size_t kStiRecordWidth = 14;

// The flag that marks a 16-bit picture: pixels of their own, no palette, no sub-image table.
inline constexpr std::uint32_t kStiFlagRgb = 0x04;

inline constexpr std::size_t kBitmapHeadersSize = 54;  // 14-byte file + 40-byte info header
// Decoding refuses pictures whose pixel area would pass this, so that a file of a few bytes
// cannot ask for gigabytes; the game's largest pictures are far below it.
inline constexpr std::size_t kMaxPixelAreaBytes = 64u * 1024 * 1024;

using DisplayPalette = std::array<std::uint8_t, 768>;  // blue, green, red per entry

// Entry i = the file's palette entry i reordered to blue, green, red; zeros for entries that
// the file is too short to hold.
DisplayPalette MakeDisplayPalette(ByteSpan sti);
// Entry 0 as a colour value: red + 256 * green + 65536 * blue.
std::uint32_t TransparentColour(const DisplayPalette& p);
// The count at offset 28; none for a file too short to hold it.
std::optional<std::uint16_t> SubImageCount(ByteSpan sti);

struct DecodedImage {
  int width = 0;
  int height = 0;
  Bytes bitmap_file;  // 54-byte headers + pixel area, rows bottom row first, padded to 4 bytes
};

// Row length in bytes of a 24-bit bitmap row: 3 * width padded to a multiple of 4.
constexpr std::size_t BitmapStride(std::size_t width) { return (3 * width + 3) & ~std::size_t{3}; }

// Decodes sub-image `index` of a file with `count` sub-images (the count locates the pixel
// data area: 832 + 16 * count). Transparent pixels, and pixels that the data does not cover
// (short rows, missing rows), take palette entry 0; padding bytes are zero where a row's end
// zeroes them. Each pixel is placed by its row and column, a row longer than the width running
// on into its padding and the next row stored; nothing is written outside the pixel area. A sub-image of width or height 0
// gives an empty picture: headers only. Failures: kInvalidArgument when index >= count;
// kCorrupt when the file is too short for the palette, the sub-image table or the data the
// record points to, or when its flags mark a 16-bit picture (which has none of them); kTooLarge above kMaxPixelAreaBytes of pixels. The status carries no path:
// the caller knows the file.
Result<DecodedImage> DecodeSubImage(ByteSpan sti, std::uint16_t index, std::uint16_t count,
                                    const DisplayPalette& p);

}  // namespace tarvex
