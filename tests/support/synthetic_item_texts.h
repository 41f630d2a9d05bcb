// SPDX-License-Identifier: GPL-3.0-or-later
// Names and descriptions of the synthetic items, English or Russian (Windows-1251).
#pragma once

#include <cstdint>

#include "support/synthetic_catalog.h"

namespace tarvex::synthetic {

// Fills the texts of every catalog item and the build's ammunition-type names from the
// items' kinds, calibres and variants.
void FillItemTexts(SyntheticCatalog& catalog, int ammo_types, std::uint32_t seed);

}  // namespace tarvex::synthetic
