// SPDX-License-Identifier: GPL-3.0-or-later
// The configuration lines as the rows of the hidden list ListBox1: each row's text is made when
// it is asked for, so a file of millions of lines costs the list nothing per line.
#pragma once

#include <QAbstractListModel>

#include "core/config/config_lines.h"

namespace tarvex {

class ConfigLinesModel : public QAbstractListModel {
  Q_OBJECT
 public:
  ConfigLinesModel(const ConfigLines& lines, QObject* parent);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;

  // After the lines were replaced or changed.
  void Reload();

 private:
  const ConfigLines& lines_;
};

}  // namespace tarvex
