// SPDX-License-Identifier: GPL-3.0-or-later
// Image decoding: every sub-image of a picture file, under its own count and under a count and
// index taken from the input, with the file's palette.
#include <algorithm>

#include "core/gamedata/sti_image.h"
#include "fuzz_support.h"

namespace tarvex::fuzz {

namespace {

constexpr const char* kName = "sti_image";

void CheckDecoded(ByteSpan sti, std::uint16_t index, std::uint16_t count, const DisplayPalette& p) {
  if (!QuickToDecode(sti, index, count)) return;
  const auto image = DecodeSubImage(sti, index, count, p);
  if (index >= count) TARVEX_FUZZ_CHECK(kName, !image.ok());
  if (!image.ok()) return;
  TARVEX_FUZZ_CHECK(kName, image->width >= 0 && image->height >= 0);
  const std::size_t pixels =
      BitmapStride(static_cast<std::size_t>(image->width)) * static_cast<std::size_t>(image->height);
  TARVEX_FUZZ_CHECK(kName, pixels <= kMaxPixelAreaBytes);
  TARVEX_FUZZ_CHECK(kName, image->bitmap_file.size() == kBitmapHeadersSize + pixels);
  TARVEX_FUZZ_CHECK(kName, image->bitmap_file.size() >= 2 && image->bitmap_file[0] == 'B' &&
                               image->bitmap_file[1] == 'M');
}

}  // namespace

void FuzzStiImage(ByteSpan data) {
  InputReader in(data);
  const std::uint16_t index = in.U16();
  const std::uint16_t count = in.U16();
  const ByteSpan sti = in.Rest();

  const DisplayPalette palette = MakeDisplayPalette(sti);
  TransparentColour(palette);
  const auto own = SubImageCount(sti);
  TARVEX_FUZZ_CHECK(kName, own.has_value() == (sti.size() >= kStiCountOffset + 2));
  CheckDecoded(sti, index, count, palette);
  if (!own) return;
  // Records past the file's end all fail the same way; one of them is enough.
  const std::size_t records = sti.size() > kStiTableOffset
                                  ? (sti.size() - kStiTableOffset) / kStiRecordSize + 1
                                  : 1;
  const std::size_t walk = std::min<std::size_t>(*own, records);
  for (std::size_t i = 0; i < walk; ++i) CheckDecoded(sti, static_cast<std::uint16_t>(i), *own, palette);
}

}  // namespace tarvex::fuzz

TARVEX_FUZZ_ENTRY(tarvex::fuzz::FuzzStiImage)
