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

// Copies a pixel as 4 bytes: the fourth lands on the next pixel of the row, which is always
// written afterwards (pixels go left to right, and a row's uncovered rest is filled at its
// end). Only a row's last pixel, whose next byte is padding or another row, takes 3 bytes.
inline void Put4(std::uint8_t* out, const std::uint8_t* colour) { std::memcpy(out, colour, 4); }
inline void Put3(std::uint8_t* out, const std::uint8_t* colour) {
  out[0] = colour[0];
  out[1] = colour[1];
  out[2] = colour[2];
}

// Decodes the control bytes [src, end) into `area`, rows of `stride` bytes stored bottom row
// first. Bounds are settled once per run, so the pixel loops carry no checks of their own.
void DecodeRows(const std::uint8_t* src, const std::uint8_t* end, std::uint8_t* area,
                std::size_t width, std::size_t height, std::size_t stride,
                const DisplayPalette& palette) {
  // The palette with 4 spare bytes, so that a 4-byte load of entry 255 stays inside.
  std::uint8_t pal[768 + 4] = {};
  std::memcpy(pal, palette.data(), 768);
  std::uint8_t transparent[4] = {pal[0], pal[1], pal[2], pal[0]};

  std::size_t row = 0;  // from the top
  std::uint8_t* line = area + (height - 1) * stride;
  std::size_t c = 0;  // column of the next pixel; may pass the width in damaged data

  // Pixels c .. c + n - 1 of the current row, n > 0 and c + n <= width.
  auto fill_transparent = [&](std::size_t first, std::size_t n) {
    std::uint8_t* out = line + 3 * first;
    const std::size_t fast = first + n == width ? n - 1 : n;
    for (std::size_t i = 0; i < fast; ++i) Put4(out + 3 * i, transparent);
    if (fast < n) Put3(out + 3 * fast, transparent);
  };
  auto finish_row = [&] {
    if (c < width) fill_transparent(c, width - c);
    c = 0;
    if (++row < height) line = area + (height - 1 - row) * stride;
  };

  while (src < end) {
    const unsigned control = *src++;
    if (control == 0) {
      finish_row();
      if (row == height) return;
      continue;
    }
    std::size_t n;
    if (control < 0x80) {
      n = std::min<std::size_t>(control, static_cast<std::size_t>(end - src));
      const std::size_t shown = c < width ? std::min(n, width - c) : 0;
      if (shown != 0) {
        std::uint8_t* out = line + 3 * c;
        const std::size_t fast = c + shown == width ? shown - 1 : shown;
        for (std::size_t i = 0; i < fast; ++i) Put4(out + 3 * i, pal + 3 * src[i]);
        if (fast < shown) Put3(out + 3 * fast, pal + 3 * src[fast]);
      }
      src += n;
    } else {
      n = control - 0x80;
      if (c < width && n != 0) fill_transparent(c, std::min(n, width - c));
    }
    c += n;
  }
  // Data that ends early leaves the rest of the picture transparent.
  while (row < height) finish_row();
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
