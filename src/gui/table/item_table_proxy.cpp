// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/table/item_table_proxy.h"

#include <QCoreApplication>

#include "gui/table/item_table_model.h"

namespace tarvex {

namespace {

// In the order of ClassFilter, whose value is the index here: a new entry needs its text at the
// same place and a larger kClassFilterCount. The macro marks the texts for extraction;
// ClassFilterText translates them under the same context name.
constexpr const char* kClassFilterTexts[kClassFilterCount] = {
    QT_TRANSLATE_NOOP("tarvex::ItemTableWindow", "Все"),
    QT_TRANSLATE_NOOP("tarvex::ItemTableWindow", "Оружие"),
    QT_TRANSLATE_NOOP("tarvex::ItemTableWindow", "Патроны"),
    QT_TRANSLATE_NOOP("tarvex::ItemTableWindow", "Взрывчатка"),
    QT_TRANSLATE_NOOP("tarvex::ItemTableWindow", "Броня"),
    QT_TRANSLATE_NOOP("tarvex::ItemTableWindow", "Прочее")};

// kOther reaches the default and gives kNone, the band of items in no class. kAll would give kNone
// too, so filterAcceptsRow tests for it before calling here.
ClassBand BandOf(ClassFilter filter) {
  switch (filter) {
    case ClassFilter::kWeapon: return ClassBand::kWeapon;
    case ClassFilter::kMagazine: return ClassBand::kMagazine;
    case ClassFilter::kExplosive: return ClassBand::kExplosive;
    case ClassFilter::kArmour: return ClassBand::kArmour;
    default: return ClassBand::kNone;
  }
}

}  // namespace

QString ClassFilterText(ClassFilter filter) {
  return QCoreApplication::translate("tarvex::ItemTableWindow", kClassFilterTexts[static_cast<int>(filter)]);
}

ItemTableProxy::ItemTableProxy(ItemTableModel& model, QObject* parent)
    : QSortFilterProxyModel(parent), model_(model) {
  setSourceModel(&model);
  setSortRole(ItemTableModel::kSortRole);
  setSortCaseSensitivity(Qt::CaseInsensitive);
  setSortLocaleAware(true);
}

void ItemTableProxy::SetClassFilter(ClassFilter filter) {
  if (filter == class_) return;
  class_ = filter;
  invalidateRowsFilter();
}

void ItemTableProxy::SetNameFilter(const QString& text) {
  // Typing just spaces leaves name_ empty, which filterAcceptsRow takes as no name filter.
  const QString trimmed = text.trimmed();
  if (trimmed == name_) return;
  name_ = trimmed;
  invalidateRowsFilter();
}

bool ItemTableProxy::filterAcceptsRow(int source_row, const QModelIndex&) const {
  const int item = ItemTableModel::ItemOfRow(source_row);
  if (class_ != ClassFilter::kAll && ClassBandOf(item) != BandOf(class_)) return false;
  return name_.isEmpty() || model_.NameContains(item, name_);
}

// The indexes are the source model's, so equal values fall back on item order; sorted descending,
// that tie order is reversed too.
bool ItemTableProxy::lessThan(const QModelIndex& left, const QModelIndex& right) const {
  const QVariant a = left.data(ItemTableModel::kSortRole);
  const QVariant b = right.data(ItemTableModel::kSortRole);
  const bool descending = sortOrder() == Qt::DescendingOrder;
  // With a number left and an empty cell right, ascending answers true and the number goes first;
  // descending answers false, and as the base class then puts the lesser value last, the empty
  // cell still ends below.
  if (!a.isValid() || !b.isValid()) {
    if (a.isValid() == b.isValid()) return left.row() < right.row();
    // Sorting descending reverses the answer: keep the empty cells last either way.
    return a.isValid() != descending;
  }
  if (a.typeId() == QMetaType::QString) {
    const int order = a.toString().localeAwareCompare(b.toString());
    return order != 0 ? order < 0 : left.row() < right.row();
  }
  const qlonglong x = a.toLongLong();
  const qlonglong y = b.toLongLong();
  return x != y ? x < y : left.row() < right.row();
}

}  // namespace tarvex
