// SPDX-License-Identifier: GPL-3.0-or-later
// The synthetic game's item list: what each of the 351 items is, its picture and its
// texts. The executable's records and the description files and pictures are all made
// from one catalog, so that they agree (a gun has a gun's record, name and picture).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tarvex::synthetic {

inline constexpr int kSyntheticItemCount = 351;
inline constexpr int kPictureGroupCount = 4;

enum class ItemKind : std::uint8_t {
  kNothing,
  // weapons
  kPistol, kMachinePistol, kSmg, kRifle, kSniperRifle, kAssaultRifle, kMachineGun, kShotgun,
  kKnife, kThrowingKnife, kMachete, kKnuckles, kUnderbarrelLauncher, kGrenadeLauncher, kRocketLauncher,
  // ammunition, explosives, armour
  kMagazine,
  kHandGrenade, kLauncherGrenade, kRocket, kMine, kCharge,
  kHelmet, kVest, kLeggings, kHide,
  // everything else
  kMedkit, kToolKit, kAttachment, kFaceGear, kKey, kMoney, kCanteen, kGear,
};

bool IsWeaponKind(ItemKind kind);  // kPistol .. kRocketLauncher
bool IsGunKind(ItemKind kind);     // fires rounds of a calibre

struct CatalogItem {
  ItemKind kind = ItemKind::kNothing;
  int group = 0;    // graphic group 0..3
  int picture = 0;  // picture number within the group (sub-image of the group's small file)
  int calibre = 0;  // 0, or ammunition type + 1 (guns, magazines, rockets)
  int variant = 0;  // kind-specific: explosion kind, armour kind, magazine kind, ...
  int rounds = 0;   // magazine size of guns and magazines
  // 8-bit texts, Windows-1251 for the Russian builds.
  std::string short_name, long_name, description, shop_name, shop_description;
};

struct SyntheticCatalog {
  bool russian = false;
  std::array<CatalogItem, kSyntheticItemCount> items;
  std::vector<std::string> ammo_long_names;   // one per ammunition type of the build, 8-bit
  std::vector<std::string> ammo_short_names;
  std::array<int, kPictureGroupCount> pictures_in_group{};  // pictures 0..n-1 are used
};

// Builds whose texts are Russian: every row whose name contains "Rus".
bool IsRussianBuild(int build);

SyntheticCatalog MakeSyntheticCatalog(int build, std::uint32_t seed);

}  // namespace tarvex::synthetic
