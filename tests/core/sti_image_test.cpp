// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/gamedata/sti_image.h"

#include <gtest/gtest.h>

#include "core/gamedata_writers.h"

namespace tarvex {
namespace {

using testing::CompressRows;
using testing::MakeSti;
using testing::StiSub;
using testing::TestPalette;

// The tests build small STI files in memory, decode them, and compare the resulting 24-bit bitmap
// with palette entries. DecodeOne wraps one run of row data into a single-picture file; tests that
// need several sub-images, or a damaged file, build the file themselves and call DecodeSubImage
// with an index, a count and a display palette. Pixel reads a colour back out of the bitmap and
// Entry gives the colour expected for a palette index, both as Rgb, so a check compares decoded
// position and palette lookup at once. Index 0 stands for the transparent colour throughout.
struct Rgb {
  std::uint8_t r, g, b;
  bool operator==(const Rgb&) const = default;
};
// Without the int casts the stream would print the channels as characters, and failure messages
// would be unreadable.
std::ostream& operator<<(std::ostream& os, const Rgb& c) {
  return os << "(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << ")";
}

// The source palette holds three bytes per entry, red first, so entry 200 is read from bytes 600
// to 602.
Rgb Entry(int i) {
  const auto rgb = TestPalette();
  return {rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]};
}

// Pixel (x, y), y counted from the top row, read from the bitmap file's bottom-up area.
Rgb Pixel(const DecodedImage& img, int x, int y) {
  const std::size_t stride = BitmapStride(img.width);
  // Rows are stored last row first: in a picture three rows high, y = 0 lies two strides past the
  // headers and y = 2 directly after them. There is no range check, so callers must keep x and y
  // inside the picture.
  const std::uint8_t* p =
      img.bitmap_file.data() + kBitmapHeadersSize + (img.height - 1 - y) * stride + 3 * x;
  // The bitmap stores blue, green, red, so the bytes are taken in reverse.
  return {p[2], p[1], p[0]};
}

// The data goes into the file as given, without being checked or completed, which lets callers
// pass short, long or unended rows. The Result is handed back undecided, so each caller tests ok()
// before reading pixels.
Result<DecodedImage> DecodeOne(int width, int height, const Bytes& data) {
  const Bytes file = MakeSti(TestPalette(), {StiSub{width, height, data}});
  return DecodeSubImage(file, 0, 1, MakeDisplayPalette(file));
}

TEST(StiImage, PaletteAndTransparentColour) {
  std::vector<std::uint8_t> rgb = TestPalette();
  rgb[0] = 255;  // red
  rgb[1] = 0;    // green
  rgb[2] = 255;  // blue
  const Bytes file = MakeSti(rgb, {});
  const DisplayPalette p = MakeDisplayPalette(file);
  // 16711935 is 255 + 0 * 256 + 255 * 65536. Red and blue are equal here, so this value alone
  // would not reveal the two being swapped; the 1, 2, 3 palette below does that.
  EXPECT_EQ(TransparentColour(p), 16711935u);
  EXPECT_EQ(p[3 * 200 + 0], (200 ^ 0x5A));  // blue
  EXPECT_EQ(p[3 * 200 + 1], 55);            // green
  EXPECT_EQ(p[3 * 200 + 2], 200);           // red
  rgb[0] = 1, rgb[1] = 2, rgb[2] = 3;
  EXPECT_EQ(TransparentColour(MakeDisplayPalette(MakeSti(rgb, {}))), 1u + 2 * 256 + 3 * 65536);

  // A file that ends inside entry 1 gives entry 0 and zeros after it.
  const Bytes cut(file.begin(), file.begin() + 64 + 5);
  // The palette starts at byte 64, so the five bytes kept after it are entry 0 and two thirds of
  // entry 1. The incomplete entry counts as absent and stays zero as a whole.
  const DisplayPalette q = MakeDisplayPalette(cut);
  EXPECT_EQ(TransparentColour(q), 16711935u);
  EXPECT_TRUE(std::all_of(q.begin() + 3, q.end(), [](std::uint8_t v) { return v == 0; }));
}

// The count occupies bytes 28 and 29. Thirty bytes are therefore just enough, while 29 cut the
// second byte off and must give no value rather than half a number.
TEST(StiImage, SubImageCountNeedsItsTwoBytes) {
  Bytes file = MakeSti(TestPalette(), {StiSub{1, 1, {0}}, StiSub{1, 1, {0}}});
  EXPECT_EQ(SubImageCount(file), 2);
  EXPECT_EQ(SubImageCount(ByteSpan(file).first(30)), 2);
  EXPECT_EQ(SubImageCount(ByteSpan(file).first(29)), std::nullopt);
}

