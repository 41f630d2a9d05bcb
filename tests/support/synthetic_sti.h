// SPDX-License-Identifier: GPL-3.0-or-later
// Writer of the game's .sti images of many sub-images sharing one palette, each compressed
// by the core's encoder (sti_encoder.h), or given as raw control bytes to build damaged ones.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/base/bytes.h"
#include "core/gamedata/indexed_picture.h"

namespace tarvex {

using StiPalette = FilePalette;  // red, green, blue per entry, as stored
// A picture of palette indices, row-major, top row first; index 0 is transparent.
using IndexImage = IndexedPicture;

// A sub-image as stored: its size and its compressed rows (which need not match the
// size, so tests can build damaged pictures).
struct StiSubImageData {
  std::uint16_t width = 0;
  std::uint16_t height = 0;
  Bytes compressed;
};

// The file: header with the count, palette, sub-image table, pixel data area.
Bytes AssembleStiFile(const StiPalette& palette, const std::vector<StiSubImageData>& sub_images);

Bytes EncodeStiFile(const StiPalette& palette, const std::vector<IndexImage>& images);

}  // namespace tarvex
