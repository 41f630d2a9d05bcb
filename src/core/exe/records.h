// SPDX-License-Identifier: GPL-3.0-or-later
// Addressing of the item record tables inside the executable image, bounds-checked field
// access, and the rules that turn stored values into list entries and shown numbers and back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/base/bytes.h"
#include "core/exe/build_table.h"

namespace tarvex {

inline constexpr int kItemCount = 351;  // item numbers 0..350

enum class FieldType { kU8, kI8, kU16, kI16, kU32 };
int FieldWidth(FieldType t);  // 1, 1, 2, 2, 4

// RecordOffset's answer for an item the table cannot hold (below the table's first item,
// above 350) or an unknown entry. No image is that large, so every access with it fails.
inline constexpr std::size_t kNoRecord = static_cast<std::size_t>(-1);

// File offset of item's record in TableDirectory entry `entry`:
// table offset + (item - first item) * record size.
std::size_t RecordOffset(const GameBuild& build, TableEntry entry, int item);
int RecordSize(TableEntry entry);  // 26, 20, 3, 3, 7, 2, 2 (0 for an unknown entry)
int FirstItem(TableEntry entry);   // 0, 0, 71, 161, 131, 0, 0

// IntegratedMask: the byte of the weapon record (kWeaponsTable) whose bits
// (FitDevice::integrated_bit) mark the attachment devices built into the weapon; the game
// heeds them only with the integration patch installed.
inline constexpr int kIntegratedMaskOffset = 15;

// Reads a field (sign-extended for kI8/kI16) from an image; nullopt when out of range.
std::optional<std::int64_t> ReadFieldAt(ByteSpan image, std::size_t offset, FieldType type);
// Stores the low 8/16/32 bits of `value`; changes no other byte; false (nothing written)
// when out of range.
bool WriteFieldAt(MutableByteSpan image, std::size_t offset, FieldType type, std::int64_t value);

enum class ClassBand { kNone, kWeapon, kMagazine, kExplosive, kArmour };
// 1..69 weapon, 71..129 magazine, 131..159 explosive, 161..199 armour; by number only.
ClassBand ClassBandOf(int item);

// Value <-> drop-down list entry rules. An entry may lie outside the list: the caller then
// shows no entry.
std::optional<int> ItemClassEntryFromValue(
    std::uint32_t value);                          // nullopt: list keeps what it showed
std::uint32_t ItemClassValueFromEntry(int entry);  // 1<<i for i<17; 0x10000000; 0x20000000; else 0
int CursorEntryFromValue(std::uint8_t value);      // value<7 ? value : value-9
std::uint8_t CursorValueFromEntry(int entry);      // e<5 ? e : e+9
int ClipKindEntryFromValue(std::uint8_t value);    // v<5 ? v : v-4
std::uint8_t ClipKindValueFromEntry(int entry);    // e<5 ? e : e+4
int ArmourTypeEntryFromValue(std::uint8_t value);  // v<3 ? v : 3
std::uint8_t ArmourTypeValueFromEntry(int entry);  // e<3 ? e : 4
int ReloadSoundEntryFromValue(std::uint16_t value);  // value - 99
std::uint16_t ReloadSoundValueFromEntry(int entry);  // entry + 99
int LocknLoadEntryFromValue(std::uint16_t value);    // (value & 0xFF) - 105
std::uint16_t LocknLoadValueFromEntry(int entry);    // entry + 105

// The weapon record stores shots per 90 action points; the window shows action points per
// shot. Both directions round 90 / x to nearest, halves upward.
int ActionPointsFromRate(std::uint8_t rate);  // 0 for 0
// Low 8 bits of `typed` as a signed b; 0 -> 0; q = 90 / b truncated, +1 when (90 % b) / b >= 0.5.
// Negative b therefore stores the truncated quotient (-5 -> -18 = 0xEE).
std::uint8_t RateFromActionPoints(std::int32_t typed);

}  // namespace tarvex
