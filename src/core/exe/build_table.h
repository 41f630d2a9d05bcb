// SPDX-License-Identifier: GPL-3.0-or-later
// The 21 known builds of the game executable and how to recognise them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/base/bytes.h"

namespace tarvex {

inline constexpr int kBuildCount = 21;
inline constexpr std::size_t kSignatureOffset = 128;
inline constexpr std::size_t kSignatureSize = 16;

// Entries of a build's table directory, in their fixed order.
enum TableEntry : int {
  kWeaponsTable = 0,      // "Weapons", 26-byte records from item 0
  kAllItemsTable = 1,     // "All Items", 20-byte records from item 0
  kAmmoClipsTable = 2,    // "Ammo Clips", 3-byte records from item 71
  kArmourTable = 3,       // "Armour", 3-byte records from item 161
  kExplosivesTable = 4,   // "Explosives", 7-byte records from item 131
  kStockTable = 5,        // "Mirando's", 2-byte records from item 0
  kShopFireRateTable = 6, // "Mirando's 2", 2-byte records from item 0
  kTableEntryCount = 7,
};

// One row of BuildTable. Offsets are file offsets of the executable, and so also
// offsets into the in-memory image.
struct GameBuild {
  const char* name;
  const char* item_desc_file;  // relative to the game folder, begins with a backslash
  const char* shop_desc_file;  // empty for builds without a shop description file
  std::array<std::uint8_t, kSignatureSize> signature;  // the bytes at file offset 128
  std::uint32_t file_size;
  std::uint32_t fit_table_start;          // FitTableStart
  std::uint32_t attach_table_start;       // AttachTableStart
  std::uint32_t ammo_attach_table_start;  // AmmoAttachTableStart
  std::uint32_t exclude_table_start;      // ExcludeTableStart
  std::uint32_t combine2_table_start;     // Combine2TableStart
  std::uint32_t combine3_table_start;     // Combine3TableStart
  std::uint32_t combine3_table_end;       // Combine3TableEnd
  std::uint32_t ammo_type_long_names;     // AmmoTypeLongNames
  std::uint32_t ammo_type_short_names;    // AmmoTypeShortNames
  std::uint32_t sound_names;              // SoundNames
  std::uint32_t burst_sound_names;        // BurstSoundNames
  // TableDirectory: the offset of each record table (TableEntry order).
  std::array<std::uint32_t, kTableEntryCount> table_offsets;

  bool HasShopTexts() const { return shop_desc_file[0] != '\0'; }
};

// Descriptive columns of TableDirectory; only the offsets are read by any operation.
struct TableInfo {
  const char* name;
  int first_item;
  int last_item;       // as listed for builds 0..16
  int last_item_ub;    // as listed for builds 17..20
  int record_size;
};

extern const std::array<GameBuild, kBuildCount> BuildTable;
extern const std::array<TableInfo, kTableEntryCount> TableDirectory;

inline constexpr std::string_view kBuildNameDI5Rus = "DI5 Rus";
inline constexpr std::string_view kBuildNameBuka = "V1.02 Rus (Buka)";

// The row whose size equals `file_size` and whose signature equals the 16 bytes at
// offset 128 of `head` (the file's first bytes); rows are tried in order, first match
// wins. No row when nothing matches or `head` is too short.
std::optional<int> DetectBuild(std::uint64_t file_size, ByteSpan head);

}  // namespace tarvex
