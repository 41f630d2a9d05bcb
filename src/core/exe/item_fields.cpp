// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/exe/item_fields.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace tarvex {

namespace {

using F = FieldType;
using R = FieldRule;

// clang-format off
constexpr ItemField kFields[] = {
  // name, table, offset, type, rule, bit
  {"Weight",           kAllItemsTable,     9,  F::kU8,  R::kNumber, 0},
  {"Size",             kAllItemsTable,     10, F::kU8,  R::kNumber, 0},
  {"Price",            kAllItemsTable,     12, F::kU16, R::kNumber, 0},
  {"MirandoStock",     kStockTable,        0,  F::kU8,  R::kNumber, 0},
  {"MirandoUsedStock", kStockTable,        1,  F::kU8,  R::kNumber, 0},
  {"Progress",         kAllItemsTable,     14, F::kU8,  R::kNumber, 0},
  {"SpecOffset",       kAllItemsTable,     4,  F::kU8,  R::kNumber, 0},
  {"Graphic1",         kAllItemsTable,     7,  F::kU8,  R::kNumber, 0},
  {"Picture",          kAllItemsTable,     8,  F::kU8,  R::kNumber, 0},
  {"Durability",       kAllItemsTable,     15, F::kI8,  R::kNumber, 0},
  {"Repaire",          kAllItemsTable,     16, F::kI8,  R::kNumber, 0},
  {"SoundType",        kAllItemsTable,     6,  F::kU8,  R::kNumber, 0},
  {"Unknown13",        kAllItemsTable,     11, F::kU8,  R::kNumber, 0},
  {"Unknown14",        kAllItemsTable,     17, F::kU8,  R::kNumber, 0},

  {"Damage",           kWeaponsTable,      8,  F::kU8,  R::kNumber, 0},
  {"Range",            kWeaponsTable,      12, F::kU16, R::kNumber, 0},
  {"FireRate",         kWeaponsTable,      4,  F::kU8,  R::kActionPoints, 0},
  {"ReadyTime",        kWeaponsTable,      3,  F::kU8,  R::kNumber, 0},
  {"BurstSize",        kWeaponsTable,      5,  F::kU8,  R::kNumber, 0},
  {"BurstPen",         kWeaponsTable,      6,  F::kU8,  R::kNumber, 0},
  {"ClipSizeW",        kWeaponsTable,      11, F::kU8,  R::kNumber, 0},
  {"Loudness",         kWeaponsTable,      16, F::kU8,  R::kNumber, 0},
  {"Prestige",         kWeaponsTable,      9,  F::kU8,  R::kNumber, 0},
  {"MirandoFireRate",  kShopFireRateTable, 0,  F::kI16, R::kNumber, 0},

  {"BulletSpeed",      kWeaponsTable,      7,  F::kU8,  R::kNumber, 0},
  {"Accuracy",         kWeaponsTable,      10, F::kI8,  R::kNumber, 0},
  {"ReloadDelay",      kWeaponsTable,      14, F::kU8,  R::kNumber, 0},
  {"HitVolume",        kWeaponsTable,      17, F::kU8,  R::kNumber, 0},
  {"Sound",            kWeaponsTable,      18, F::kU16, R::kNumber, 0},
  {"BurstSound",       kWeaponsTable,      20, F::kU16, R::kNumber, 0},

  {"ArmourStr",        kArmourTable,       1,  F::kU8,  R::kNumber, 0},
  {"ArmourDur",        kArmourTable,       2,  F::kU8,  R::kNumber, 0},

  {"ExpDamage",        kExplosivesTable,   1,  F::kU8,  R::kNumber, 0},
  {"ExpBreath",        kExplosivesTable,   2,  F::kU8,  R::kNumber, 0},
  {"ExpRange",         kExplosivesTable,   3,  F::kU8,  R::kNumber, 0},
  {"ExpVolume",        kExplosivesTable,   4,  F::kU8,  R::kNumber, 0},
  {"Stability",        kExplosivesTable,   5,  F::kU8,  R::kNumber, 0},
  {"Animation",        kExplosivesTable,   6,  F::kU8,  R::kNumber, 0},

  {"ClipSizeA",        kAmmoClipsTable,    1,  F::kU8,  R::kNumber, 0},

  {"ItemClass",        kAllItemsTable,     0,  F::kU32, R::kItemClass, 0},
  {"CursorType",       kAllItemsTable,     5,  F::kU8,  R::kCursor, 0},
  {"WeaponClass",      kWeaponsTable,      0,  F::kU8,  R::kEntryIsValue, 0},
  {"WeaponType",       kWeaponsTable,      1,  F::kU8,  R::kEntryIsValue, 0},
  {"AmmoType",         kWeaponsTable,      2,  F::kU8,  R::kEntryIsValue, 0},
  {"ReloadSound",      kWeaponsTable,      22, F::kU16, R::kReloadSound, 0},
  {"LocknLoadSound",   kWeaponsTable,      24, F::kU16, R::kLocknLoadSound, 0},
  {"ArmourType",       kArmourTable,       0,  F::kU8,  R::kArmourType, 0},
  {"ExpType",          kExplosivesTable,   0,  F::kU8,  R::kEntryIsValue, 0},
  {"ClipType",         kAmmoClipsTable,    0,  F::kU8,  R::kEntryIsValue, 0},
  {"ClipKind",         kAmmoClipsTable,    2,  F::kU8,  R::kClipKind, 0},

  {"ItemDamageable",         kAllItemsTable, kItemFlagsOffset, F::kU16, R::kFlag, 0},
  {"ItemRepairable",         kAllItemsTable, kItemFlagsOffset, F::kU16, R::kFlag, 1},
  {"ItemWaterDamages",       kAllItemsTable, kItemFlagsOffset, F::kU16, R::kFlag, 2},
  {"ItemMetal",              kAllItemsTable, kItemFlagsOffset, F::kU16, R::kFlag, 3},
  {"ItemSinks",              kAllItemsTable, kItemFlagsOffset, F::kU16, R::kFlag, 4},
  {"ItemShowStatus",         kAllItemsTable, kItemFlagsOffset, F::kU16, R::kFlag, 5},
  {"ItemHiddenAddon",        kAllItemsTable, kItemFlagsOffset, F::kU16, R::kFlag, 6},
  {"ItemTwoHanded",          kAllItemsTable, kItemFlagsOffset, F::kU16, R::kFlag, 7},
  {"ItemNotBuyable",         kAllItemsTable, kItemFlagsOffset, F::kU16, R::kFlag, 8},
  {"ItemAttachment",         kAllItemsTable, kItemFlagsOffset, F::kU16, R::kFlag, 9},
  {"ItemBiggunlist",         kAllItemsTable, kItemFlagsOffset, F::kU16, R::kFlag, 10},
  {"ItemNotEditor",          kAllItemsTable, kItemFlagsOffset, F::kU16, R::kFlag, 11},
  {"ItemDefaultUndroppable", kAllItemsTable, kItemFlagsOffset, F::kU16, R::kFlag, 12},
  {"ItemUnaerodynamic",      kAllItemsTable, kItemFlagsOffset, F::kU16, R::kFlag, 13},
  {"ItemElectronic",         kAllItemsTable, kItemFlagsOffset, F::kU16, R::kFlag, 14},
  {"ItemInseparable",        kAllItemsTable, kItemFlagsOffset, F::kU16, R::kFlag, 15},
};
// clang-format on

}  // namespace

