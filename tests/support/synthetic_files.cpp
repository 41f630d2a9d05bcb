// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/synthetic_files.h"

#include <array>

#include "core/exe/build_table.h"
#include "support/synthetic_pictures.h"
#include "support/synthetic_text.h"

namespace tarvex::synthetic {

namespace {

// Texts never fill their field, so every field keeps its ending 0 unit.
void PutField(Bytes& file, int record, std::size_t offset, std::size_t size, const std::string& text) {
  // The size is in bytes and a character takes two, with one unit held back for the ending 0: a
  // field of 80 bytes takes 39 characters.
  const std::size_t max_chars = size / 2 - 1;
  PutShiftedText(file, static_cast<std::size_t>(record) * kDescRecordSize + offset, size,
                 std::string_view(text).substr(0, max_chars));
}

}  // namespace

// Fills only the item fields; the shop fields and any records past the last item stay zero.
Bytes MakeItemDescriptionFile(const SyntheticCatalog& catalog) {
  Bytes file(kDescRecordSize * kDescRecordCount, 0);
  for (int n = 0; n < kSyntheticItemCount; ++n) {
    const CatalogItem& item = catalog.items[static_cast<std::size_t>(n)];
    PutField(file, n, kShortNameOffset, kShortNameSize, item.short_name);
    PutField(file, n, kLongNameOffset, kLongNameSize, item.long_name);
    PutField(file, n, kDescriptionOffset, kDescriptionSize, item.description);
  }
  return file;
}

// The same record layout as the item file, but with only the shop fields filled. Record n is item
// n in both.
Bytes MakeShopDescriptionFile(const SyntheticCatalog& catalog) {
  Bytes file(kDescRecordSize * kDescRecordCount, 0);
  for (int n = 0; n < kSyntheticItemCount; ++n) {
    const CatalogItem& item = catalog.items[static_cast<std::size_t>(n)];
    PutField(file, n, kShopNameOffset, kShopNameSize, item.shop_name);
    PutField(file, n, kShopDescriptionOffset, kShopDescriptionSize, item.shop_description);
  }
  return file;
}

// Undoes AssignPicture by searching the catalog: group 1, picture 29 gives item 100. Returns -1
// when no item uses the picture.
int ItemOfPicture(const SyntheticCatalog& catalog, int group, int picture) {
  for (int n = 0; n < kSyntheticItemCount; ++n) {
    const CatalogItem& item = catalog.items[static_cast<std::size_t>(n)];
    if (item.group == group && item.picture == picture) return n;
  }
  return -1;
}

// The position in the result is the picture number. One generator serves the whole group, so each
// picture depends on the draws made for those before it.
std::vector<IndexImage> DrawSmallPictures(const SyntheticCatalog& catalog, int group, std::uint32_t seed) {
  SyntheticRandom rng = SyntheticRandom::For(seed, "small picture " + std::to_string(group));
  std::vector<IndexImage> images;
  // An unknown group counts as having no pictures and gives an empty list.
  const int count = group >= 0 && group < kPictureGroupCount ? catalog.pictures_in_group[static_cast<std::size_t>(group)] : 0;
  for (int p = 0; p < count; ++p) {
    const int item = ItemOfPicture(catalog, group, p);
    const ItemKind kind = item < 0 ? ItemKind::kGear : catalog.items[static_cast<std::size_t>(item)].kind;
    images.push_back(DrawItemPicture(kind, PictureScale::kSmall, rng));
  }
  return images;
}

// The generator is named after the group and picture, so a big picture can be drawn alone, in any
// order, with the same result.
IndexImage DrawBigPicture(const SyntheticCatalog& catalog, int group, int picture, std::uint32_t seed) {
  SyntheticRandom rng =
      SyntheticRandom::For(seed, "big picture " + std::to_string(group) + " " + std::to_string(picture));
  const int item = ItemOfPicture(catalog, group, picture);
  // A picture that no item uses is drawn as gear.
  const ItemKind kind = item < 0 ? ItemKind::kGear : catalog.items[static_cast<std::size_t>(item)].kind;
  return DrawItemPicture(kind, PictureScale::kBig, rng);
}

Bytes MakeSmallPictureFile(const SyntheticCatalog& catalog, int group, std::uint32_t seed) {
  return EncodeStiFile(MakeEarthyPalette(), DrawSmallPictures(catalog, group, seed));
}

// Unlike the small file, which holds a whole group, a big file holds a single image.
Bytes MakeBigPictureFile(const SyntheticCatalog& catalog, int group, int picture, std::uint32_t seed) {
  return EncodeStiFile(MakeEarthyPalette(), {DrawBigPicture(catalog, group, picture, seed)});
}

// Returns an empty name for a group outside 0..3.
std::string StandardSmallPictureName(int group) {
  static constexpr std::array<const char*, kPictureGroupCount> kNames = {"mdguns.sti", "mdp1items.sti",
                                                                          "mdp2items.sti", "mdp3items.sti"};
  return group >= 0 && group < kPictureGroupCount ? kNames[static_cast<std::size_t>(group)] : "";
}

std::string BuildSmallPictureName(std::string_view build_name, int group) {
  static constexpr std::array<const char*, 3> kDi5 = {"DI5gns.sti", "DI5itm1.sti", "DI5itm2.sti"};
  // This build has its own names for groups 0 to 2 only; group 3 falls through to the standard
  // mdp3items.sti.
  if (build_name == kBuildNameDI5Rus && group >= 0 && group < 3) return kDi5[static_cast<std::size_t>(group)];
  return StandardSmallPictureName(group);
}

std::string BigPictureName(std::string_view build_name, int group, int picture) {
  const bool di5 = build_name == kBuildNameDI5Rus;
  std::string name;
  if (group == 0) name = di5 ? "gwf" : "GUN";
  else if (di5 && group < 3) name = "DI5i" + std::to_string(group) + "t";
  else name = "P" + std::to_string(group) + "ITEM";
  // Numbers are padded to at least two digits: group 1, picture 7 is P1ITEM07.sti, or DI5i1t07.sti
  // for the DI5 build, while picture 100 keeps its three digits.
  if (picture < 10) name += "0";
  return name + std::to_string(picture) + ".sti";
}

}  // namespace tarvex::synthetic
