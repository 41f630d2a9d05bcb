// SPDX-License-Identifier: GPL-3.0-or-later
// How a stored field is shown in its control, without any widget: numbers signed or
// unsigned by the field's type, the rate of fire as action points per shot, list entries
// by each list's mapping rule.
#pragma once

#include <QString>
#include <optional>

#include "gui/editor/field_binding.h"

namespace tarvex {

struct GameDocument;

// Empty text when the field cannot be read.
QString ShownNumberText(const GameDocument& doc, const NumberBinding& box, int item);

// The entry to select; it may lie outside the list, which then shows no entry.
// nullopt: the list keeps what it showed (an item-class value with no entry).
std::optional<int> ShownListEntry(const GameDocument& doc, const ListBinding& list, int item);

bool FlagTicked(const GameDocument& doc, const FlagBinding& flag, int item);

}  // namespace tarvex