// The default case treats every rule without a case of its own as a list, kEntryIsValue included.
// A new rule that is not a list therefore needs its own case here; the compiler will not point out
// the omission, because the default covers it.
FieldKind KindOf(FieldRule rule) {
  switch (rule) {
    case FieldRule::kNumber:
    case FieldRule::kActionPoints:
      return FieldKind::kNumber;
    case FieldRule::kFlag:
      return FieldKind::kFlag;
    default:
      return FieldKind::kList;
  }
}

// The span views the constant array in this file, so it stays valid for the whole run, and
// pointers from FindItemField point into the same rows.
std::span<const ItemField> ItemFields() { return kFields; }

// Walks the table from the front and compares whole names by content, case included. The pointer
// refers to the constant table: the caller must check it for null and never frees it.
const ItemField* FindItemField(std::string_view name) {
  const auto it = std::find_if(std::begin(kFields), std::end(kFields),
                               [name](const ItemField& f) { return name == f.name; });
  return it != std::end(kFields) ? &*it : nullptr;
}

// This test is stricter than RecordOffset, which knows only a table's first item. For item 100
// RecordOffset still computes an address in kWeaponsTable, while this function answers false
// because 100 lies in the magazine band. Item 70 belongs to no band, so it has no class record but
// does have rows in kAllItemsTable and kStockTable.
bool ItemHasRecord(TableEntry table, int item) {
  // The range must be tested before the switch: the default case answers true without looking at
  // the number, so -1 or 351 would otherwise pass for the tables that cover all items.
  if (item < 0 || item >= kItemCount) return false;
  switch (table) {
    case kWeaponsTable:
    case kShopFireRateTable:
      return ClassBandOf(item) == ClassBand::kWeapon;
    case kAmmoClipsTable:
      return ClassBandOf(item) == ClassBand::kMagazine;
    case kExplosivesTable:
      return ClassBandOf(item) == ClassBand::kExplosive;
    case kArmourTable:
      return ClassBandOf(item) == ClassBand::kArmour;
    // kAllItemsTable and kStockTable arrive here. The table value itself is not checked;
    // RecordOffset does that.
    default:
      return true;
  }
}

