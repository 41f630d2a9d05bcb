// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/synthetic_catalog.h"

#include <algorithm>
#include <string_view>

#include "core/exe/build_table.h"
#include "support/synthetic_item_texts.h"
#include "support/synthetic_random.h"

namespace tarvex::synthetic {

namespace {

using K = ItemKind;

// Items 1..69: the weapon band, in the order the game lists its weapons (handguns
// first, long guns, blades, launchers). Item 50 is the under-barrel launcher that
// is also an attachment device.
constexpr std::array<ItemKind, 69> kWeaponBand = {
    K::kPistol, K::kPistol, K::kPistol, K::kPistol, K::kPistol, K::kPistol, K::kPistol,       // 1..7
    K::kMachinePistol, K::kMachinePistol, K::kMachinePistol,                                 // 8..10
    K::kSmg, K::kSmg, K::kSmg, K::kSmg, K::kSmg, K::kSmg, K::kSmg, K::kSmg,                  // 11..18
    K::kRifle, K::kRifle, K::kRifle, K::kRifle, K::kRifle,                                   // 19..23
    K::kSniperRifle, K::kSniperRifle, K::kSniperRifle, K::kSniperRifle, K::kSniperRifle,
    K::kSniperRifle,                                                                         // 24..29
    K::kAssaultRifle, K::kAssaultRifle, K::kAssaultRifle, K::kAssaultRifle, K::kAssaultRifle,
    K::kAssaultRifle, K::kAssaultRifle, K::kAssaultRifle, K::kAssaultRifle,                  // 30..38
    K::kMachineGun, K::kMachineGun, K::kMachineGun, K::kMachineGun,                          // 39..42
    K::kShotgun, K::kShotgun, K::kShotgun, K::kShotgun,                                      // 43..46
    K::kKnife, K::kThrowingKnife, K::kMachete,                                               // 47..49
    K::kUnderbarrelLauncher, K::kGrenadeLauncher, K::kRocketLauncher, K::kKnuckles,          // 50..53
    K::kPistol, K::kSmg, K::kAssaultRifle, K::kSniperRifle, K::kShotgun, K::kRifle,          // 54..59
    K::kMachineGun, K::kMachinePistol, K::kPistol, K::kAssaultRifle, K::kSmg, K::kPistol,    // 60..65
    K::kKnife, K::kAssaultRifle, K::kSniperRifle, K::kPistol,                                // 66..69
};

// Items 200..350 that are not fit devices cycle through this pattern.
constexpr std::array<ItemKind, 12> kMiscPattern = {
    K::kMedkit, K::kToolKit, K::kAttachment, K::kGear, K::kFaceGear, K::kKey,
    K::kCanteen, K::kGear, K::kMedkit, K::kMoney, K::kGear, K::kAttachment,
};

// The fit devices keep their fixed item numbers.
constexpr std::array<int, 7> kFitDeviceItems = {207, 208, 209, 241, 244, 307, 310};

// Ammunition types (index k is calibre k + 1). Calibre lists per gun kind, as indices.
enum Calibre : int {
  k9mm, k38, k45, k357, k12Gauge, k545, k556, k762Nato, k762Wp, k47, k57, kMonster, kRocketAmmo,
  kDart, kFlame, k50, k9mmHeavy, k762x39, k46, k44,
};

// An empty list means the kind has no calibre here: MakeSyntheticCatalog then draws nothing for
// the item and leaves its calibre at 0. Knives and grenade launchers take that path, while the
// rocket launcher does get a calibre.
std::vector<int> CalibresFor(ItemKind kind, bool ub) {
  std::vector<int> list;
  switch (kind) {
    case K::kPistol: list = {k9mm, k38, k45, k357}; if (ub) list.push_back(k44); break;
    case K::kMachinePistol: list = {k9mm, k45, k57}; break;
    case K::kSmg: list = {k9mm, k45, k57, k47}; if (ub) list.push_back(k46); break;
    case K::kRifle: list = {k762Nato, k762Wp, k9mmHeavy}; if (ub) list.push_back(k762x39); break;
    case K::kSniperRifle: list = {k762Nato, k762Wp, k50}; break;
    case K::kAssaultRifle: list = {k545, k556, k762Wp}; if (ub) list.push_back(k762x39); break;
    case K::kMachineGun: list = {k556, k762Nato, k762Wp}; break;
    case K::kShotgun: list = {k12Gauge}; break;
    case K::kRocketLauncher: list = {kRocketAmmo}; break;
    default: break;
  }
  return list;
}

// Usual magazine sizes per calibre.
std::vector<int> RoundsFor(int calibre) {
  // Every branch gives at least one size, so the callers always have something to pick from.
  // Calibres without a case of their own, such as rockets, hold a single round.
  switch (calibre) {
    case k9mm: return {15, 30};
    case k38: case k357: case k44: return {6};
    case k45: return {7, 30};
    case k12Gauge: return {2, 7};
    case k545: case k556: case k762x39: return {30};
    case k762Nato: case k9mmHeavy: return {20};
    case k762Wp: return {10, 30};
    case k47: return {50};
    case k57: return {20, 50};
    case k46: return {40};
    case k50: return {5, 10};
    default: return {1};
  }
}

// Each test relies on the ones above it having returned, so the order of the limits matters: 165
// fails the test for 160, passes the one for 170 and is a helmet. The flag changes only item 70.
// Expects n from 0 to 350.
ItemKind KindOfItem(int n, bool ub) {
  if (n == 0) return K::kNothing;
  if (n <= 69) return kWeaponBand[static_cast<std::size_t>(n - 1)];
  if (n == 70) return ub ? K::kAssaultRifle : K::kGear;
  if (n <= 129) return K::kMagazine;
  if (n == 130) return K::kGear;
  if (n <= 137) return K::kHandGrenade;
  if (n <= 145) return K::kLauncherGrenade;
  if (n <= 149) return K::kRocket;
  if (n <= 154) return K::kMine;
  if (n <= 160) return K::kCharge;
  if (n <= 170) return K::kHelmet;
  if (n <= 185) return K::kVest;
  if (n <= 195) return K::kLeggings;
  if (n <= 199) return K::kHide;
  // This must come before the pattern, which would give these items other kinds: 207 would land on
  // entry 7, gear, and 241 on entry 5, a key.
  if (std::find(kFitDeviceItems.begin(), kFitDeviceItems.end(), n) != kFitDeviceItems.end()) {
    return K::kAttachment;
  }
  // The pattern repeats every 12 items, so 200, 212 and 224 are all medkits.
  return kMiscPattern[static_cast<std::size_t>(n - 200) % kMiscPattern.size()];
}

// Graphic group and picture: each group numbers its pictures from 0 without gaps, so
// the small-picture file of a group has exactly one sub-image per picture used.
constexpr std::array<int, kPictureGroupCount> kGroupFirstItem = {0, 71, 161, 276};

// Walks down from the last group to the first one that starts at or below n. Item 100 passes 276
// and 161, stops at 71, and becomes picture 29 of group 1. The walk ends because group 0 starts at
// item 0, so n must not be negative.
void AssignPicture(CatalogItem& item, int n) {
  int g = kPictureGroupCount - 1;
  while (n < kGroupFirstItem[static_cast<std::size_t>(g)]) --g;
  item.group = g;
  item.picture = n - kGroupFirstItem[static_cast<std::size_t>(g)];
}

// Explosion kinds: 0 normal, 1 stun, 2 tear gas, 3 mustard gas, 4 light, 5 noise, 6 smoke.
int ExplosionKindOf(ItemKind kind, int n) {
  static constexpr std::array<int, 7> kHand = {0, 1, 2, 3, 4, 5, 6};
  static constexpr std::array<int, 4> kLauncher = {0, 1, 2, 6};
  static constexpr std::array<int, 5> kMines = {0, 1, 4, 5, 0};
  switch (kind) {
    // The numbers subtracted here and below are the first items of the ranges in KindOfItem and
    // must move with them. Hand grenades 131..137 get each kind once; launcher grenades 138..145
    // go through their four kinds twice.
    case K::kHandGrenade: return kHand[static_cast<std::size_t>(n - 131) % kHand.size()];
    case K::kLauncherGrenade: return kLauncher[static_cast<std::size_t>(n - 138) % kLauncher.size()];
    case K::kMine: return kMines[static_cast<std::size_t>(n - 150) % kMines.size()];
    default: return 0;
  }
}

}  // namespace

// Both range tests depend on the order of the enumerators in ItemKind. A new kind placed between
// the two limits counts as a weapon, and one placed up to kShotgun also counts as a gun.
bool IsWeaponKind(ItemKind kind) { return kind >= K::kPistol && kind <= K::kRocketLauncher; }

bool IsGunKind(ItemKind kind) { return kind >= K::kPistol && kind <= K::kShotgun; }

bool IsRussianBuild(int build) {
  if (build < 0 || build >= kBuildCount) return false;
  return std::string_view(BuildTable[static_cast<std::size_t>(build)].name).find("Rus") != std::string_view::npos;
}

SyntheticCatalog MakeSyntheticCatalog(int build, std::uint32_t seed) {
  SyntheticCatalog catalog;
  // The flag adds calibres to some gun kinds and turns item 70 into an assault rifle.
  const bool ub = build >= 17;
  catalog.russian = IsRussianBuild(build);
  // A build outside the table uses the nearest row, so the lookup stays in bounds.
  const GameBuild& row = BuildTable[static_cast<std::size_t>(std::clamp(build, 0, kBuildCount - 1))];
  // The long names run up to the start of the short names at 40 bytes each, so a distance of 800
  // bytes means 20 types.
  const int ammo_types = static_cast<int>((row.ammo_type_short_names - row.ammo_type_long_names) / 40);

  // All draws below share this generator. Adding, removing or moving one changes what the later
  // items receive for the same seed.
  SyntheticRandom rng = SyntheticRandom::For(seed, "catalog");
  std::vector<int> gun_calibres;  // in order of first use, for the magazines
  for (int n = 0; n < kSyntheticItemCount; ++n) {
    CatalogItem& item = catalog.items[static_cast<std::size_t>(n)];
    item.kind = KindOfItem(n, ub);
    AssignPicture(item, n);
    const auto calibres = CalibresFor(item.kind, ub);
    if (!calibres.empty()) {
      // A build with fewer types than the enum gets its last type in place of a missing one: with
      // 16 types, k9mmHeavy (16) becomes k50 (15). The rounds are then chosen for the calibre that
      // was really assigned.
      const int k = std::min(rng.Pick(calibres), ammo_types - 1);
      item.calibre = k + 1;
      item.rounds = item.kind == K::kMachineGun ? rng.Pick(std::array{100, 200}) : rng.Pick(RoundsFor(k));
      // The rocket launcher has a calibre but is not a gun, so no magazines are made for rockets.
      if (IsGunKind(item.kind) && std::find(gun_calibres.begin(), gun_calibres.end(), k) == gun_calibres.end()) {
        gun_calibres.push_back(k);
      }
    }
    // Weapons without a calibre, such as knives, still hold one round.
    if (IsWeaponKind(item.kind) && item.rounds == 0) item.rounds = 1;
    item.variant = ExplosionKindOf(item.kind, n);
  }
  // Magazines for the calibres the guns use; kinds 0..4 and 9..11, buckshot for shotguns.
  static constexpr std::array<int, 9> kClipKinds = {0, 0, 0, 1, 2, 3, 9, 10, 11};
  // A separate pass, because the list of calibres is complete only after all guns are made; item
  // 70 can be one of them. Taking the calibres in turn gives every gun calibre a magazine as long
  // as there are no more than 59 of them. The pistols at the start of the weapon band keep the
  // list from being empty, which the remainder needs.
  for (int n = 71; n <= 129; ++n) {
    CatalogItem& item = catalog.items[static_cast<std::size_t>(n)];
    const int k = gun_calibres[static_cast<std::size_t>(n - 71) % gun_calibres.size()];
    item.calibre = k + 1;
    item.rounds = rng.Pick(RoundsFor(k));
    // Kind 4 is kept out of kClipKinds so that only shotgun magazines can get it.
    item.variant = (k == k12Gauge && rng.Chance(50)) ? 4 : rng.Pick(kClipKinds);
  }
  for (int n = 161; n <= 199; ++n) {
    static constexpr std::array<int, 4> kArmourKinds = {0, 1, 2, 4};
    CatalogItem& item = catalog.items[static_cast<std::size_t>(n)];
    // Uses the distance from kHelmet as the index, so helmet, vest, leggings and hide must stay
    // next to each other in ItemKind. A hide is 3 places on and gets kind 4.
    item.variant = kArmourKinds[static_cast<std::size_t>(static_cast<int>(item.kind) - static_cast<int>(K::kHelmet))];
  }
  for (int g = 0; g < kPictureGroupCount; ++g) {
    // The last group has no successor and ends at the item count: 351 - 276 gives 75 pictures. The
    // four groups hold 71, 90, 115 and 75, together one picture per item.
    const int next = g + 1 < kPictureGroupCount ? kGroupFirstItem[static_cast<std::size_t>(g + 1)] : kSyntheticItemCount;
    catalog.pictures_in_group[static_cast<std::size_t>(g)] = next - kGroupFirstItem[static_cast<std::size_t>(g)];
  }
  // Texts come last, once the kinds, calibres, rounds and variants are settled.
  FillItemTexts(catalog, ammo_types, seed);
  return catalog;
}

}  // namespace tarvex::synthetic
