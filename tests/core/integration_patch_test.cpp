// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/attach/integration_patch.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tarvex {
namespace {

// Checks the table of byte runs that patches one build's executable, and the functions that write
// the runs and detect them. No real executable is needed: the fixture makes an image of that
// build's size filled with 0x90, so stray writes show up against the fill. The same BuildTable row
// supplies both the image size and the build passed to IsPatchInstalled.
constexpr int kBukaRow = 16;

// The range is half-open: RunBytes(0, 21) adds up runs 0 to 20.
std::size_t RunBytes(std::size_t first, std::size_t last) {
  std::size_t n = 0;
  for (std::size_t i = first; i < last; ++i) n += IntegrationPatch[i].bytes.size();
  return n;
}

TEST(IntegrationPatchData, SizesAndPlacement) {
  EXPECT_EQ(RunBytes(0, 21), 139u);
  // With 139 bytes in all, 26 for detection leave 113 in the runs before kPatchDetectionFirstRun.
  EXPECT_EQ(RunBytes(kPatchDetectionFirstRun, 21), 26u);
  // Runs never overlap, so the order of writing them does not matter, and all lie in the build.
  for (std::size_t i = 0; i < IntegrationPatch.size(); ++i) {
    const PatchRun& a = IntegrationPatch[i];
    EXPECT_TRUE(InRange(BuildTable[kBukaRow].file_size, a.offset, a.bytes.size()));
    for (std::size_t j = i + 1; j < IntegrationPatch.size(); ++j) {
      const PatchRun& b = IntegrationPatch[j];
      // Ends are exclusive, so runs that touch are allowed. The message counts runs from 1, the
      // table from 0.
      EXPECT_TRUE(a.offset + a.bytes.size() <= b.offset || b.offset + b.bytes.size() <= a.offset)
          << "runs " << i + 1 << " and " << j + 1;
    }
  }
}

class PatchImage : public ::testing::Test {
 protected:
  Bytes exe = Bytes(BuildTable[kBukaRow].file_size, 0x90);
  const GameBuild& buka = BuildTable[kBukaRow];
};

TEST_F(PatchImage, ApplyWritesEveryRunAndNothingElse) {
  EXPECT_FALSE(IsPatchInstalled(exe, buka));
  ASSERT_TRUE(ApplyIntegrationPatch(exe));
  EXPECT_TRUE(IsPatchInstalled(exe, buka));
  // Literal bytes are compared here because a wrong table entry, copied faithfully, would still
  // pass IsPatchInstalled.
  EXPECT_EQ(Bytes(exe.begin() + 0xD7415, exe.begin() + 0xD7418), (Bytes{0x66, 0x81, 0xFA}));
  EXPECT_EQ(Bytes(exe.begin() + 0xD774B, exe.begin() + 0xD774F), (Bytes{0xF5, 0x22, 0x00, 0x00}));
  EXPECT_EQ(Bytes(exe.begin() + 0xE18BE, exe.begin() + 0xE18C0), (Bytes{0x82, 0x81}));
  // Blank out the runs again: what is left must be the untouched fill.
  for (const PatchRun& run : IntegrationPatch) {
    std::fill_n(exe.begin() + run.offset, run.bytes.size(), 0x90);
  }
  EXPECT_TRUE(std::all_of(exe.begin(), exe.end(), [](std::uint8_t c) { return c == 0x90; }));
}

TEST_F(PatchImage, OnlyTheDetectionRunsDecide) {
  for (std::size_t i = kPatchDetectionFirstRun; i < IntegrationPatch.size(); ++i) {
    const PatchRun& run = IntegrationPatch[i];
    // The earlier runs stay 0x90, and the image must count as patched all the same.
    std::copy(run.bytes.begin(), run.bytes.end(), exe.begin() + run.offset);
  }
  EXPECT_TRUE(IsPatchInstalled(exe, buka));
  exe[IntegrationPatch[20].offset + 1] ^= 0xFF;  // one detection byte off
  EXPECT_FALSE(IsPatchInstalled(exe, buka));
}

TEST_F(PatchImage, NoOtherBuildCountsAsPatched) {
  ASSERT_TRUE(ApplyIntegrationPatch(exe));
  for (int row = 0; row < kBuildCount; ++row) {
    // The image is the same for each row, so the answer depends on the build passed in: only row
    // 16 may give true.
    EXPECT_EQ(IsPatchInstalled(exe, BuildTable[row]), row == kBukaRow) << "row " << row;
  }
}

TEST_F(PatchImage, ImageTooSmallIsRefusedWhole) {
  // The furthest run ends at 0xFCDD0. The size has to be checked before the first write, or the
  // runs that do fit would leave a half-patched image.
  Bytes tiny(0xFCDCF, 0x90);  // one byte short of the furthest run's end
  EXPECT_FALSE(ApplyIntegrationPatch(tiny));
  EXPECT_TRUE(std::all_of(tiny.begin(), tiny.end(), [](std::uint8_t c) { return c == 0x90; }));
  EXPECT_FALSE(IsPatchInstalled(tiny, buka));
  EXPECT_FALSE(IsPatchInstalled(ByteSpan(), buka));
}

}  // namespace
}  // namespace tarvex
