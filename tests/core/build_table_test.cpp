// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/exe/build_table.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace tarvex {
namespace {

// The first bytes of an executable of `row`: zeros with the row's signature at offset 128.
Bytes HeadOf(int row) {
  // The buffer is 160 bytes: 128 of zeros, the 16-byte signature at 128..143, and 16 spare zeros
  // behind it.
  Bytes head(kSignatureOffset + kSignatureSize + 16, 0);
  const auto& sig = BuildTable[row].signature;
  std::copy(sig.begin(), sig.end(), head.begin() + kSignatureOffset);
  return head;
}

TEST(DetectBuild, EveryRowIsRecognisedBySizeAndSignature) {
  // The row number is also the expected answer, so a row repeating an earlier row's size and
  // signature would fail here: one input cannot give two numbers.
  for (int row = 0; row < kBuildCount; ++row) {
    EXPECT_EQ(DetectBuild(BuildTable[row].file_size, HeadOf(row)), row) << "row " << row;
  }
}

TEST(DetectBuild, OneByteMoreOrLessIsNotRecognised) {
  for (int row = 0; row < kBuildCount; ++row) {
    const std::uint64_t size = BuildTable[row].file_size;
    EXPECT_EQ(DetectBuild(size + 1, HeadOf(row)), std::nullopt) << "row " << row;
    EXPECT_EQ(DetectBuild(size - 1, HeadOf(row)), std::nullopt) << "row " << row;
  }
}

TEST(DetectBuild, AnySingleChangedSignatureByteIsNotRecognised) {
  for (int row = 0; row < kBuildCount; ++row) {
    for (std::size_t i = 0; i < kSignatureSize; ++i) {
      Bytes head = HeadOf(row);
      // XOR changes the byte whatever its value, while a fixed replacement could equal the
      // original and leave the signature intact.
      head[kSignatureOffset + i] ^= 0x01;
      EXPECT_EQ(DetectBuild(BuildTable[row].file_size, head), std::nullopt)
          << "row " << row << " byte " << i;
    }
  }
}

TEST(DetectBuild, RowsSharingASizeAreToldApartBySignature) {
  // Rows 5 and 6 differ only in bytes 136..139; row 5's signature at row 8's size is row 8.
  constexpr std::uint64_t kSize56 = 2827776, kSize78 = 2826240;
  // Both calls pass the same size, so the signature alone has to decide.
  EXPECT_EQ(DetectBuild(kSize56, HeadOf(5)), 5);
  EXPECT_EQ(DetectBuild(kSize56, HeadOf(6)), 6);
  Bytes mixed = HeadOf(5);
  // Bytes 136..139 of the head are signature bytes 8..11. Copying them from row 6 over row 5's
  // head must be enough to turn the answer from 5 into 6.
  for (std::size_t i = 136; i < 140; ++i) mixed[i] = HeadOf(6)[i];
  EXPECT_EQ(DetectBuild(kSize56, mixed), 6);
  // The same head gave 5 at the other size, so a signature without its size does not identify a
  // row.
  EXPECT_EQ(DetectBuild(kSize78, HeadOf(5)), 8);
  EXPECT_EQ(DetectBuild(BuildTable[17].file_size, HeadOf(18)), 18);
}

TEST(DetectBuild, HeadShorterThanTheSignatureIsNotRecognised) {
  const Bytes head = HeadOf(3);
  // The span ends after 143 bytes, one short of the full signature. The size and the bytes present
  // are right, so the length is the reason to refuse.
  const ByteSpan short_head(head.data(), kSignatureOffset + kSignatureSize - 1);
  EXPECT_EQ(DetectBuild(BuildTable[3].file_size, short_head), std::nullopt);
  EXPECT_EQ(DetectBuild(BuildTable[3].file_size, ByteSpan()), std::nullopt);
  // A whole file shorter than 144 bytes matches no size either.
  EXPECT_EQ(DetectBuild(100, ByteSpan(head.data(), 100)), std::nullopt);
}

TEST(BuildTable, NoTwoRowsShareSizeAndSignatureAndNamesAreAsPublished) {
  std::set<std::pair<std::uint32_t, std::array<std::uint8_t, kSignatureSize>>> seen;
  for (const GameBuild& b : BuildTable) {
    // insert() reports false in second when the pair is already there. Two rows may share a size
    // or a signature, but not both.
    EXPECT_TRUE(seen.insert({b.file_size, b.signature}).second) << b.name;
  }
  EXPECT_EQ(BuildTable[1].name, kBuildNameDI5Rus);
  EXPECT_EQ(BuildTable[16].name, kBuildNameBuka);
  // Rows 0..16 have shop texts and rows from 17 on do not; a row inserted before 17 shifts this
  // limit and the row numbers used in the other tests.
  for (int row = 0; row < kBuildCount; ++row) EXPECT_EQ(BuildTable[row].HasShopTexts(), row < 17);
}

// Spot checks typed independently of the table source.
TEST(BuildTable, SampledRowsMatchThePublishedValues) {
  const GameBuild& b12 = BuildTable[12];
  EXPECT_EQ(b12.file_size, 2703360u);
  EXPECT_EQ(b12.fit_table_start, 0x21BD24u);
  EXPECT_EQ(b12.combine3_table_end, 0x21C2C0u);
  EXPECT_EQ(b12.burst_sound_names, 0x21CC32u);
  EXPECT_EQ(b12.table_offsets[kExplosivesTable], 0x21CB41u);
  const GameBuild& b19 = BuildTable[19];
  EXPECT_STREQ(b19.item_desc_file, "\\data\\binarydata\\itmdsc25.edt");
  EXPECT_EQ(b19.sound_names, 0x261738u);
  EXPECT_EQ(b19.table_offsets[kStockTable], 0x286C84u);
  // Checking the first and last of the 16 bytes also shows a signature typed in with a shift.
  EXPECT_EQ(b19.signature[0], 0xAF);
  EXPECT_EQ(b19.signature[15], 0xDE);
  EXPECT_STREQ(BuildTable[1].shop_desc_file, "\\data\\binarydata\\DI5bdscr.edt");
}

}  // namespace
}  // namespace tarvex
