// SPDX-License-Identifier: GPL-3.0-or-later
// The table of item fields: for every control of the item pages, the record it edits, the
// field's offset and type, and the rule that turns the value the control shows into the
// stored one and back. The window's pages and the command-line program read this one table;
// a field is named as the window names its control.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "core/exe/build_table.h"
#include "core/exe/records.h"

namespace tarvex {

enum class FieldRule {
  kNumber,          // the shown number; its low bits are stored
  kActionPoints,    // action points per shot shown, shots per 90 action points stored
  kEntryIsValue,    // the list entry is the stored value
  kItemClass,       // list rules of records.h
  kCursor,
  kArmourType,
  kClipKind,
  kReloadSound,
  kLocknLoadSound,  // all 16 bits are stored: the high byte is cleared
  kFlag,            // one bit of ItemFlags, shown as 0 or 1
};

enum class FieldKind { kNumber, kList, kFlag };
FieldKind KindOf(FieldRule rule);

struct ItemField {
  const char* name;  // the window control's object name
  TableEntry table;
  int offset;  // within the record
  FieldType type;
  FieldRule rule;
  int bit;  // kFlag: the bit of ItemFlags; 0 otherwise
};

inline constexpr int kItemFlagsOffset = 18;  // ItemRecord, u16

// Number fields, then list fields, then the sixteen flags in bit order; within the numbers
// and lists, the order the pages lay them out.
std::span<const ItemField> ItemFields();
// Null when no field has that name.
const ItemField* FindItemField(std::string_view name);

// Whether `item` has a record in `table`: class records (and the shop's quoted rate of fire)
// only for the items of their band, the others for every item 0..350.
bool ItemHasRecord(TableEntry table, int item);

// What the control shows for a stored value: the number (action points for the rate of
// fire), the list entry (which may lie outside the list), 0 or 1 for a flag (`stored` is
// then the whole flag word). nullopt: an item-class value with no entry.
std::optional<std::int64_t> ShownFromStored(const ItemField& field, std::int64_t stored);

// The value to store for what the control shows; `stored` is the field's current value
// (a flag changes only its own bit of it). Numbers and entries are not range-checked: the
// field keeps their low bits, as the window stores what is typed.
std::int64_t StoredFromShown(const ItemField& field, std::int64_t shown, std::int64_t stored);

}  // namespace tarvex
