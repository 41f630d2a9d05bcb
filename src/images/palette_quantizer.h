// SPDX-License-Identifier: GPL-3.0-or-later
// Colours of a picture brought down to what a game picture file holds: a palette of 256
// entries whose entry 0 is transparent. Quantizing and remapping are libimagequant's (with
// dithering); fully transparent pixels become entry 0, every other pixel is taken as opaque.
#pragma once

#include <array>
#include <cstdint>

#include "core/base/status.h"
#include "core/gamedata/indexed_picture.h"

namespace tarvex {

struct QuantizedPicture {
  FilePalette palette{};
  IndexedPicture picture;
};

// A palette of at most 255 colours made for the picture, in entries 1..255; entry 0 is
// `transparent` (the colour the game's files give it) and unused entries are black. Fails
// (kInvalidArgument) for a picture without pixels or whose pixels do not match its size.
Result<QuantizedPicture> QuantizePicture(const RgbaPicture& picture,
                                         const std::array<std::uint8_t, 3>& transparent);

// The picture in entries 1..255 of `palette` as it stands (entry 0 for the transparent
// pixels). Fails as QuantizePicture does.
Result<IndexedPicture> MapOntoPalette(const RgbaPicture& picture, const FilePalette& palette);

}  // namespace tarvex
