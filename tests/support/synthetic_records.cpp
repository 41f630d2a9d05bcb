// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/synthetic_records.h"

#include <algorithm>
#include <array>

namespace tarvex::synthetic {

namespace {

using K = ItemKind;

struct Range {
  // Both ends can be drawn, and lo must not exceed hi.
  int lo, hi;
};

// Figures of one kind of item. Ranges are inclusive; {0, 0} means "always 0".
struct KindFigures {
  // The rows of kKinds are filled by position, so moving a field here means moving its value in
  // each row.
  ItemKind kind;
  std::uint32_t item_class;
  std::uint8_t cursor;  // 0..4 or 14..23
  Range weight;         // tenths of a kilogram
  Range size;           // 0 = a big item
  Range price;
  std::uint16_t flags;
};

// ItemFlags bits.
constexpr std::uint16_t kDamageable = 0x0001, kRepairable = 0x0002, kWaterDamages = 0x0004, kMetal = 0x0008,
                        kSinks = 0x0010, kShowStatus = 0x0020, kTwoHanded = 0x0080, kNotBuyable = 0x0100,
                        kAttachment = 0x0200, kElectronic = 0x4000;
// Works out as 0x003B; the two-handed guns add 0x0080 and get 0x00BB.
constexpr std::uint16_t kGunFlags = kDamageable | kRepairable | kMetal | kSinks | kShowStatus;

// kNothing has to stay first, because FiguresOf falls back on row 0. The order of the other rows
// is free, since they are found by kind.
constexpr std::array<KindFigures, 34> kKinds = {{
    {K::kNothing, kIcNone, 0, {0, 0}, {0, 0}, {0, 0}, 0},
    {K::kPistol, kIcGun, 3, {7, 15}, {1, 2}, {200, 800}, kGunFlags},
    {K::kMachinePistol, kIcGun, 3, {12, 22}, {1, 1}, {500, 1200}, kGunFlags},
    {K::kSmg, kIcGun, 3, {20, 40}, {0, 0}, {700, 1800}, kGunFlags},
    {K::kRifle, kIcGun, 3, {35, 50}, {0, 0}, {600, 1500}, kGunFlags | kTwoHanded},
    {K::kSniperRifle, kIcGun, 3, {40, 80}, {0, 0}, {1500, 5000}, kGunFlags | kTwoHanded},
    {K::kAssaultRifle, kIcGun, 3, {30, 50}, {0, 0}, {1200, 3500}, kGunFlags | kTwoHanded},
    {K::kMachineGun, kIcGun, 3, {80, 120}, {0, 0}, {2500, 6000}, kGunFlags | kTwoHanded},
    {K::kShotgun, kIcGun, 3, {30, 45}, {0, 0}, {400, 1200}, kGunFlags | kTwoHanded},
    {K::kKnife, kIcBlade, 4, {2, 5}, {1, 2}, {20, 150}, kDamageable | kRepairable | kMetal | kSinks},
    {K::kThrowingKnife, kIcThrowingKnife, 15, {1, 3}, {2, 4}, {20, 80}, kMetal | kSinks},
    {K::kMachete, kIcBlade, 4, {8, 12}, {0, 0}, {40, 150}, kDamageable | kRepairable | kMetal | kSinks},
    {K::kKnuckles, kIcPunch, 2, {2, 3}, {2, 4}, {20, 60}, kMetal | kSinks},
    {K::kUnderbarrelLauncher, kIcLauncher, 3, {15, 20}, {1, 1}, {1500, 2500}, kGunFlags | kAttachment},
    {K::kGrenadeLauncher, kIcLauncher, 3, {25, 35}, {0, 0}, {1800, 3000}, kGunFlags | kTwoHanded},
    {K::kRocketLauncher, kIcLauncher, 3, {60, 90}, {0, 0}, {3000, 5000}, kGunFlags | kTwoHanded},
    {K::kMagazine, kIcAmmo, 17, {1, 6}, {3, 6}, {10, 120}, kMetal | kSinks},
    {K::kHandGrenade, kIcGrenade, 15, {3, 6}, {2, 4}, {30, 300}, kMetal | kSinks},
    {K::kLauncherGrenade, kIcGrenade, 17, {2, 3}, {3, 6}, {40, 200}, kMetal | kSinks},
    {K::kRocket, kIcGrenade, 17, {20, 30}, {1, 1}, {200, 600}, kMetal | kSinks},
    {K::kMine, kIcBomb, 18, {15, 25}, {1, 2}, {100, 400}, kMetal | kSinks},
    {K::kCharge, kIcBomb, 18, {5, 15}, {1, 3}, {100, 500}, kWaterDamages | kSinks},
    {K::kHelmet, kIcArmour, 0, {10, 20}, {0, 0}, {100, 600}, kDamageable | kRepairable | kShowStatus | kSinks},
    {K::kVest, kIcArmour, 0, {30, 90}, {0, 0}, {300, 3000}, kDamageable | kRepairable | kShowStatus},
    {K::kLeggings, kIcArmour, 0, {15, 40}, {0, 0}, {200, 1500}, kDamageable | kRepairable | kShowStatus},
    {K::kHide, kIcArmour, 0, {40, 60}, {0, 0}, {1000, 4000}, kDamageable | kShowStatus | kNotBuyable},
    {K::kMedkit, kIcMedkit, 14, {3, 15}, {1, 2}, {20, 400}, kWaterDamages | kShowStatus},
    {K::kToolKit, kIcKit, 19, {10, 30}, {1, 1}, {100, 600}, kMetal | kSinks | kShowStatus},
    {K::kAttachment, kIcMisc, 0, {1, 8}, {2, 4}, {100, 1500}, kAttachment | kMetal | kSinks | kDamageable},
    {K::kFaceGear, kIcFace, 0, {2, 8}, {1, 2}, {50, 900}, kDamageable | kRepairable | kShowStatus},
    {K::kKey, kIcKey, 0, {1, 1}, {10, 10}, {0, 0}, kMetal | kSinks | kNotBuyable},
    {K::kMoney, kIcMoney, 0, {0, 1}, {10, 20}, {100, 2000}, kWaterDamages | kNotBuyable},
    {K::kCanteen, kIcAppliable, 21, {5, 20}, {1, 2}, {5, 50}, kSinks},
    {K::kGear, kIcMisc, 0, {1, 10}, {1, 6}, {5, 300}, kSinks},
}};

const KindFigures& FiguresOf(ItemKind kind) {
  for (const auto& f : kKinds) {
    if (f.kind == kind) return f;
  }
  // A kind without a row gets the figures of kNothing: class kIcNone and zeros throughout.
  return kKinds[0];
}

// Weapon figures per kind.
struct WeaponFigures {
  ItemKind kind;
  std::uint8_t weapon_class;  // entry of the weapon-class list
  std::uint8_t weapon_type;   // entry of the weapon-type list
  // A burst of {0, 0} marks a weapon without automatic fire. WeaponRecord then leaves the burst
  // fields at zero, and ShopFireRateRecord quotes aimed shots.
  Range ready, ap_per_shot, burst, damage, range, loudness;
  // Added to both kFirstReloadSound and kFirstLocknLoadSound, so the two sound lists must share
  // this order.
  std::uint8_t reload_entry;  // 0 revolver .. 5 LMG (reload and lock-and-load sounds)
};

constexpr std::array<WeaponFigures, 15> kWeapons = {{
    {K::kPistol, 1, 1, {0, 2}, {4, 6}, {0, 0}, {18, 30}, {110, 200}, {20, 40}, 1},
    {K::kMachinePistol, 1, 2, {0, 2}, {5, 7}, {3, 4}, {18, 26}, {110, 180}, {25, 40}, 1},
    {K::kSmg, 2, 3, {1, 3}, {5, 8}, {3, 5}, {20, 30}, {150, 250}, {30, 50}, 2},
    {K::kRifle, 3, 4, {2, 5}, {7, 10}, {0, 0}, {35, 50}, {450, 700}, {40, 70}, 3},
    {K::kSniperRifle, 3, 5, {3, 6}, {9, 14}, {0, 0}, {40, 60}, {650, 1000}, {50, 80}, 3},
    {K::kAssaultRifle, 3, 6, {2, 4}, {6, 9}, {3, 5}, {28, 40}, {350, 600}, {40, 70}, 3},
    {K::kMachineGun, 4, 7, {5, 8}, {8, 12}, {5, 6}, {30, 45}, {500, 800}, {60, 90}, 5},
    {K::kShotgun, 5, 8, {2, 4}, {8, 11}, {0, 0}, {40, 60}, {120, 200}, {50, 70}, 4},
    {K::kKnife, 6, 0, {0, 1}, {3, 5}, {0, 0}, {10, 25}, {100, 110}, {2, 5}, 1},
    {K::kThrowingKnife, 6, 0, {0, 1}, {5, 7}, {0, 0}, {10, 20}, {100, 300}, {2, 5}, 1},
    {K::kMachete, 6, 0, {0, 2}, {4, 6}, {0, 0}, {15, 25}, {100, 110}, {2, 5}, 1},
    {K::kKnuckles, 0, 0, {0, 0}, {3, 4}, {0, 0}, {5, 10}, {100, 100}, {1, 3}, 1},
    {K::kUnderbarrelLauncher, 3, 0, {2, 4}, {10, 14}, {0, 0}, {40, 60}, {300, 500}, {60, 90}, 3},
    {K::kGrenadeLauncher, 3, 0, {3, 5}, {10, 16}, {0, 0}, {40, 70}, {300, 600}, {60, 90}, 3},
    {K::kRocketLauncher, 3, 0, {5, 8}, {12, 16}, {0, 0}, {60, 90}, {600, 800}, {80, 100}, 3},
}};

// A range with equal ends still takes one draw, so widening it later does not shift the values
// that follow.
int Draw(SyntheticRandom& rng, Range r) { return rng.Between(r.lo, r.hi); }

// Shots per 90 action points from action points per shot, rounded half up.
std::uint8_t RateOf(int ap) { return static_cast<std::uint8_t>((90 + ap / 2) / ap); }

// Keeps the low eight bits, which is how signed fields are stored: -5 becomes 251.
void Put8(Bytes& r, std::size_t at, int v) { r[at] = static_cast<std::uint8_t>(v); }
void Put16(Bytes& r, std::size_t at, int v) { EncodeU16(r.data() + at, static_cast<std::uint16_t>(v)); }

// Fields are drawn in the order of the lines below, so inserting or moving a draw changes what
// follows for this item and for later users of the same rng.
Bytes ItemRecord(int item, const CatalogItem& c, SyntheticRandom& rng) {
  Bytes r(20, 0);
  const KindFigures& f = FiguresOf(c.kind);
  EncodeU32(r.data(), f.item_class);
  // The item's index in the table of its own group, 0 if it has none. The ranges do not overlap,
  // so at most one line applies: item 75 gets 4, item 131 gets 0 and item 199 gets 38. Their upper
  // ends match the last items LastWrittenItem gives for clips, explosives and armour.
  int link = 0;
  // Weapons use their item number itself, so entry 0 stays with item 0. A slot in this range that
  // holds no weapon keeps link 0.
  if (item >= 1 && item <= 70 && IsWeaponKind(c.kind)) link = item;
  if (item >= 71 && item <= 129) link = item - 71;
  if (item >= 131 && item <= 160) link = item - 131;
  if (item >= 161 && item <= 199) link = item - 161;
  Put8(r, 4, link);
  // A canteen replaces the table's cursor with one of three, at the cost of an extra draw.
  Put8(r, 5, c.kind == K::kCanteen ? rng.Pick(std::array{21, 22, 23}) : f.cursor);
  Put8(r, 6, item == 0 ? 0 : rng.Between(0, 10));  // sound type
  Put8(r, 7, c.group);
  Put8(r, 8, c.picture);
  Put8(r, 9, Draw(rng, f.weight));
  Put8(r, 10, Draw(rng, f.size));
  Put8(r, 11, item == 0 ? 0 : rng.Between(0, 5));  // "Unknown13"
  // Integer division drops the last digit, so 237 becomes 230 and a price below 10 becomes 0.
  // Kinds with no price take no draw.
  Put16(r, 12, f.price.hi == 0 ? 0 : Draw(rng, f.price) / 10 * 10);
  Put8(r, 14, item == 0 ? 1 : rng.Between(1, 10));  // progress
  Put8(r, 15, item == 0 ? 0 : rng.Between(-5, 5));  // reliability, i8
  Put8(r, 16, item == 0 ? 0 : rng.Between(-5, 5));  // repair ease, i8
  Put8(r, 17, item == 0 ? 0 : rng.Between(0, 5));   // "Unknown14"
  std::uint16_t flags = f.flags;
  // Item 241 gets the flag without a draw; face gear gets it in about 30 of 100 cases.
  if (item == 241 || (c.kind == K::kFaceGear && rng.Chance(30))) flags |= kElectronic;
  Put16(r, 18, flags);
  return r;
}

Bytes WeaponRecord(const CatalogItem& c, SyntheticRandom& rng) {
  Bytes r(26, 0);
  const WeaponFigures* w = nullptr;
  for (const auto& figures : kWeapons) {
    if (figures.kind == c.kind) w = &figures;
  }
  if (w == nullptr) return r;  // item 0, "nothing": an empty record
  // Drawn ahead of the other fields because three of them depend on it: the burst itself at byte
  // 5, and bytes 6 and 20, which stay zero without a burst.
  const int burst = Draw(rng, w->burst);
  int reload = w->reload_entry;
  // Six rounds or fewer move a pistol from reload entry 1 to entry 0, which changes both its
  // reload and its lock-and-load sound.
  if (c.kind == K::kPistol && c.rounds <= 6) reload = 0;  // a revolver
  Put8(r, 0, w->weapon_class);
  Put8(r, 1, w->weapon_type);
  Put8(r, 2, c.calibre);
  Put8(r, 3, Draw(rng, w->ready));
  // What is drawn is the cost of a shot; the record holds its inverse. A pistol costing 4 to 6
  // points is stored as 23, 18 or 15.
  Put8(r, 4, RateOf(Draw(rng, w->ap_per_shot)));
  Put8(r, 5, burst);
  Put8(r, 6, burst == 0 ? 0 : rng.Between(3, 12));
  Put8(r, 7, IsGunKind(c.kind) ? rng.Between(20, 60) : rng.Between(0, 20));  // bullet speed
  Put8(r, 8, Draw(rng, w->damage));
  Put8(r, 9, rng.Between(5, 60));    // prestige
  Put8(r, 10, IsGunKind(c.kind) ? rng.Between(-10, 10) : 0);  // accuracy, i8
  // At least 1 even if the catalog gives 0 rounds, and at most 250 so that the value fits its
  // byte.
  Put8(r, 11, std::clamp(c.rounds, 1, 250));
  // Rounded down to a multiple of ten. The lower bounds in kWeapons are multiples of ten, so the
  // result stays in range.
  Put16(r, 12, Draw(rng, w->range) / 10 * 10);
  Put8(r, 14, IsGunKind(c.kind) ? rng.Between(2, 8) : 0);  // reload cost
  Put8(r, 15, 0);                                          // no integrated attachments
  Put8(r, 16, Draw(rng, w->loudness));
  Put8(r, 17, rng.Between(1, 20));                         // hit volume
  Put16(r, 18, rng.Between(1, kLastShotSound));
  Put16(r, 20, burst == 0 ? 0 : rng.Between(1, 16));
  Put16(r, 22, kFirstReloadSound + reload);
  Put16(r, 24, kFirstLocknLoadSound + reload);
  return r;
}

// The rate of fire the shop quotes: rounds a minute for automatic weapons, aimed shots
// a minute for the others.
Bytes ShopFireRateRecord(const CatalogItem& c, SyntheticRandom& rng) {
  Bytes r(2, 0);
  // Items that are no weapons keep two zero bytes and take no draw.
  if (!IsWeaponKind(c.kind)) return r;
  bool automatic = false;
  for (const auto& w : kWeapons) {
    // Judged by the table's upper bound and not by the burst drawn for this weapon, which is not
    // known here.
    if (w.kind == c.kind) automatic = w.burst.hi > 0;
  }
  // Automatic weapons get 400 to 1200 in steps of ten, the others 10 to 60.
  Put16(r, 0, automatic ? rng.Between(40, 120) * 10 : rng.Between(10, 60));
  return r;
}

Bytes ExplosiveRecord(const CatalogItem& c, SyntheticRandom& rng) {
  Bytes r(7, 0);
  // Variant 0 gets its high figure in byte 1 (20 to 120), variant 1 in byte 2 (40 to 80). Both
  // branches draw once, so each explosive takes six draws whatever its variant.
  const bool blast = c.variant == 0;
  Put8(r, 0, c.variant);
  Put8(r, 1, blast ? rng.Between(20, 120) : rng.Between(0, 10));
  Put8(r, 2, c.variant == 1 ? rng.Between(40, 80) : rng.Between(0, 20));
  Put8(r, 3, rng.Between(2, 8));
  Put8(r, 4, rng.Between(10, 40));
  Put8(r, 5, c.kind == K::kMine ? rng.Between(10, 30) : rng.Between(40, 100));
  Put8(r, 6, rng.Between(0, 8));
  return r;
}

Bytes ArmourRecord(const CatalogItem& c, SyntheticRandom& rng) {
  // Row 0 belongs to kHelmet and the next rows to the kinds that follow it in ItemKind, so
  // reordering that enum changes which armour gets which protection.
  static constexpr std::array<Range, 4> kProtection = {{{10, 25}, {15, 40}, {10, 25}, {40, 60}}};
  Bytes r(3, 0);
  // A kind before kHelmet gives a negative difference, which turns into a huge unsigned number;
  // the min below then picks row 3, so the index stays inside the table.
  const auto k = static_cast<std::size_t>(static_cast<int>(c.kind) - static_cast<int>(K::kHelmet));
  Put8(r, 0, c.variant);
  Put8(r, 1, Draw(rng, kProtection[std::min<std::size_t>(k, 3)]));
  Put8(r, 2, rng.Between(40, 200));
  return r;
}

Bytes StockRecord(const CatalogItem& c, SyntheticRandom& rng) {
  Bytes r(2, 0);
  // kNothing is tested by name because its flags are 0 and do not include kNotBuyable.
  if (c.kind == K::kNothing || (FiguresOf(c.kind).flags & kNotBuyable) != 0) return r;
  Put8(r, 0, rng.Between(0, 10));
  // Only weapons and vests draw here, giving 0 or 1; other goods get 0 without a draw.
  Put8(r, 1, IsWeaponKind(c.kind) || c.kind == K::kVest ? rng.Between(0, 1) : 0);
  return r;
}

}  // namespace

std::uint32_t ItemClassOf(ItemKind kind) { return FiguresOf(kind).item_class; }

// The number returned is itself still written, so loops over items have to include it.
int LastWrittenItem(int build, TableEntry table) {
  // From build 17 on, the two weapon tables reach one item further, to 70.
  const bool ub = build >= 17;
  switch (table) {
    case kWeaponsTable: case kShopFireRateTable: return ub ? 70 : 69;
    case kAmmoClipsTable: return 129;
    case kArmourTable: return 199;
    case kExplosivesTable: return 160;
    default: return kSyntheticItemCount - 1;
  }
}

Bytes MakeRecord(TableEntry table, int item, const SyntheticCatalog& catalog, SyntheticRandom& rng) {
  // The index is not checked, so item must lie within catalog.items.
  const CatalogItem& c = catalog.items[static_cast<std::size_t>(item)];
  switch (table) {
    case kWeaponsTable: return WeaponRecord(c, rng);
    case kAllItemsTable: return ItemRecord(item, c, rng);
    case kAmmoClipsTable:
      // Copied from the catalog without touching rng, so clips do not shift the values of other
      // records.
      return {static_cast<std::uint8_t>(c.calibre), static_cast<std::uint8_t>(c.rounds),
              static_cast<std::uint8_t>(c.variant)};
    case kArmourTable: return ArmourRecord(c, rng);
    case kExplosivesTable: return ExplosiveRecord(c, rng);
    case kStockTable: return StockRecord(c, rng);
    case kShopFireRateTable: return ShopFireRateRecord(c, rng);
    // A table with no record layout here yields an empty record.
    default: return {};
  }
}

}  // namespace tarvex::synthetic
