// SPDX-License-Identifier: GPL-3.0-or-later
// The entries of the item pages' drop-down lists, as the window shows them (UTF-8). The list
// field's rule (item_fields.h) turns an entry number into the stored value; these are the
// texts a user picks by, in the window and on the command line.
#pragma once

#include <span>
#include <string_view>

namespace tarvex {

struct ListEntries {
  std::span<const char* const> texts;  // empty for the ammunition-type lists
  bool ammo_types;  // an empty entry, then the ammunition types' long names (set on opening)
};

// The entries of the list field `list` (a list field of ItemFields()); no texts and not
// ammo_types for any other name.
ListEntries ListEntriesOf(std::string_view list);

}  // namespace tarvex
