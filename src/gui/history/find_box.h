// SPDX-License-Identifier: GPL-3.0-or-later
// The find box (Правка → Найти…, Ctrl+F): an item number or a part of a name; Enter, the
// button or F3 select the next matching row of the list on view, going on from the top.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;

namespace tarvex {

class HistoryHost;
class UndoRecorder;

class FindBox : public QDialog {
  Q_OBJECT

 public:
  FindBox(HistoryHost& host, UndoRecorder& recorder);

  // Shows the box with its text selected, ready for typing.
  void Open();
  QString Query() const;
  // Selects and shows the next matching row after the selected one.
  void FindNext();

 private:
  HistoryHost& host_;
  UndoRecorder& recorder_;
  QLineEdit* text_ = nullptr;
  QLabel* state_ = nullptr;
};

}  // namespace tarvex
