// SPDX-License-Identifier: GPL-3.0-or-later
// The integrated-attachments patch of the one build it is made for: fixed bytes at fixed file
// offsets that let a weapon carry attachment devices built in (IntegratedMask bits).
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "core/base/bytes.h"
#include "core/exe/build_table.h"

namespace tarvex {

struct PatchRun {
  std::uint32_t offset;
  std::span<const std::uint8_t> bytes;
};

// 139 bytes in 21 runs. Runs 11..21 (indexes 10..20, 26 bytes) are the ones looked at to tell
// whether the patch is present.
extern const std::array<PatchRun, 21> IntegrationPatch;
inline constexpr std::size_t kPatchDetectionFirstRun = 10;

// The build's name is "V1.02 Rus (Buka)" exactly and runs 11..21 are present.
bool IsPatchInstalled(ByteSpan exe, const GameBuild& b);
// Writes all 21 runs; false (nothing written) when the image is too small for any of them.
bool ApplyIntegrationPatch(MutableByteSpan exe);

}  // namespace tarvex
