// SPDX-License-Identifier: GPL-3.0-or-later
// The item pages as data: every number box, drop-down list and flag box with its range,
// limits, texts and the group it sits in. The record field a control edits comes from the
// core's table of item fields, joined by the control's name (FieldOf). The edit rules, the
// display and the page builder all read these tables, so a control is described once.
#pragma once

#include <span>
#include <string_view>

#include "core/exe/item_fields.h"

namespace tarvex {

// The group boxes of the item area, pages in page order after CommonProp.
enum class EditGroup {
  kCommonProp,
  kItemProperties,
  kWeaponTab1,
  kWeaponTab2,
  kArmorTab,
  kExplosiveTab,
  kAttachTab,
  kAmmoTab,
};
inline constexpr int kEditGroupCount = 8;

// Group box object name and caption; kCommonProp's box belongs to the window. Captions, labels
// and hints are the window's source texts (UTF-8), translated in the context "ItemPages"; list
// entries in "ListEntries".
const char* EditGroupName(EditGroup group);
const char* EditGroupCaption(EditGroup group);
// The groups that show a class record and are emptied when another class is shown.
bool IsClassGroup(EditGroup group);

struct NumberBinding {
  const char* box;   // object name of the box
  const char* spin;  // object name of its up-down control
  EditGroup group;
  int minimum, maximum, step;  // of the arrows only
  int max_length;              // typed characters; 0 for no limit
  const char* start_text;
  bool read_only;
  bool shows_item_again;  // an edit has the window show the item again (Picture)
  bool kept_when_hidden;  // not emptied while its group is disabled
  const char* label;      // UTF-8
  const char* hint;       // UTF-8; empty for none
};

struct ListBinding {
  const char* list;  // object name
  EditGroup group;
  const char* label;                     // UTF-8
  const char* hint;                      // UTF-8; empty for none
  std::span<const char* const> entries;  // UTF-8; empty for the ammunition-type lists
  bool ammo_types;                       // entries are an empty one plus the ammunition-type names
};

struct FlagBinding {
  const char* box;      // object name
  const char* caption;  // UTF-8
};

// In layout order within each group.
std::span<const NumberBinding> NumberBindings();
std::span<const ListBinding> ListBindings();
std::span<const FlagBinding> FlagBindings();  // bit order

// The field a control edits (every binding has one, checked once when first asked).
const ItemField& FieldOf(const NumberBinding& box);
const ItemField& FieldOf(const ListBinding& list);
const ItemField& FieldOf(const FlagBinding& flag);

// Null when no control has that name.
const NumberBinding* FindNumberBinding(std::string_view box);
const ListBinding* FindListBinding(std::string_view list);

}  // namespace tarvex
