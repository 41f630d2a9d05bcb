// SPDX-License-Identifier: GPL-3.0-or-later
// Picture encoding: a picture taken from the input is written as a file of one sub-image and
// put in place of a sub-image of the file that follows it in the input; whatever the encoder
// writes must decode to exactly the picture's indices, and a replacement must leave every
// other sub-image's data as it was.
#include <algorithm>

#include "core/gamedata/picture_pixels.h"
#include "core/gamedata/sti_encoder.h"
#include "fuzz_support.h"

namespace tarvex::fuzz {

namespace {

constexpr const char* kName = "sti_encoder";

// Whether sub-image `index` of `file` decodes to the indices of `want` (entry 0 clear).
bool DecodesTo(ByteSpan file, std::uint16_t index, std::uint16_t count, const IndexedPicture& want) {
  const auto pixels = DecodeSubImageRgba(file, index, count);
  if (!pixels.ok() || pixels->width != want.width || pixels->height != want.height) return false;
  return pixels->rgba == RgbaOfIndexed(want, FilePaletteOf(file)).rgba;
}

Bytes DataOf(ByteSpan file, std::size_t k, std::uint16_t count) {
  const std::uint8_t* r = file.data() + kStiTableOffset + kStiRecordSize * k;
  const std::size_t at = kStiTableOffset + kStiRecordSize * count + DecodeU32(r);
  const std::size_t n = DecodeU32(r + 4);
  if (!InRange(file.size(), at, n)) return {};
  return Bytes(file.begin() + static_cast<std::ptrdiff_t>(at), file.begin() + static_cast<std::ptrdiff_t>(at + n));
}

}  // namespace

void FuzzStiEncoder(ByteSpan data) {
  InputReader in(data);
  // Sides of up to 300 pixels: runs past a control byte's limit, every row padding.
  const int width = in.U8() + (in.U8() & 1) * 45;
  const int height = in.U8() % 64;
  const std::uint16_t index = in.U8();
  IndexedPicture picture(width, height);
  for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
    // Stretches: an odd byte repeats the previous index; bytes below 64 are transparent.
    const std::uint8_t b = in.U8();
    picture.pixels[i] = (b & 1) != 0 && i > 0 ? picture.pixels[i - 1] : (b < 64 ? 0 : b);
  }
  const ByteSpan file = in.Rest();

  FilePalette palette = FilePaletteOf(file);
  const auto single = EncodeSingleImageFile(file, palette, picture);
  TARVEX_FUZZ_CHECK(kName, single.ok() == (width > 0 && height > 0));
  if (single.ok()) TARVEX_FUZZ_CHECK(kName, DecodesTo(*single, 0, 1, picture));

  const auto replaced = ReplaceSubImage(file, index, picture);
  if (!replaced.ok()) return;
  const std::uint16_t count = DecodeU16(file.data() + kStiCountOffset);
  TARVEX_FUZZ_CHECK(kName, DecodeU16(replaced->data() + kStiCountOffset) == count);
  TARVEX_FUZZ_CHECK(kName, DecodesTo(*replaced, index, count, picture));
  const std::size_t others = std::min<std::size_t>(count, 64);
  for (std::size_t k = 0; k < others; ++k) {
    // Records that pointed outside the file point wherever they now point.
    const Bytes before = DataOf(file, k, count);
    if (k != index && !before.empty()) TARVEX_FUZZ_CHECK(kName, DataOf(*replaced, k, count) == before);
  }
}

}  // namespace tarvex::fuzz

TARVEX_FUZZ_ENTRY(tarvex::fuzz::FuzzStiEncoder)
