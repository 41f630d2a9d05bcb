// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/gamedata/sti_image.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace tarvex {

namespace {

void WriteBitmapHeaders(std::uint8_t* h, std::uint32_t width, std::uint32_t height,
                        std::uint32_t area) {
  // File header.
  h[0] = 'B';
  h[1] = 'M';
  EncodeU32(h + 2, static_cast<std::uint32_t>(kBitmapHeadersSize) + area);
  EncodeU16(h + 6, 0);
  EncodeU16(h + 8, 0);
  EncodeU32(h + 10, static_cast<std::uint32_t>(kBitmapHeadersSize));
  // Information header; a positive height means rows are stored bottom row first.
  std::uint8_t* i = h + 14;
  EncodeU32(i + 0, 40);
  EncodeU32(i + 4, width);
  EncodeU32(i + 8, height);
  EncodeU16(i + 12, 1);   // planes
  EncodeU16(i + 14, 24);  // bits per pixel
  EncodeU32(i + 16, 0);   // no compression
  EncodeU32(i + 20, area);
  EncodeU32(i + 24, 0);  // horizontal resolution
  EncodeU32(i + 28, 0);  // vertical resolution
  EncodeU32(i + 32, 0);  // colours used
  EncodeU32(i + 36, 0);  // important colours
}

// Copies a pixel as 4 bytes where the next pixel of the same run overwrites the fourth; the
// last pixel of a run takes 3 bytes.
inline void Put4(std::uint8_t* out, const std::uint8_t* colour) { std::memcpy(out, colour, 4); }
inline void Put3(std::uint8_t* out, const std::uint8_t* colour) {
  out[0] = colour[0];
  out[1] = colour[1];
  out[2] = colour[2];
}

// Decodes the control bytes [src, end) into `area` (`size` bytes, rows of `stride` bytes stored
// bottom row first). Pixel (r, c), r counted from 1 for the top row, lies at byte
// size - r * stride + 3 * c and is written whenever its three bytes lie inside the area: a row
// longer than the width runs on into its padding and then into the row stored after it (the
// one above it in the picture), rows past the height fall before the area. Every pixel starts
// as palette entry 0, so what the data does not cover is transparent. Bounds are settled once
// per run, so the pixel loops carry no checks of their own.
void DecodeRows(const std::uint8_t* src, const std::uint8_t* end, std::uint8_t* area,
                std::size_t width, std::size_t height, std::size_t stride,
                const DisplayPalette& palette) {
  // The palette with 4 spare bytes, so that a 4-byte load of entry 255 stays inside.
  std::uint8_t pal[768 + 4] = {};
  std::memcpy(pal, palette.data(), 768);
  const std::uint8_t transparent[4] = {pal[0], pal[1], pal[2], pal[0]};
  const auto size = static_cast<std::int64_t>(height * stride);
  for (std::size_t row = 0; row < height; ++row) {
    std::uint8_t* line = area + row * stride;
    for (std::size_t x = 0; x + 1 < width; ++x) Put4(line + 3 * x, transparent);
    Put3(line + 3 * (width - 1), transparent);
  }

  // Rows and columns grow with the data (at most 4 GiB of it): 64 bits hold every position.
  std::int64_t r = 1, c = 0;
  // The pixels k = 0 .. n - 1 of a run starting at column c: `colour(k)` for those inside.
  auto run = [&](std::int64_t n, auto colour) {
    const std::int64_t base = size - r * static_cast<std::int64_t>(stride) + 3 * c;
    const std::int64_t first = base >= 0 ? 0 : (-base + 2) / 3;
    const std::int64_t last = std::min(n - 1, (size - 3 - base) / 3);
    if (size - 3 - base < 0) return;
    for (std::int64_t k = first; k < last; ++k) Put4(area + base + 3 * k, colour(k));
    if (first <= last) Put3(area + base + 3 * last, colour(last));
  };

  while (src < end) {
    const unsigned control = *src++;
    if (control == 0) {
      // The padding of row r, where it lies inside the area.
      const std::int64_t row_start = size - r * static_cast<std::int64_t>(stride);
      for (std::int64_t i = row_start + 3 * static_cast<std::int64_t>(width); i < row_start + static_cast<std::int64_t>(stride); ++i) {
        if (i >= 0 && i < size) area[i] = 0;
      }
      c = 0;
      ++r;
    } else if (control < 0x80) {
      const auto n = static_cast<std::int64_t>(std::min<std::size_t>(control, static_cast<std::size_t>(end - src)));
      run(n, [&](std::int64_t k) { return pal + 3 * src[k]; });
      src += n;
      c += n;
    } else {
      const std::int64_t n = control - 0x80;
      run(n, [&](std::int64_t) { return transparent; });
      c += n;
    }
  }
}

}  // namespace

