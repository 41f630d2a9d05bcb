// Writer of the game's .sti images: 8-bit indexed pictures sharing one palette, each
// sub-image compressed row by row (0x01..0x7F: that many palette indices follow;
// 0x80..0xFF: value - 0x80 transparent pixels; 0x00: end of row).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/base/bytes.h"

namespace tarvex {
namespace synthetic {

inline constexpr std::size_t kStiCountOffset = 28;       // u16 sub-image count
inline constexpr std::size_t kStiPaletteOffset = 64;     // 256 x (red, green, blue)
inline constexpr std::size_t kStiSubImageTable = 832;    // 16-byte records
inline constexpr std::size_t kStiSubImageRecordSize = 16;
// Fields of a sub-image record: data offset (from the start of the pixel data area,
// which follows the table), data length, 4 unused bytes, height, width.
inline constexpr std::size_t kStiRecordDataOffset = 0;
inline constexpr std::size_t kStiRecordDataLength = 4;
inline constexpr std::size_t kStiRecordHeight = 12;
inline constexpr std::size_t kStiRecordWidth = 14;

}  // namespace synthetic

using StiPalette = std::array<std::uint8_t, 768>;  // red, green, blue per entry, as stored

// A picture of palette indices, row-major, top row first; index 0 is transparent.
struct IndexImage {
  int width = 0;
  int height = 0;
  Bytes pixels;

  IndexImage() = default;
  IndexImage(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w * h), 0) {}
  std::uint8_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
  void Set(int x, int y, std::uint8_t index) {
    if (x >= 0 && y >= 0 && x < width && y < height) pixels[static_cast<std::size_t>(y * width + x)] = index;
  }
};

// A sub-image as stored: its size and its compressed rows (which need not match the
// size, so tests can build damaged pictures).
struct StiSubImageData {
  std::uint16_t width = 0;
  std::uint16_t height = 0;
  Bytes compressed;
};

// Compresses every row whole, transparent ends included, so that every pixel of the
// picture is covered by the data.
Bytes CompressStiRows(const IndexImage& image);

// The file: header with the count, palette, sub-image table, pixel data area.
Bytes AssembleStiFile(const StiPalette& palette, const std::vector<StiSubImageData>& sub_images);

Bytes EncodeStiFile(const StiPalette& palette, const std::vector<IndexImage>& images);

}  // namespace tarvex