TEST(StiImage, BitmapHeadersAndStrides) {
  for (int width : {4, 5, 6, 7}) {
    std::vector<Bytes> rows(3, Bytes(width, 9));
    const auto img = DecodeOne(width, 3, CompressRows(rows));
    ASSERT_TRUE(img.ok());
    // This is 3 * width rounded up to a multiple of four: 12, 15 to 16, 18 to 20 and 21 to 24. The
    // four widths cover padding of 0, 1, 2 and 3 bytes.
    const std::size_t stride = 12 + 4 * (width - 4);
    EXPECT_EQ(BitmapStride(width), stride);
    const std::uint32_t area = static_cast<std::uint32_t>(3 * stride);
    const Bytes& f = img->bitmap_file;
    ASSERT_EQ(f.size(), 54 + area);
    // All 54 header bytes are compared at once, so every field not set below must be zero. The
    // height is positive, which in a bitmap means that rows run from the bottom up.
    Bytes expected(54, 0);
    expected[0] = 'B';
    expected[1] = 'M';
    EncodeU32(&expected[2], 54 + area);
    EncodeU32(&expected[10], 54);
    EncodeU32(&expected[14], 40);
    EncodeU32(&expected[18], width);
    EncodeU32(&expected[22], 3);
    EncodeU16(&expected[26], 1);
    EncodeU16(&expected[28], 24);
    EncodeU32(&expected[34], area);
    EXPECT_EQ(Bytes(f.begin(), f.begin() + 54), expected) << width;
    // Padding bytes are zero.
    for (int row = 0; row < 3; ++row) {
      for (std::size_t i = 3 * width; i < stride; ++i) EXPECT_EQ(f[54 + row * stride + i], 0);
    }
  }
}

// A control byte with the high bit set is a transparent run, one without it announces that many
// indices, and zero ends the row. Here 3 + 4 + 3 pixels fill the width of ten, and 30 bytes are
// padded to 32.
TEST(StiImage, RunsOfARowOfWidthTen) {
  const Bytes data = {0x83, 0x04, 11, 12, 13, 14, 0x83, 0x00};
  const auto img = DecodeOne(10, 1, data);
  ASSERT_TRUE(img.ok());
  const Bytes& f = img->bitmap_file;
  ASSERT_EQ(f.size(), 54u + 32);
  Bytes expected;
  auto put = [&](int entry) {
    const Rgb c = Entry(entry);
    expected.insert(expected.end(), {c.b, c.g, c.r});
  };
  for (int e : {0, 0, 0, 11, 12, 13, 14, 0, 0, 0}) put(e);
  expected.insert(expected.end(), {0, 0});
  EXPECT_EQ(Bytes(f.begin() + 54, f.end()), expected);
}

TEST(StiImage, ControlByteExtremes) {
  // 0x80 is an empty transparent run, 0xFF 127 transparent pixels, 0x7F 127 indices.
  Bytes data = {0x80, 0x7F};
  // Distinct indices 1 to 127 make any shift visible: if the empty run before or after them moved
  // the column, the comparison would fail. The pixels add up to 127 + 127 + 1 = 255.
  for (int i = 0; i < 127; ++i) data.push_back(static_cast<std::uint8_t>(1 + i));
  data.push_back(0x80);
  data.push_back(0xFF);
  data.push_back(0x01);
  data.push_back(200);
  data.push_back(0x00);
  const auto img = DecodeOne(255, 1, data);
  ASSERT_TRUE(img.ok());
  for (int x = 0; x < 127; ++x) ASSERT_EQ(Pixel(*img, x, 0), Entry(1 + x)) << x;
  for (int x = 127; x < 254; ++x) ASSERT_EQ(Pixel(*img, x, 0), Entry(0)) << x;
  EXPECT_EQ(Pixel(*img, 254, 0), Entry(200));
}

TEST(StiImage, RowsLandInTheirPlace) {
  // 300 rows (more than 255) of width 8, each ending in an opaque pixel.
  const int w = 8, h = 300;
  std::vector<Bytes> rows;
  for (int y = 0; y < h; ++y) {
    Bytes row(w, 0);
    row[y % 5] = static_cast<std::uint8_t>(1 + y % 250);
    // Every third row ends in index 0 and the others in 56 to 255, so rows closing with a
    // transparent run and rows closing with an index both occur.
    row[w - 1] = y % 3 == 0 ? 0 : static_cast<std::uint8_t>(255 - y % 200);
    rows.push_back(row);
  }
  const auto img = DecodeOne(w, h, CompressRows(rows));
  ASSERT_TRUE(img.ok());
  for (int y = 0; y < h; ++y) {
    // ASSERT stops at the first wrong pixel; one misplaced row could otherwise report thousands of
    // failures.
    for (int x = 0; x < w; ++x) ASSERT_EQ(Pixel(*img, x, y), Entry(rows[y][x])) << x << "," << y;
  }
}