// Expects `v` as ReadFieldAt returns it for field.type, already sign-extended, so the casts below
// merely bring it back to the width its rule takes. For example, a CursorType byte of 15 becomes
// entry 15 - 9 = 6.
std::optional<std::int64_t> ShownFromStored(const ItemField& field, std::int64_t v) {
  switch (field.rule) {
    case FieldRule::kNumber:
    // No sign handling is needed here, because the field type settled it during the read: a
    // Durability byte of 0xFF arrives as -1 and is shown as -1.
    case FieldRule::kEntryIsValue:
      return v;
    case FieldRule::kActionPoints:
      return ActionPointsFromRate(static_cast<std::uint8_t>(v));
    // The one rule that can fail for a known field: 0, or a value above 65536 other than the two
    // special constants, has no entry, and the caller must handle the empty result.
    case FieldRule::kItemClass: {
      const std::optional<int> entry = ItemClassEntryFromValue(static_cast<std::uint32_t>(v));
      if (!entry) return std::nullopt;
      return *entry;
    }
    case FieldRule::kCursor:
      return CursorEntryFromValue(static_cast<std::uint8_t>(v));
    case FieldRule::kArmourType:
      return ArmourTypeEntryFromValue(static_cast<std::uint8_t>(v));
    case FieldRule::kClipKind:
      return ClipKindEntryFromValue(static_cast<std::uint8_t>(v));
    case FieldRule::kReloadSound:
      return ReloadSoundEntryFromValue(static_cast<std::uint16_t>(v));
    case FieldRule::kLocknLoadSound:
      return LocknLoadEntryFromValue(static_cast<std::uint16_t>(v));
    // Sixteen fields share one 16-bit word and differ only in `bit`. With the word 0x0009,
    // ItemMetal (bit 3) gives (9 >> 3) & 1 = 1, while ItemRepairable (bit 1) gives 0.
    case FieldRule::kFlag:
      return (v >> field.bit) & 1;
  }
  // Reached only when `rule` holds no listed value. The switch has no default, so compilers can
  // warn when a new rule lacks a case.
  return std::nullopt;
}

// The result may be wider than the field, and WriteFieldAt does the cutting: 300 typed for Weight
// is returned as 300 and stored as its low byte, 44. Only the flag rule, and the fallback at the
// end, make use of `stored`.
std::int64_t StoredFromShown(const ItemField& field, std::int64_t shown, std::int64_t stored) {
  // Narrowed once for the list rules. The number rules return the 64-bit `shown` instead, so this
  // cast does not touch them.
  const int entry = static_cast<int>(shown);
  switch (field.rule) {
    case FieldRule::kNumber:
    case FieldRule::kEntryIsValue:
      return shown;
    // Both directions round, so a round trip need not restore the byte: a stored rate of 20 shows
    // 90 / 20 = 4.5 as 5, and 5 is stored as 18. Write only when the user has changed the value.
    case FieldRule::kActionPoints:
      return RateFromActionPoints(static_cast<std::int32_t>(shown));
    // An entry outside 0..18 yields 0, a value that ShownFromStored in turn reports as having no
    // entry.
    case FieldRule::kItemClass:
      return ItemClassValueFromEntry(entry);
    case FieldRule::kCursor:
      return CursorValueFromEntry(entry);
    case FieldRule::kArmourType:
      return ArmourTypeValueFromEntry(entry);
    case FieldRule::kClipKind:
      return ClipKindValueFromEntry(entry);
    case FieldRule::kReloadSound:
      return ReloadSoundValueFromEntry(entry);
    case FieldRule::kLocknLoadSound:
      return LocknLoadValueFromEntry(entry);
    // Any non-zero `shown` sets the bit. For ItemSinks (bit 4) the mask is 0x10, so a word of
    // 0x0021 becomes 0x0031 when set. When several flags of one item change in turn, each call
    // needs the word left by the call before it, or the earlier changes are lost.
    case FieldRule::kFlag: {
      const std::int64_t mask = std::int64_t{1} << field.bit;
      return shown != 0 ? (stored | mask) : (stored & ~mask);
    }
  }
  // A rule outside the enumeration leaves the field at its current value.
  return stored;
}

}  // namespace tarvex
