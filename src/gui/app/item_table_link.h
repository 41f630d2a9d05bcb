// The main window's side of the item table: the menu "Вид" with its entry, the table's host
// (the undo history, the bytes as last opened or saved, the item list's selection), and the
// window's events the table follows (an edit, an open, a save, the close).
#pragma once

#include <QObject>

#include "gui/table/table_host.h"

class QAction;

namespace tarvex {

class EditMenu;
class ItemTableWindow;
class Platform;
class TForm1;

class ItemTableLink : public QObject, public TableHost {
  Q_OBJECT

 public:
  // Adds the menu "Вид" after the edit menu.
  ItemTableLink(TForm1& window, EditMenu& edit_menu, Platform& platform);
  ~ItemTableLink() override;

  // The window's events.
  void EditCounted();
  void DocumentOpened();
  void Saved();
  void GameClosed();

  // Вид → Таблица предметов (Ctrl+T): the table, made at its first call and kept.
  void MI_ItemTableClick();
  // Null before the first MI_ItemTableClick.
  ItemTableWindow* Table() const { return table_; }

  // TableHost
  const DocumentBytes* Baseline() const override;
  void BeginTableEdit() override;
  void EndTableEdit(const std::vector<int>& items, const QString& control) override;
  void SelectItem(int item) override;
  void Undo() override;
  void Redo() override;
  void ShowTableError(const QString& caption, const QString& text) override;

 private:
  TForm1& window_;
  EditMenu& edit_menu_;
  Platform& platform_;
  QAction* action_ = nullptr;
  ItemTableWindow* table_ = nullptr;  // a child of the main window
};

}  // namespace tarvex