TEST(StiImage, DecodesTheIndexedSubImageOfSeveral) {
  // The three sub-images differ in size and indices, so using a neighbour's record or data would
  // give wrong pixels.
  const Bytes file = MakeSti(TestPalette(), {StiSub{1, 1, {1, 5, 0}}, StiSub{2, 1, {2, 6, 7, 0}},
                                             StiSub{1, 2, {1, 8, 0, 1, 9, 0}}});
  const DisplayPalette p = MakeDisplayPalette(file);
  const auto second = DecodeSubImage(file, 1, 3, p);
  ASSERT_TRUE(second.ok());
  EXPECT_EQ(Pixel(*second, 1, 0), Entry(7));
  const auto third = DecodeSubImage(file, 2, 3, p);
  ASSERT_TRUE(third.ok());
  EXPECT_EQ(Pixel(*third, 0, 0), Entry(8));
  EXPECT_EQ(Pixel(*third, 0, 1), Entry(9));
}

TEST(StiImage, ShortAndLongDataStayInsideThePicture) {
  // Pixels the data does not cover are transparent. A pixel past a row's width lands where its
  // row and column place it, when its three bytes lie inside the area: in the row's padding
  // (zeroed again at the row's end), then in the row above; rows past the height fall outside.
  struct Case {
    const char* what;
    Bytes data;
    std::vector<std::vector<int>> rows;  // expected palette entries, top row first
  };
  // In "long row", the top row's fourth pixel falls into padding and its fifth past the end of the
  // area. The second row's fifth pixel, transparent, lands on the top row's first, and its sixth,
  // index 9, on the top row's second. That leaves 0, 9, 3 on top.
  const Case cases[] = {
      {"short rows", {1, 5, 0, 0}, {{5, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
      {"no data", {}, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
      {"last row unended", {0, 0, 2, 6, 7}, {{0, 0, 0}, {0, 0, 0}, {6, 7, 0}}},
      {"long row", {5, 1, 2, 3, 4, 5, 0, 0x85, 1, 9, 0, 1, 8}, {{0, 9, 3}, {0, 0, 0}, {8, 0, 0}}},
      {"extra rows", {0, 0, 0, 1, 4, 0, 1, 4, 0}, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
      {"literal cut by the end", {3, 1, 2}, {{1, 2, 0}, {0, 0, 0}, {0, 0, 0}}},
  };
  for (const Case& c : cases) {
    const auto img = DecodeOne(3, 3, c.data);
    ASSERT_TRUE(img.ok()) << c.what;
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < 3; ++x) {
        EXPECT_EQ(Pixel(*img, x, y), Entry(c.rows[y][x])) << c.what << " " << x << "," << y;
      }
      // Nine of the twelve bytes in a row are pixels, so byte 9 is the first padding byte. In
      // "long row" a pixel is written there first, and only the clearing at the row's end makes it
      // zero.
      EXPECT_EQ(img->bitmap_file[54 + y * 12 + 9], 0) << c.what;  // padding
    }
  }
}

TEST(StiImage, RowEndsWithoutPaddingKeepTheirNeighbours) {
  // Width 4 has no padding: the top row ends at the end of the area and each row's last pixel
  // is followed by the first pixel of the row above it.
  const struct {
    Bytes data;
    std::vector<std::vector<int>> rows;
  } cases[] = {
      {{1, 5, 0, 4, 1, 2, 3, 4, 0, 0x84, 0}, {{5, 0, 0, 0}, {1, 2, 3, 4}, {0, 0, 0, 0}}},
      {{4, 6, 7, 8, 9, 0, 0x82, 2, 1, 2, 0, 3, 3, 4, 5},
       {{6, 7, 8, 9}, {0, 0, 1, 2}, {3, 4, 5, 0}}},
  };
  // In the first case the 5 at the start of the top row directly follows the second row's last
  // pixel. Clearing padding that does not exist, after the second row, would wipe it out.
  for (const auto& c : cases) {
    const auto img = DecodeOne(4, 3, c.data);
    ASSERT_TRUE(img.ok());
    ASSERT_EQ(img->bitmap_file.size(), 54u + 36);
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < 4; ++x)
        EXPECT_EQ(Pixel(*img, x, y), Entry(c.rows[y][x])) << x << "," << y;
    }
  }
}

TEST(StiImage, DamagedFilesFailClearly) {
  const Bytes good = MakeSti(TestPalette(), {StiSub{2, 2, CompressRows({{1, 2}, {3, 4}})},
                                             StiSub{2, 1, CompressRows({{5, 6}})}});
  const DisplayPalette p = MakeDisplayPalette(good);
  // The unchanged file must decode, so that each case below fails because of its own change.
  ASSERT_TRUE(DecodeSubImage(good, 1, 2, p).ok());
  // Each change is made to a fresh copy, so the cases do not affect one another.
  auto with = [&](auto change) {
    Bytes f = good;
    change(f);
    return f;
  };
  const std::size_t table = kStiTableOffset;
  struct Case {
    const char* what;
    Bytes file;
    std::uint16_t index, count;
    StatusCode code;
  };
  // The cut lengths are one byte short of a boundary: the palette ends at 64 + 768 = 832, and two
  // table records of 16 bytes need 32.
  const Case cases[] = {
      {"index = count", good, 2, 2, StatusCode::kInvalidArgument},
      {"no sub-images", good, 0, 0, StatusCode::kInvalidArgument},
      {"shorter than the palette", Bytes(good.begin(), good.begin() + 831), 0, 1,
       StatusCode::kCorrupt},
      {"shorter than the table", Bytes(good.begin(), good.begin() + table + 31), 0, 2,
       StatusCode::kCorrupt},
      {"count beyond the table", good, 0, 900, StatusCode::kCorrupt},
      {"data cut off", Bytes(good.begin(), good.end() - 1), 1, 2, StatusCode::kCorrupt},
      {"data offset past the end", with([&](Bytes& f) { EncodeU32(&f[table + 16], 0xFFFFFFF0); }),
       1, 2, StatusCode::kCorrupt},
      {"data length past the end", with([&](Bytes& f) { EncodeU32(&f[table + 4], 0xFFFFFFFF); }), 0,
       2, StatusCode::kCorrupt},
      // Otherwise whole, but flagged as a 16-bit picture: its bytes are no palette or table.
      {"16-bit flag", with([&](Bytes& f) { EncodeU32(&f[kStiFlagsOffset], kStiFlagRgb); }), 0, 2,
       StatusCode::kCorrupt},
      {"too large", with([&](Bytes& f) {
         // A row of 65535 pixels takes 196,605 bytes, rounded up to 196,608. Times 342 that is
         // 67,239,936, while 341 rows would stay under 67,108,864.
         EncodeU16(&f[table + kStiRecordWidth], 65535);
         EncodeU16(&f[table + kStiRecordHeight], 342);  // 196,608 bytes a row: just past 64 MiB
       }),
       0, 2, StatusCode::kTooLarge},
  };
  for (const Case& c : cases) {
    const auto r = DecodeSubImage(c.file, c.index, c.count, p);
    // The status is read only on failure. A damaged file that decodes after all shows up as kOk
    // against the expected code.
    EXPECT_EQ(r.ok() ? StatusCode::kOk : r.status().code(), c.code) << c.what;
  }
  // Other flags (indexed, compressed) are the ordinary pictures'.
  EXPECT_TRUE(DecodeSubImage(with([&](Bytes& f) { EncodeU32(&f[kStiFlagsOffset], 0x28); }), 1, 2, p).ok());
  // Just below the limit still decodes: 65535 wide, 85 rows (16711680 bytes).
  const Bytes big = with([&](Bytes& f) {
    EncodeU16(&f[table + kStiRecordWidth], 65535);
    EncodeU16(&f[table + kStiRecordHeight], 85);
  });
  // The record still points at the few bytes of a 2 by 2 picture. Missing pixels count as
  // transparent, so this is not an error.
  const auto r = DecodeSubImage(big, 0, 2, p);
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r->bitmap_file.size(), 54u + 196608u * 85);
}

TEST(StiImage, EmptySubImageGivesHeadersOnly) {
  for (auto [w, h] : {std::pair{0, 5}, std::pair{5, 0}, std::pair{0, 0}}) {
    // The data still holds one pixel and a row end, which must be dropped because there is no area
    // to hold them.
    const auto img = DecodeOne(w, h, {1, 7, 0});
    ASSERT_TRUE(img.ok());
    EXPECT_EQ(img->width, w);
    EXPECT_EQ(img->height, h);
    ASSERT_EQ(img->bitmap_file.size(), 54u);
    EXPECT_EQ(DecodeU32(&img->bitmap_file[2]), 54u);
    EXPECT_EQ(DecodeU32(&img->bitmap_file[34]), 0u);
  }
}

}  // namespace
}  // namespace tarvex
