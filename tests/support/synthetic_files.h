// SPDX-License-Identifier: GPL-3.0-or-later
// Contents of the synthetic game's data files: description files, small- and
// big-picture files and their names.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/bytes.h"
#include "support/synthetic_catalog.h"
#include "support/synthetic_sti.h"

namespace tarvex::synthetic {

// 351 records of 800 bytes: short name, long name, description (item file) or shop
// name and shop description (shop file), as shifted text.
Bytes MakeItemDescriptionFile(const SyntheticCatalog& catalog);
Bytes MakeShopDescriptionFile(const SyntheticCatalog& catalog);

// The small-picture file of a group: one sub-image per picture of the group, sub-image
// p being picture p. The big picture of (group, picture): one sub-image.
Bytes MakeSmallPictureFile(const SyntheticCatalog& catalog, int group, std::uint32_t seed);
Bytes MakeBigPictureFile(const SyntheticCatalog& catalog, int group, int picture, std::uint32_t seed);

// The drawings those files are made from (palette indices, 0 transparent; the palette is
// MakeEarthyPalette()): what a viewer of the files must show.
std::vector<IndexImage> DrawSmallPictures(const SyntheticCatalog& catalog, int group, std::uint32_t seed);
IndexImage DrawBigPicture(const SyntheticCatalog& catalog, int group, int picture, std::uint32_t seed);

// The item of a (group, picture); -1 when no item uses it.
int ItemOfPicture(const SyntheticCatalog& catalog, int group, int picture);

// File names the game uses: the standard small-picture files ("mdguns.sti",
// "mdp1items.sti", "mdp2items.sti", "mdp3items.sti"), the "DI5 Rus" build's own
// ("DI5gns.sti", "DI5itm1.sti", "DI5itm2.sti", and the standard one for group 3), and
// big pictures: prefix (GUN, P<g>ITEM; for "DI5 Rus" gwf and DI5i<g>t below group 3),
// a 0 below picture 10, the picture number, ".sti".
std::string StandardSmallPictureName(int group);
std::string BuildSmallPictureName(std::string_view build_name, int group);
std::string BigPictureName(std::string_view build_name, int group, int picture);

}  // namespace tarvex::synthetic
