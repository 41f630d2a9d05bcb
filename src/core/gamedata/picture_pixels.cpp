// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/gamedata/picture_pixels.h"

#include <algorithm>
#include <array>

#include "core/gamedata/sti_image.h"

namespace tarvex {

namespace {

// A display palette whose entry 0 is a colour no other entry has, so that the decoded
// picture tells the pixels the game leaves out from every drawn one. Of 256 candidates at
// most 255 are taken.
DisplayPalette WithUniqueTransparent(ByteSpan sti, std::uint32_t& key) {
  DisplayPalette p = MakeDisplayPalette(sti);
  std::array<bool, 256> taken{};
  for (std::size_t i = 1; i < 256; ++i) {
    // Candidates are blue 0x01, green 0xFE and any red: entry i is taken when it is one.
    if (p[3 * i] == 0x01 && p[3 * i + 1] == 0xFE) taken[p[3 * i + 2]] = true;
  }
  const std::size_t red = static_cast<std::size_t>(std::find(taken.begin(), taken.end(), false) - taken.begin());
  p[0] = 0x01;
  p[1] = 0xFE;
  p[2] = static_cast<std::uint8_t>(red);
  key = (0x01u << 16) | (0xFEu << 8) | static_cast<std::uint32_t>(red);  // blue, green, red
  return p;
}

}  // namespace

Result<RgbaPicture> DecodeSubImageRgba(ByteSpan sti, std::uint16_t index, std::uint16_t count) {
  std::uint32_t key = 0;
  const DisplayPalette palette = WithUniqueTransparent(sti, key);
  auto decoded = DecodeSubImage(sti, index, count, palette);
  if (!decoded.ok()) return decoded.status();
  RgbaPicture out;
  out.width = decoded->width;
  out.height = decoded->height;
  const auto width = static_cast<std::size_t>(out.width);
  const auto height = static_cast<std::size_t>(out.height);
  out.rgba.resize(width * height * 4);
  const std::size_t stride = BitmapStride(width);
  const std::uint8_t* area = decoded->bitmap_file.data() + kBitmapHeadersSize;
  for (std::size_t y = 0; y < height; ++y) {
    const std::uint8_t* in = area + (height - 1 - y) * stride;  // bottom row first, blue first
    std::uint8_t* px = out.rgba.data() + y * width * 4;
    for (std::size_t x = 0; x < width; ++x, in += 3, px += 4) {
      const std::uint32_t colour = (std::uint32_t{in[0]} << 16) | (std::uint32_t{in[1]} << 8) | in[2];
      if (colour == key) continue;  // stays 0, 0, 0, 0
      px[0] = in[2];
      px[1] = in[1];
      px[2] = in[0];
      px[3] = 0xFF;
    }
  }
  return out;
}

RgbaPicture RgbaOfIndexed(const IndexedPicture& picture, const FilePalette& palette) {
  RgbaPicture out{picture.width, picture.height, Bytes(picture.pixels.size() * 4, 0)};
  for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
    const std::size_t e = picture.pixels[i];
    if (e == 0) continue;
    std::copy_n(palette.begin() + static_cast<std::ptrdiff_t>(3 * e), 3, out.rgba.begin() + static_cast<std::ptrdiff_t>(4 * i));
    out.rgba[4 * i + 3] = 0xFF;
  }
  return out;
}

}  // namespace tarvex
