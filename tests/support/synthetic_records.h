// SPDX-License-Identifier: GPL-3.0-or-later
// Plausible record values of the synthetic executable's seven item tables, made from
// the catalog: a sniper rifle gets a sniper rifle's range, weight and price.
#pragma once

#include <cstdint>

#include "core/base/bytes.h"
#include "core/exe/build_table.h"
#include "support/synthetic_catalog.h"
#include "support/synthetic_random.h"

namespace tarvex::synthetic {

// Item classes (one set bit each) as the item record stores them.
inline constexpr std::uint32_t kIcNone = 1, kIcGun = 2, kIcBlade = 4, kIcThrowingKnife = 8, kIcLauncher = 16,
                               kIcPunch = 128, kIcGrenade = 256, kIcBomb = 512, kIcAmmo = 1024, kIcArmour = 2048,
                               kIcMedkit = 4096, kIcKit = 8192, kIcAppliable = 16384, kIcFace = 32768,
                               kIcKey = 65536, kIcMisc = 0x10000000, kIcMoney = 0x20000000;

inline constexpr int kRecordSizes[kTableEntryCount] = {26, 20, 3, 3, 7, 2, 2};
inline constexpr int kRecordFirstItems[kTableEntryCount] = {0, 0, 71, 161, 131, 0, 0};

// The items whose records the generator writes into each table: the editor's class
// bands (magazines to 129, armour to 199) and the table directory's ranges (weapons
// and shop fire rates to 69, or 70 in builds 17..20; explosives to 160).
int LastWrittenItem(int build, TableEntry table);

std::uint32_t ItemClassOf(ItemKind kind);

// The record of `item` in `table`, RecordSize bytes. `rng` supplies the variation.
Bytes MakeRecord(TableEntry table, int item, const SyntheticCatalog& catalog, SyntheticRandom& rng);

// Sounds referred to by the weapon records.
inline constexpr int kFirstReloadSound = 99;      // 99..104
inline constexpr int kFirstLocknLoadSound = 105;  // 105..110
inline constexpr int kLastShotSound = 98;         // fire sounds are 1..98

}  // namespace tarvex::synthetic
