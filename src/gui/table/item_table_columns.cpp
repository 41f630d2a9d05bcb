// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/table/item_table_columns.h"

#include <QCoreApplication>
#include <vector>

#include "gui/editor/field_binding.h"
#include "gui/frame/main_window_layout.h"

namespace tarvex {

namespace {

TableColumnKind KindColumn(const ItemField& f) {
  switch (KindOf(f.rule)) {
    case FieldKind::kNumber: return TableColumnKind::kNumber;
    case FieldKind::kList: return TableColumnKind::kList;
    case FieldKind::kFlag: return TableColumnKind::kFlag;
  }
  // Reached just for a value outside the three enumerators; it gives the function a result on that
  // path too.
  return TableColumnKind::kNumber;
}

// The label the pages give the field's control (its source text).
const char* PageLabel(const ItemField& f) {
  // The binding tables are tried in turn: number boxes, lists, then flags. A field in none of them
  // gets "", which ShownLabel takes as having no label.
  if (const NumberBinding* box = FindNumberBinding(f.name)) return box->label;
  if (const ListBinding* list = FindListBinding(f.name)) return list->label;
  for (const FlagBinding& flag : FlagBindings()) {
    if (std::string_view(flag.box) == f.name) return flag.caption;
  }
  return "";
}

// The order is fixed by the header's constants: the item number goes in at index 0 (kItemColumn)
// and the texts start at index 1, so kShortNameColumn holds as long as kShortName is the first
// ItemText.
std::vector<TableColumn> MakeColumns() {
  std::vector<TableColumn> columns;
  columns.push_back({QStringLiteral("item"), "ItemTable", QT_TRANSLATE_NOOP("ItemTable", "Номер"),
                     TableColumnKind::kItem, nullptr});
  for (int t = 0; t < kItemTextCount; ++t) {
    const auto text = static_cast<ItemText>(t);
    const char* control = InfoOf(text).control;
    columns.push_back({QLatin1String(control), "MainWindow", CaptionBeside(control), TableColumnKind::kText, nullptr, text});
  }
  // Each column keeps the address of its field, so the elements of ItemFields() must stay in place
  // as long as the list in TableColumns does.
  for (const ItemField& f : ItemFields())
    columns.push_back({QLatin1String(f.name), "ItemPages", PageLabel(f), KindColumn(f), &f});
  return columns;
}

}  // namespace

std::span<const TableColumn> TableColumns() {
  // Built on the first call and kept until the program ends, so spans and column references handed
  // out stay valid.
  static const std::vector<TableColumn> columns = MakeColumns();
  return columns;
}

QString ShownLabel(const TableColumn& column) {
  if (column.label[0] == '\0') return column.name;
  return QCoreApplication::translate(column.label_context, column.label);
}

// A matching command-line name returns at once, even after labels have matched earlier. Labels are
// counted instead: one match gives its index, while two columns captioned alike leave labelled at
// 2 and the result at -1.
int FindTableColumn(const QString& name) {
  const auto columns = TableColumns();
  int by_label = -1;
  int labelled = 0;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (columns[i].name == name) return static_cast<int>(i);
    const TableColumn& c = columns[i];
    if (c.label[0] != '\0' && (QString::fromUtf8(c.label) == name || ShownLabel(c) == name)) {
      by_label = static_cast<int>(i);
      ++labelled;
    }
  }
  return labelled == 1 ? by_label : -1;
}

QString ColumnTitle(const TableColumn& column) {
  const QString label = ShownLabel(column);
  if (label == column.name) return column.name;
  return QCoreApplication::translate("ItemTable", "«%1» (%2)").arg(label, column.name);
}

}  // namespace tarvex
