// SPDX-License-Identifier: GPL-3.0-or-later
// Вид → Таблица предметов: a window beside the main one with every item of the open game as
// a row and every field as a column, filtered by class and name, sorted by any column, edited
// in place and through the clipboard. It lives until the program ends, so its filter, order
// and column widths last while it is closed; it follows the open game through its host.
#pragma once

#include <QWidget>

class QComboBox;
class QLineEdit;

namespace tarvex {

class EditHost;
class ItemTableModel;
class ItemTableProxy;
class ItemTableView;
class TableHost;

class ItemTableWindow : public QWidget {
  Q_OBJECT

 public:
  // A window of its own, owned by `parent`.
  ItemTableWindow(EditHost& edits, TableHost& host, QWidget* parent);
  ~ItemTableWindow() override;

  // Shows the window, raised and active: the first time beside the main window (its parent),
  // later where the user last left it, at the size last given.
  void ShowBeside();

  // Another game was opened: every row anew; filter, order and widths stay.
  void DocumentOpened();
  // The game was closed: the window closes and shows no rows.
  void DocumentClosed();
  // The document's bytes (or the bytes they are compared with) changed: shown once control
  // returns to the event loop, so that a burst of edits repaints once.
  void DocumentChanged();

  // Ctrl+C and Ctrl+V.
  void CopySelection();
  void PasteClipboard();

  ItemTableView* Table() const { return table_; }
  ItemTableModel& Model() const { return *model_; }
  ItemTableProxy& Proxy() const { return *proxy_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void SetInitialWidths();
  void RefreshNow();
  void ShowItemOf(const QModelIndex& index);

  EditHost& edits_;
  TableHost& host_;
  QByteArray last_geometry_;  // when it was last hidden; empty before
  ItemTableModel* model_ = nullptr;
  ItemTableProxy* proxy_ = nullptr;
  ItemTableView* table_ = nullptr;
  QComboBox* class_filter_ = nullptr;
  QLineEdit* find_ = nullptr;
  bool refresh_pending_ = false;
  bool stale_ = false;  // changed while hidden
};

}  // namespace tarvex
