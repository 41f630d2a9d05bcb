// The columns of the item table: the item number, the short name, then every item field of
// the core's field table, named as the command-line export names them, so that what the
// table copies reads like an export and a header row pasted back finds its columns.
#pragma once

#include <QString>
#include <span>

#include "core/exe/item_fields.h"

namespace tarvex {

enum class TableColumnKind { kItem, kShortName, kNumber, kList, kFlag };

struct TableColumn {
  QString name;   // header and clipboard name
  const char* label;  // source text of the page's label of the field, for the header's hint; "" for none
  TableColumnKind kind;
  const ItemField* field;  // null for the item number and the short name
};

inline constexpr int kItemColumn = 0;
inline constexpr int kShortNameColumn = 1;

std::span<const TableColumn> TableColumns();
// The label in the interface language.
QString ShownLabel(const TableColumn& column);
// -1 when no column has that name.
int FindTableColumn(const QString& name);

}  // namespace tarvex
