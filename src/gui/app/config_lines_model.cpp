// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/app/config_lines_model.h"

#include <limits>

#include "gui/widgets/cp1251_text.h"

namespace tarvex {

ConfigLinesModel::ConfigLinesModel(const ConfigLines& lines, QObject* parent)
    : QAbstractListModel(parent), lines_(lines) {}

int ConfigLinesModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  // A list shows at most as many rows as an int counts; every line is still written back.
  return static_cast<int>(std::min<std::size_t>(lines_.size(), std::numeric_limits<int>::max()));
}

QVariant ConfigLinesModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return QVariant();
  const auto row = static_cast<std::size_t>(index.row());
  if (row >= lines_.size()) return QVariant();
  return Cp1251ToQString(lines_[row]);
}

void ConfigLinesModel::Reload() {
  beginResetModel();
  endResetModel();
}

}  // namespace tarvex
