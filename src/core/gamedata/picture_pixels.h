// SPDX-License-Identifier: GPL-3.0-or-later
// A sub-image of a .sti file as red, green, blue, alpha pixels: what is written to an image
// file when a picture is taken out of the game.
#pragma once

#include <cstdint>

#include "core/base/bytes.h"
#include "core/base/status.h"
#include "core/gamedata/indexed_picture.h"

namespace tarvex {

// Decodes sub-image `index` of a file of `count` sub-images as DecodeSubImage does, with
// alpha 0 wherever the game draws nothing (transparent runs, and what the data does not
// cover) and every other pixel opaque in its palette colour, also one that happens to equal
// palette entry 0's colour. Fails as DecodeSubImage fails.
Result<RgbaPicture> DecodeSubImageRgba(ByteSpan sti, std::uint16_t index, std::uint16_t count);

// The indices in the palette's colours, entry 0 transparent.
RgbaPicture RgbaOfIndexed(const IndexedPicture& picture, const FilePalette& palette);

}  // namespace tarvex
