// SPDX-License-Identifier: GPL-3.0-or-later
// The menu "&Правка" (edit) after "&Файл": undo and redo of every edit, finding a row, the list
// of changes a save would write, and the folder of the backups of the game's originals. The
// window calls it at an edit, after an open and around a save; everything else it does on its
// own.
#pragma once

#include <QObject>
#include <memory>

#include "core/game/document_bytes.h"

class QAction;
class QMenu;

namespace tarvex {

class ChangeListWindow;
class FindBox;
class Platform;
class HistoryHost;
struct GameDocument;
class UndoRecorder;

class EditMenu : public QObject {
  Q_OBJECT

 public:
  // Builds the menu into the window's menu bar, after the file menu.
  EditMenu(HistoryHost& host, Platform& platform);
  ~EditMenu() override;

  void EditCounted();
  void DocumentOpened();
  // Before a save writes anything: records the pending edits.
  void BeforeSave();
  // After the save; `written` when every file was written.
  void AfterSave(bool written);

  UndoRecorder& Recorder() { return *recorder_; }
  // The document's bytes as last opened or saved.
  const DocumentBytes& Baseline() const { return *baseline_; }

  void MI_E_UndoClick();
  void MI_E_RedoClick();
  void MI_E_FindClick();
  void MI_E_FindNextClick();
  void MI_E_ChangesClick();
  void MI_E_BackupsClick();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildMenu();
  void UpdateActions();
  bool TextBoxTakesKey(QObject* watched, QEvent* event);

  HistoryHost& host_;
  Platform& platform_;
  UndoRecorder* recorder_ = nullptr;  // child of the window
  FindBox* find_box_ = nullptr;
  ChangeListWindow* changes_ = nullptr;
  // Takes the document's bytes as the baseline, in the memory of the ones they replace when
  // nothing else holds those.
  void RetakeBaseline(const GameDocument& doc);

  // Shared with the edit history until its first step; never changed while shared.
  std::shared_ptr<DocumentBytes> baseline_ = std::make_shared<DocumentBytes>();

  QMenu* menu_ = nullptr;
  QAction* undo_ = nullptr;
  QAction* redo_ = nullptr;
};

}  // namespace tarvex
