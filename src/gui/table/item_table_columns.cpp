#include "gui/table/item_table_columns.h"

#include <QCoreApplication>
#include <vector>

#include "core/gamedata/item_texts.h"
#include "gui/editor/field_binding.h"

namespace tarvex {

namespace {

TableColumnKind KindColumn(const ItemField& f) {
  switch (KindOf(f.rule)) {
    case FieldKind::kNumber: return TableColumnKind::kNumber;
    case FieldKind::kList: return TableColumnKind::kList;
    case FieldKind::kFlag: return TableColumnKind::kFlag;
  }
  return TableColumnKind::kNumber;
}

// The label the pages give the field's control (its source text).
const char* PageLabel(const ItemField& f) {
  if (const NumberBinding* box = FindNumberBinding(f.name)) return box->label;
  if (const ListBinding* list = FindListBinding(f.name)) return list->label;
  for (const FlagBinding& flag : FlagBindings()) {
    if (std::string_view(flag.box) == f.name) return flag.caption;
  }
  return "";
}

std::vector<TableColumn> MakeColumns() {
  std::vector<TableColumn> columns;
  columns.push_back({QStringLiteral("item"), QT_TRANSLATE_NOOP("ItemPages", "Номер предмета"),
                     TableColumnKind::kItem, nullptr});
  columns.push_back({QLatin1String(InfoOf(ItemText::kShortName).control),
                     QT_TRANSLATE_NOOP("MainWindow", "Короткое имя"), TableColumnKind::kShortName, nullptr});
  for (const ItemField& f : ItemFields())
    columns.push_back({QLatin1String(f.name), PageLabel(f), KindColumn(f), &f});
  return columns;
}

}  // namespace

std::span<const TableColumn> TableColumns() {
  static const std::vector<TableColumn> columns = MakeColumns();
  return columns;
}

QString ShownLabel(const TableColumn& column) {
  const char* context = column.kind == TableColumnKind::kShortName ? "MainWindow" : "ItemPages";
  return QCoreApplication::translate(context, column.label);
}

int FindTableColumn(const QString& name) {
  const auto columns = TableColumns();
  for (std::size_t i = 0; i < columns.size(); ++i)
    if (columns[i].name == name) return static_cast<int>(i);
  return -1;
}

}  // namespace tarvex
