// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/editor/item_field_view.h"

#include "core/game/document.h"

namespace tarvex {

namespace {

// Reads a field from the document and converts it with the field's rule into what its control
// displays: a text, a list index or a tick. Nothing is changed here, and each function has its own
// answer for a field that cannot be read.
std::optional<std::int64_t> Read(const GameDocument& doc, const ItemField& f, int item) {
  return doc.ReadField(f.table, item, f.offset, f.type);
}

}  // namespace

QString ShownNumberText(const GameDocument& doc, const NumberBinding& box, int item) {
  const ItemField& f = FieldOf(box);
  const std::optional<std::int64_t> value = Read(doc, f, item);
  if (!value) return QString();
  // A value that was read but has no shown form appears as 0, while an unreadable field gives an
  // empty text.
  return QString::number(ShownFromStored(f, *value).value_or(0));
}

std::optional<int> ShownListEntry(const GameDocument& doc, const ListBinding& list, int item) {
  const ItemField& f = FieldOf(list);
  const std::optional<std::int64_t> read = Read(doc, f, item);
  // -1 deselects the list, unlike nullopt below, which leaves its selection alone.
  if (!read) return -1;
  const std::optional<std::int64_t> entry = ShownFromStored(f, *read);
  if (!entry) return std::nullopt;
  return static_cast<int>(*entry);
}

bool FlagTicked(const GameDocument& doc, const FlagBinding& flag, int item) {
  const ItemField& f = FieldOf(flag);
  const std::optional<std::int64_t> flags = Read(doc, f, item);
  return flags && ShownFromStored(f, *flags).value_or(0) != 0;
}

}  // namespace tarvex