DisplayPalette MakeDisplayPalette(ByteSpan sti) {
  DisplayPalette p{};
  for (std::size_t i = 0; i < 256; ++i) {
    const std::size_t at = kStiPaletteOffset + 3 * i;
    if (!InRange(sti.size(), at, 3)) break;
    p[3 * i + 0] = sti[at + 2];
    p[3 * i + 1] = sti[at + 1];
    p[3 * i + 2] = sti[at + 0];
  }
  return p;
}

std::uint32_t TransparentColour(const DisplayPalette& p) {
  return static_cast<std::uint32_t>(p[2]) + 256u * p[1] + 65536u * p[0];
}

std::optional<std::uint16_t> SubImageCount(ByteSpan sti) {
  std::uint16_t count = 0;
  if (!ReadU16At(sti, kStiCountOffset, count)) return std::nullopt;
  return count;
}

Result<DecodedImage> DecodeSubImage(ByteSpan sti, std::uint16_t index, std::uint16_t count,
                                    const DisplayPalette& p) {
  if (index >= count) {
    return Status::InvalidArgument("no sub-image " + std::to_string(index) + " in a file of " +
                                   std::to_string(count));
  }
  if (sti.size() < kStiTableOffset) return Status::Corrupt("", "file too short for its palette");
  if ((DecodeU32(sti.data() + kStiFlagsOffset) & kStiFlagRgb) != 0) {
    return Status::Corrupt("", "a 16-bit picture, not an 8-bit indexed one");
  }
  const std::size_t data_area = kStiTableOffset + kStiRecordSize * count;
  if (sti.size() < data_area) {
    return Status::Corrupt(
        "", "file too short for its table of " + std::to_string(count) + " sub-images");
  }
  const std::uint8_t* record = sti.data() + kStiTableOffset + kStiRecordSize * index;
  const std::uint32_t data_offset = DecodeU32(record);
  const std::uint32_t data_length = DecodeU32(record + 4);
  const std::size_t height = DecodeU16(record + kStiRecordHeight);
  const std::size_t width = DecodeU16(record + kStiRecordWidth);
  if (!InRange(sti.size() - data_area, data_offset, data_length)) {
    return Status::Corrupt("", "file too short for the data of sub-image " + std::to_string(index));
  }
  const std::size_t stride = BitmapStride(width);
  // Up to 65535 * 196608 bytes before the check: computed in 64 bits on every platform.
  const std::uint64_t area64 = std::uint64_t{stride} * height;
  if (area64 > kMaxPixelAreaBytes) {
    return Status::TooLarge("", "sub-image " + std::to_string(index) + " of " +
                                    std::to_string(width) + " x " + std::to_string(height) +
                                    " pixels is too large");
  }
  const auto area = static_cast<std::size_t>(area64);

  DecodedImage image;
  image.width = static_cast<int>(width);
  image.height = static_cast<int>(height);
  image.bitmap_file.resize(kBitmapHeadersSize + area);  // zeros: the padding bytes
  WriteBitmapHeaders(image.bitmap_file.data(), static_cast<std::uint32_t>(width),
                     static_cast<std::uint32_t>(height), static_cast<std::uint32_t>(area));
  if (area != 0) {
    const std::uint8_t* src = sti.data() + data_area + data_offset;
    DecodeRows(src, src + data_length, image.bitmap_file.data() + kBitmapHeadersSize, width, height,
               stride, p);
  }
  return image;
}

}  // namespace tarvex
