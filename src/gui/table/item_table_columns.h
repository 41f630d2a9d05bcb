// SPDX-License-Identifier: GPL-3.0-or-later
// The columns of the item table: the item number, the five names and descriptions, then
// every item field of the core's field table. Each is named as the command-line export names
// it, so that what the table copies reads like an export and a header row pasted back finds
// its columns, and captioned as the window's label of its control.
#pragma once

#include <QString>
#include <span>

#include "core/exe/item_fields.h"
#include "core/gamedata/item_texts.h"

namespace tarvex {

enum class TableColumnKind { kItem, kText, kNumber, kList, kFlag };

struct TableColumn {
  QString name;   // the command-line name: clipboard header and the header's hint
  // The window's label of the field, the header: its source text and translation context.
  const char* label_context;
  const char* label;  // "" for none
  TableColumnKind kind;
  const ItemField* field;   // number, list and flag columns; null otherwise
  ItemText text = ItemText::kShortName;  // text columns
};

inline constexpr int kItemColumn = 0;
inline constexpr int kShortNameColumn = 1;

std::span<const TableColumn> TableColumns();
// The column of that command-line name, or of that label (in either language's words) when no
// other column has it too; -1 for none.
int FindTableColumn(const QString& name);
// The label in the interface language; the name when the column has no label.
QString ShownLabel(const TableColumn& column);
// The column as messages name it: its label with its command-line name.
QString ColumnTitle(const TableColumn& column);

}  // namespace tarvex
