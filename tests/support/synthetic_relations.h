// SPDX-License-Identifier: GPL-3.0-or-later
// Contents of the synthetic executable's relation tables and sound name tables.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "support/synthetic_catalog.h"

namespace tarvex::synthetic {

// The eight devices whose fit to weapons the device-fit table lists.
inline constexpr std::array<int, 8> kFitDeviceItems = {207, 241, 208, 209, 50, 244, 307, 310};

// Entries of every relation table, each table exactly as many entries as its span
// holds. Pair tables use elements 0 and 1; the combination tables all four.
struct RelationTables {
  std::vector<std::array<int, 4>> device_fit;  // device, weapon
  std::vector<std::array<int, 4>> attach, ammo_attach, exclude;
  std::vector<std::array<int, 4>> combine2;    // three items and a plain number
  std::vector<std::array<int, 4>> combine3;    // four items
};

// Device-fit pairs follow the weapons' kinds (a bipod for rifles and machine guns, a
// duckbill for shotguns, ...), each pair once, weapon by weapon; the unused rest of the
// table repeats the last pair, as the game pads its own table. The other tables end
// with one entry of zeros, as the game ends its lists.
RelationTables MakeRelationTables(int build, const SyntheticCatalog& catalog, std::uint32_t seed);

// The 291 sound file names and the 17 burst sound names (ASCII, each shorter than
// its field so a zero byte ends it).
const std::vector<std::string>& SoundNames();
const std::vector<std::string>& BurstSoundNames();

}  // namespace tarvex::synthetic
