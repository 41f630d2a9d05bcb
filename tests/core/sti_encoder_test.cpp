// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/gamedata/sti_encoder.h"

#include <gtest/gtest.h>

#include <random>

#include "core/gamedata/picture_pixels.h"
#include "core/gamedata_writers.h"

namespace tarvex {
namespace {

using testing::MakeSti;
using testing::StiSub;
using testing::TestPalette;

// The palette starts zeroed and is filled from the front, so TestPalette must not be longer than
// FilePalette.
FilePalette Palette() {
  const auto rgb = TestPalette();
  FilePalette p{};
  std::copy(rgb.begin(), rgb.end(), p.begin());
  return p;
}

// Transparent and opaque stretches of random lengths (some past one control byte's limit),
// with random entries 1..255 in the opaque ones.
IndexedPicture Scribble(int width, int height, unsigned seed) {
  // The same size and seed give the same picture again within one build, which lets a test call
  // Scribble twice instead of keeping a copy. The standard leaves the distribution's algorithm
  // open, so other libraries may draw other pictures; compare with the picture, not with fixed
  // bytes.
  std::mt19937 rng(seed);
  IndexedPicture p(width, height);
  std::size_t i = 0;
  // The first stretch is transparent and at least one pixel long, so pixel 0 is always index 0 and
  // a 1 x 1 picture is wholly transparent.
  bool opaque = false;
  while (i < p.pixels.size()) {
    const std::size_t run = std::uniform_int_distribution<std::size_t>(1, 300)(rng);
    for (std::size_t k = 0; k < run && i < p.pixels.size(); ++k, ++i) {
      p.pixels[i] = opaque ? static_cast<std::uint8_t>(std::uniform_int_distribution<int>(1, 255)(rng)) : 0;
    }
    opaque = !opaque;
  }
  return p;
}

// The decoder's bitmap must show exactly the palette colour of every index (entry 0's for
// transparent pixels), and the pixel form must be opaque exactly where the index is not 0.
void ExpectDecodesTo(const Bytes& file, std::uint16_t index, std::uint16_t count, const IndexedPicture& want) {
  // An ASSERT that fails in here leaves only this helper; the calling test goes on with its next
  // statement.
  const DisplayPalette display = MakeDisplayPalette(file);
  const auto decoded = DecodeSubImage(file, index, count, display);
  ASSERT_TRUE(decoded.ok()) << decoded.status().detail();
  ASSERT_EQ(decoded->width, want.width);
  ASSERT_EQ(decoded->height, want.height);
  const std::size_t stride = BitmapStride(static_cast<std::size_t>(want.width));
  int wrong = 0;
  for (int y = 0; y < want.height; ++y) {
    // Bitmap rows are stored bottom up, so in a picture of height 3 row y = 0 is stored row 2. The
    // stride includes the padding to a multiple of 4: 5 pixels take 15 bytes and the row 16.
    const std::uint8_t* row = decoded->bitmap_file.data() + kBitmapHeadersSize + (want.height - 1 - y) * stride;
    for (int x = 0; x < want.width; ++x) {
      const std::uint8_t e = want.At(x, y);
      // Mismatches are counted and checked once after the loops, so a broken decoder gives one
      // failure and not one for each pixel.
      wrong += !std::equal(row + 3 * x, row + 3 * x + 3, display.begin() + 3 * e);
    }
  }
  EXPECT_EQ(wrong, 0);
  const auto rgba = DecodeSubImageRgba(file, index, count);
  ASSERT_TRUE(rgba.ok());
  EXPECT_EQ(rgba->rgba, RgbaOfIndexed(want, FilePaletteOf(file)).rgba);
}

TEST(StiEncoder, SingleImageFilesDecodeToTheirIndices) {
  // Every width residue mod 4 (row padding 0..3), one pixel, and rows far past 127 pixels.
  const std::pair<int, int> sizes[] = {{1, 1}, {4, 3}, {5, 7}, {6, 2}, {7, 5}, {8, 1}, {300, 4}, {256, 256}};
  for (const auto& [w, h] : sizes) {
    SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
    const IndexedPicture picture = Scribble(w, h, static_cast<unsigned>(w * 1000 + h));
    const auto file = EncodeSingleImageFile({}, Palette(), picture);
    ASSERT_TRUE(file.ok());
    ExpectDecodesTo(*file, 0, 1, picture);
    EXPECT_EQ(DecodeU16(file->data() + kStiCountOffset), 1);
    EXPECT_EQ(DecodeU32(file->data() + kStiPixelCountOffset), static_cast<std::uint32_t>(w * h));
    // What remains after the header, palette and the single table record is the compressed data,
    // and the stored size must equal exactly that.
    EXPECT_EQ(DecodeU32(file->data() + kStiStoredSizeOffset), file->size() - kStiTableOffset - kStiRecordSize);
    EXPECT_EQ(DecodeU16(file->data() + kStiHeightOffset), h);
    EXPECT_EQ(DecodeU16(file->data() + kStiWidthOffset), w);
  }
}

TEST(StiEncoder, RunsSplitAtTheControlByteLimit) {
  IndexedPicture p(300, 2);
  std::fill(p.pixels.begin() + 300, p.pixels.end(), std::uint8_t{9});  // row 0 clear, row 1 opaque
  // In a control byte the high bit marks a transparent run and the low seven bits give its length,
  // at most 127. Row 0 is 300 = 127 + 127 + 46 clear pixels, hence 0xFF, 0xFF, 0x80 + 46, and then
  // 0x00 to end the row.
  const Bytes rows = CompressRows(p);
  const Bytes clear_row = {0xFF, 0xFF, 0x80 + 46, 0x00};
  ASSERT_GE(rows.size(), clear_row.size());
  EXPECT_TRUE(std::equal(clear_row.begin(), clear_row.end(), rows.begin()));
  EXPECT_EQ(rows[4], 0x7F);
  // Row 0 takes 4 bytes. The opaque row takes two runs of 1 + 127 bytes, one of 1 + 46 and the
  // ending zero, so the total is 4 + 256 + 47 + 1 = 308.
  EXPECT_EQ(rows.size(), 4 + (1 + 127) * 2 + (1 + 46) + 1);
}

TEST(StiEncoder, HeaderComesFromTheModelFile) {
  Bytes model = MakeSti(TestPalette(), {StiSub{2, 1, {0x82, 0x00}}});
  // Every header byte gets its own value so that a copied byte can be told from a default. The
  // flags and the count are written afterwards because this pattern would otherwise overwrite
  // them.
  for (std::size_t i = 0; i < kStiHeaderSize; ++i) model[i] = static_cast<std::uint8_t>(0xA0 + i);
  EncodeU32(model.data() + kStiFlagsOffset, 0x28);  // an 8-bit picture's flags
  EncodeU16(model.data() + kStiCountOffset, 1);
  EncodeU32(model.data() + kStiTableOffset + 8, 0x01020304);  // the record's unread bytes
  const auto file = EncodeSingleImageFile(model, Palette(), Scribble(3, 3, 1));
  ASSERT_TRUE(file.ok());
  for (std::size_t i : {0u, 1u, 2u, 3u, 12u, 16u, 24u, 30u, 44u, 63u}) {
    EXPECT_EQ((*file)[i], model[i]) << "header byte " << i;
  }
  EXPECT_EQ(DecodeU32(file->data() + kStiTableOffset + 8), 0x01020304u);
  ExpectDecodesTo(*file, 0, 1, Scribble(3, 3, 1));
}

TEST(StiEncoder, ReplacedSubImageLeavesTheOthersByteForByte) {
  const auto palette = TestPalette();
  const IndexedPicture a = Scribble(9, 4, 1), b = Scribble(5, 6, 2), c = Scribble(130, 2, 3);
  Bytes file = MakeSti(palette, {StiSub{9, 4, CompressRows(a)}, StiSub{5, 6, CompressRows(b)},
                                 StiSub{130, 2, CompressRows(c)}});
  const std::size_t data_area = kStiTableOffset + 3 * kStiRecordSize;
  // The stored size is set before the tail is added, so it covers the three images' data and
  // leaves the four extra bytes outside.
  EncodeU32(file.data() + kStiStoredSizeOffset, static_cast<std::uint32_t>(file.size() - data_area));
  const Bytes tail = {0xDE, 0xAD, 0xBE, 0xEF};  // whatever follows the data stays
  file.insert(file.end(), tail.begin(), tail.end());

  const IndexedPicture replacement = Scribble(200, 3, 4);  // much longer data than b's
  const auto out = ReplaceSubImage(file, 1, replacement);
  ASSERT_TRUE(out.ok()) << out.status().detail();
  ExpectDecodesTo(*out, 0, 3, a);
  ExpectDecodesTo(*out, 1, 3, replacement);
  ExpectDecodesTo(*out, 2, 3, c);
  // Finds the data through each file's own record, since the offset of sub-image 2 may move when 1
  // grows. One data_area serves both files because replacing an image leaves the number of
  // records, and so the table's length, unchanged.
  auto data_of = [&](const Bytes& f, int k) {
    const std::uint8_t* r = f.data() + kStiTableOffset + kStiRecordSize * k;
    const std::size_t at = data_area + DecodeU32(r);
    return Bytes(f.begin() + static_cast<std::ptrdiff_t>(at), f.begin() + static_cast<std::ptrdiff_t>(at + DecodeU32(r + 4)));
  };
  EXPECT_EQ(data_of(*out, 0), data_of(file, 0));
  EXPECT_EQ(data_of(*out, 2), data_of(file, 2));
  // The header and palette must be equal except for the four bytes of the stored size, which
  // change with the new data. The predicate receives only the two values, so it counts the
  // position itself in i.
  EXPECT_TRUE(std::equal(file.begin(), file.begin() + kStiTableOffset, out->begin(),
                         [&, i = std::size_t{0}](std::uint8_t x, std::uint8_t y) mutable {
                           const bool stored = i >= kStiStoredSizeOffset && i < kStiStoredSizeOffset + 4;
                           ++i;
                           return stored || x == y;
                         }));
  EXPECT_EQ(DecodeU32(out->data() + kStiStoredSizeOffset), out->size() - data_area - tail.size());
  EXPECT_TRUE(std::equal(tail.begin(), tail.end(), out->end() - 4));
}

TEST(StiEncoder, BadInputIsRefused) {
  const Bytes two = MakeSti(TestPalette(), {StiSub{1, 1, {0x81, 0x00}}, StiSub{1, 1, {0x81, 0x00}}});
  Bytes shared = two;
  // Both records now point at offset 0, so new data for sub-image 0 would also change what
  // sub-image 1 shows.
  EncodeU32(shared.data() + kStiTableOffset + kStiRecordSize, 0);  // 1's data is 0's
  Bytes rgb = two;
  EncodeU32(rgb.data() + kStiFlagsOffset, kStiFlagRgb);
  IndexedPicture mismatched(3, 3);
  // The size still says 3 x 3 while only 8 pixels are left.
  mismatched.pixels.pop_back();
  const IndexedPicture good(2, 2);
  const struct {
    const char* what;
    Bytes file;
    std::uint16_t index;
    IndexedPicture picture;
    StatusCode code;
  } cases[] = {
      {"no pixels", two, 0, IndexedPicture(0, 4), StatusCode::kInvalidArgument},
      {"a side over 65535", two, 0, IndexedPicture(70000, 1), StatusCode::kInvalidArgument},
      {"pixels that do not match the size", two, 0, mismatched, StatusCode::kInvalidArgument},
      {"a 16-bit file", rgb, 0, good, StatusCode::kCorrupt},
      {"a file too short for a palette", Bytes(100, 0), 0, good, StatusCode::kCorrupt},
      {"no such sub-image", two, 2, good, StatusCode::kCorrupt},
      {"data shared with another sub-image", shared, 0, good, StatusCode::kCorrupt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto replaced = ReplaceSubImage(c.file, c.index, c.picture);
    ASSERT_FALSE(replaced.ok());
    EXPECT_EQ(replaced.status().code(), c.code);
    // These cases fault the picture itself, so the single-image encoder must refuse them as well.
    // The others fault the file or the index, which that call does not receive.
    if (c.code == StatusCode::kInvalidArgument) {
      EXPECT_FALSE(EncodeSingleImageFile({}, Palette(), c.picture).ok());
    }
  }
}

TEST(StiEncoder, PixelsAreClearOnlyWhereTheGameDrawsNothing) {
  // Entry 7 has entry 0's colour: drawn, it stays opaque; the transparent run and the pixels
  // the data leaves out are clear.
  auto rgb = TestPalette();
  std::copy_n(rgb.begin(), 3, rgb.begin() + 3 * 7);
  // Row 0 is one clear pixel, then two drawn pixels with entries 7 and 9, then the row end. Its
  // fourth pixel and all of row 1 have no data.
  const Bytes file = MakeSti(rgb, {StiSub{4, 2, {0x81, 0x02, 7, 9, 0x00}}});
  const auto pixels = DecodeSubImageRgba(file, 0, 1);
  ASSERT_TRUE(pixels.ok());
  // Pixel 1 takes its colour from rgb[21..23], entry 7, and keeps alpha 255 although the colour
  // equals entry 0's. Clear pixels are zero in all four bytes, not entry 0's colour with alpha 0.
  const Bytes want = {0, 0, 0, 0,  rgb[21], rgb[22], rgb[23], 255,  rgb[27], rgb[28], rgb[29], 255,  0, 0, 0, 0,
                      0, 0, 0, 0,  0, 0, 0, 0,  0, 0, 0, 0,  0, 0, 0, 0};
  EXPECT_EQ(pixels->rgba, want);
}

}  // namespace
}  // namespace tarvex
