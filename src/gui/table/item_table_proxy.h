// SPDX-License-Identifier: GPL-3.0-or-later
// The item table's filter and order: a class filter by the items' number bands, a text
// filter on the short and long names, and sorting by any column with numbers as numbers.
#pragma once

#include <QSortFilterProxyModel>

#include "core/exe/records.h"

namespace tarvex {

class ItemTableModel;

// The class filter's entries, in order: all items, then each band; "Прочее" is the items of
// no band.
enum class ClassFilter { kAll, kWeapon, kMagazine, kExplosive, kArmour, kOther };
inline constexpr int kClassFilterCount = 6;
QString ClassFilterText(ClassFilter filter);

class ItemTableProxy : public QSortFilterProxyModel {
  Q_OBJECT

 public:
  explicit ItemTableProxy(ItemTableModel& model, QObject* parent = nullptr);

  void SetClassFilter(ClassFilter filter);
  void SetNameFilter(const QString& text);
  ClassFilter Class() const { return class_; }

 protected:
  bool filterAcceptsRow(int source_row, const QModelIndex& source_parent) const override;
  // Empty cells (no record) come after the others in either order.
  bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

 private:
  ItemTableModel& model_;
  ClassFilter class_ = ClassFilter::kAll;
  QString name_;
};

}  // namespace tarvex
