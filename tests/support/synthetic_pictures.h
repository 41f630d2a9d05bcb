// SPDX-License-Identifier: GPL-3.0-or-later
// Item pictures of the synthetic game: simple drawn silhouettes (a gun, a box, a vest,
// a grenade, ...) in earthy colours on a transparent background.
#pragma once

#include <cstdint>

#include "support/synthetic_catalog.h"
#include "support/synthetic_random.h"
#include "support/synthetic_sti.h"

namespace tarvex::synthetic {

// Entry 0 is the transparent colour FF00FF (red 255, green 0, blue 255); entries 1..240
// are 15 ramps of 16 shades of earthy colours, dark to light; the rest greys.
StiPalette MakeEarthyPalette();

enum class PictureScale { kSmall, kBig };  // about 20..60 x 15..30, 60..120 x 25..60 pixels

// A picture of the item's kind; size and proportions vary with `rng`.
IndexImage DrawItemPicture(ItemKind kind, PictureScale scale, SyntheticRandom& rng);

}  // namespace tarvex::synthetic
