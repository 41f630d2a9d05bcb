// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/attach/integration_patch.h"

#include <algorithm>
#include <string_view>

namespace tarvex {

namespace {

// clang-format off
constexpr std::uint8_t kRun1[]  = {0x66, 0x81, 0xFA, 0xD0, 0x00, 0xB4, 0x01, 0x74, 0x7D, 0xEB, 0x43};
// Each array's length is taken from its bytes and decides how much of the image its run
// overwrites. The arrays must outlive the table below, whose spans point to them without owning a
// copy.
constexpr std::uint8_t kRun2[]  = {0x66, 0x81, 0xFA, 0xF1, 0x00, 0xB4, 0x08, 0x74, 0x2F, 0xB4, 0x02, 0xEB, 0x66};
constexpr std::uint8_t kRun3[]  = {0xE9, 0x97, 0x00, 0x00, 0x00};
constexpr std::uint8_t kRun4[]  = {0x66, 0x81, 0xFA, 0xD1, 0x00, 0x74, 0x5A, 0xEB, 0x61};
constexpr std::uint8_t kRun5[]  = {0x84, 0xA1, 0x8F, 0x64, 0x60, 0x00, 0x74, 0x01, 0xC3};
constexpr std::uint8_t kRun6[]  = {0x8B, 0x54, 0x24, 0x04, 0x0F, 0xB7, 0x02, 0x8D, 0x0C, 0x40, 0xEB, 0x64};
constexpr std::uint8_t kRun7[]  = {0x8D, 0x0C, 0x88, 0xD1, 0xE1, 0xB0, 0xEC, 0xE9, 0x82, 0x01, 0x00, 0x00};
constexpr std::uint8_t kRun8[]  = {0x8B, 0x54, 0x24, 0x08, 0x66, 0x81, 0xFA, 0xCF, 0x00, 0xE9, 0xA1, 0x00, 0x00, 0x00};
constexpr std::uint8_t kRun9[]  = {0xB4, 0x10, 0x0F, 0x84, 0x3E, 0xD8, 0xFF, 0xFF, 0x66, 0x81, 0xFA, 0x32, 0x00, 0xEB, 0x13};
constexpr std::uint8_t kRun10[] = {0xB4, 0x04, 0x0F, 0x84, 0x1C, 0xD8, 0xFF, 0xFF, 0xE9, 0xF5, 0xD6, 0xFF, 0xFF};
constexpr std::uint8_t kRun11[] = {0x36, 0x63};
constexpr std::uint8_t kRun12[] = {0x4A, 0x66};
constexpr std::uint8_t kRun13[] = {0xF5, 0x22, 0x00, 0x00};
constexpr std::uint8_t kRun14[] = {0xC0, 0x3F};
constexpr std::uint8_t kRun15[] = {0x81, 0xCC};
constexpr std::uint8_t kRun16[] = {0x72, 0xCC};
constexpr std::uint8_t kRun17[] = {0xF6, 0xC1, 0x12, 0x74};
constexpr std::uint8_t kRun18[] = {0xB0, 0x62};
constexpr std::uint8_t kRun19[] = {0xD6, 0x88};
constexpr std::uint8_t kRun20[] = {0x69, 0x87};
constexpr std::uint8_t kRun21[] = {0x82, 0x81};
// clang-format on

bool RunFits(std::size_t image_size, const PatchRun& run) {
  return InRange(image_size, run.offset, run.bytes.size());
}

}  // namespace

// Not sorted by offset, and the position matters: detection starts at index 10, which is kRun11,
// so a run moved across that border changes what IsPatchInstalled looks at.
const std::array<PatchRun, 21> IntegrationPatch = {{
    {0xD7415, kRun1},  {0xD7463, kRun2},  {0xD749B, kRun3},  {0xD74D6, kRun4},  {0xD7537, kRun5},
    {0xD9A44, kRun6},  {0xD9AB4, kRun7},  {0xD9C42, kRun8},  {0xD9CF1, kRun9},  {0xD9D13, kRun10},
    {0xE370A, kRun11}, {0xE33F6, kRun12}, {0xD774B, kRun13}, {0xE5A80, kRun14}, {0xFCDBF, kRun15},
    {0xFCDCE, kRun16}, {0xE5575, kRun17}, {0xE3790, kRun18}, {0xE116A, kRun19}, {0xE12D7, kRun20},
    {0xE18BE, kRun21},
}};

bool IsPatchInstalled(ByteSpan exe, const GameBuild& b) {
  // The offsets mean something only in this one build, so an image of another build is answered
  // without looking at its bytes.
  if (std::string_view(b.name) != kBuildNameBuka) return false;
  return std::all_of(IntegrationPatch.begin() + kPatchDetectionFirstRun, IntegrationPatch.end(),
                     [&](const PatchRun& run) {
                       // The range test guards the comparison, which would otherwise read past the
                       // end of a short image; such a run counts as absent.
                       return RunFits(exe.size(), run) &&
                              std::equal(run.bytes.begin(), run.bytes.end(),
                                         exe.begin() + run.offset);
                     });
}

// Takes no build, so matching the image to the patch is up to the caller. Applying it twice gives
// the same bytes.
bool ApplyIntegrationPatch(MutableByteSpan exe) {
  // All runs are checked before the first is written, so a short image is never left half patched.
  // The run reaching furthest is kRun16, ending at 0xFCDCE + 2, so the image needs at least
  // 0xFCDD0 (1035728) bytes.
  for (const PatchRun& run : IntegrationPatch) {
    if (!RunFits(exe.size(), run)) return false;
  }
  for (const PatchRun& run : IntegrationPatch) {
    std::copy(run.bytes.begin(), run.bytes.end(), exe.begin() + run.offset);
  }
  return true;
}

}  // namespace tarvex
