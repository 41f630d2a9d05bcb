// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/history/edit_menu.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <system_error>

#include "core/base/file_io.h"
#include "core/game/document.h"
#include "core/game/original_backup.h"
#include "gui/frame/desktop_open.h"
#include "gui/frame/history_host.h"
#include "gui/frame/messages.h"
#include "gui/frame/path_text.h"
#include "gui/frame/platform.h"
#include "gui/frame/translated_text.h"
#include "gui/history/change_list_window.h"
#include "gui/history/find_box.h"
#include "gui/history/undo_recorder.h"

namespace tarvex {
namespace {

// Connects the edit menu's commands to the edit history, the find box, the list of changes and the
// backup folder. The window reports opens and saves, which move baseline_, the bytes that the list
// of changes and the test after an undo compare with. The recorder's Changed signal leads to
// UpdateActions, which sets undo and redo and refreshes an open list. An event filter on the whole
// application hands the undo and redo keys of the main window's text boxes to the menu once a box
// has nothing of its own left.
bool IsUndoKey(const QKeyEvent* key) {
  return key->matches(QKeySequence::Undo);
}

// Both common redo keys are accepted besides the platform's own, matching the two shortcuts given
// to the menu entry.
bool IsRedoKey(const QKeyEvent* key) {
  const QKeyCombination k = key->keyCombination();
  return key->matches(QKeySequence::Redo) || k == QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z) ||
         k == QKeyCombination(Qt::ControlModifier, Qt::Key_Y);
}

}  // namespace

EditMenu::EditMenu(HistoryHost& host, Platform& platform)
    : QObject(&host.HostWindow()), host_(host), platform_(platform) {
  recorder_ = new UndoRecorder(host_);
  // The menu must exist before the loop below, which skips it by its pointer, and before
  // UpdateActions, which uses its undo and redo actions.
  BuildMenu();
  connect(recorder_, &UndoRecorder::Changed, this, &EditMenu::UpdateActions);
  // Commands of the other menus may write into the document without counting an edit.
  for (QMenu* menu : host_.Components().MainMenu1->findChildren<QMenu*>()) {
    if (menu == menu_) continue;
    // The recorder is told the action's object name, so renaming an action changes what it
    // receives.
    connect(menu, &QMenu::triggered, this,
            [this](QAction* action) { recorder_->CommandTriggered(action->objectName()); });
  }
  qApp->installEventFilter(this);
  UpdateActions();
}

EditMenu::~EditMenu() {
  // The application object may already be gone when the window is destroyed late.
  if (qApp != nullptr) qApp->removeEventFilter(this);
}

void EditMenu::BuildMenu() {
  QMenuBar* bar = host_.Components().MainMenu1;
  menu_ = new QMenu(bar);
  KeepTranslated(menu_, [this] { menu_->setTitle(tr("&Правка")); });
  menu_->setObjectName(QStringLiteral("MI_Edit"));
  const QList<QAction*> menus = bar->actions();
  // Inserting before the second entry puts the menu right after the first. With fewer than two
  // entries the null position appends it.
  bar->insertMenu(menus.size() > 1 ? menus[1] : nullptr, menu_);

  // `text` is a source text of this class's context.
  auto add = [this](const char* name, const char* text, QList<QKeySequence> keys,
                    void (EditMenu::*handler)()) {
    QAction* action = menu_->addAction(QString());
    // Only the pointer to the source text is captured, so `text` must outlive the menu, as string
    // literals do.
    KeepTranslated(menu_, [action, text] { action->setText(tr(text)); });
    action->setObjectName(QLatin1String(name));
    action->setShortcuts(keys);
    connect(action, &QAction::triggered, this, handler);
    return action;
  };
  undo_ = add("MI_E_Undo", QT_TR_NOOP("Отменить"), {QKeySequence(Qt::CTRL | Qt::Key_Z)},
              &EditMenu::MI_E_UndoClick);
  redo_ = add("MI_E_Redo", QT_TR_NOOP("Повторить"),
              {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)},
              &EditMenu::MI_E_RedoClick);
  menu_->addSeparator();
  add("MI_E_Find", QT_TR_NOOP("Найти…"), {QKeySequence(Qt::CTRL | Qt::Key_F)},
      &EditMenu::MI_E_FindClick);
  add("MI_E_FindNext", QT_TR_NOOP("Найти далее"), {QKeySequence(Qt::Key_F3)},
      &EditMenu::MI_E_FindNextClick);
  menu_->addSeparator();
  add("MI_E_Changes", QT_TR_NOOP("Изменения…"), {}, &EditMenu::MI_E_ChangesClick);
  add("MI_E_Backups", QT_TR_NOOP("Резервные копии…"), {}, &EditMenu::MI_E_BackupsClick);
}

void EditMenu::UpdateActions() {
  undo_->setEnabled(recorder_->CanUndo());
  redo_->setEnabled(recorder_->CanRedo());
  // A hidden list is left stale here, and MI_E_ChangesClick refreshes it before showing it again.
  if (changes_ != nullptr && changes_->isVisible()) changes_->Refresh();
}

void EditMenu::EditCounted() { recorder_->EditCounted(); }

// One copy of the opened bytes serves as the list of changes' baseline and as the start of
// the edit history.
void EditMenu::DocumentOpened() {
  // Without a document the recorder still gets the baseline as it stands.
  if (const GameDocument* doc = host_.Document()) RetakeBaseline(*doc);
  recorder_->DocumentOpened(baseline_);
  UpdateActions();
}

void EditMenu::BeforeSave() { recorder_->CommitNow(); }

void EditMenu::AfterSave(bool written) {
  const GameDocument* doc = host_.Document();
  if (doc == nullptr) return;
  // After a save that failed in part the old baseline stays, so the list of changes goes on
  // comparing with the last complete save or open.
  if (written) {
    RetakeBaseline(*doc);
    recorder_->Saved(baseline_);
  } else {
    recorder_->Saved();
  }
  UpdateActions();
}

void EditMenu::RetakeBaseline(const GameDocument& doc) {
  // The recorder lets go of its share first; otherwise the count below could not fall to 1 and the
  // memory would not be reused.
  recorder_->ReleaseBytes();
  // If something still holds the old bytes, a new object is filled and that holder keeps its bytes
  // unchanged.
  if (baseline_.use_count() != 1) baseline_ = std::make_shared<DocumentBytes>();
  SnapshotInto(doc, *baseline_);
}

void EditMenu::MI_E_UndoClick() {
  recorder_->Undo();
  const GameDocument* doc = host_.Document();
  // Undoing back to exactly the saved bytes leaves nothing to save, so the host is told so. The
  // bytes are compared, not the number of steps.
  if (doc != nullptr && SameBytes(*baseline_, *doc)) host_.DocumentAsSaved();
}

// A redo counts as an edit, which makes the game changed again.
void EditMenu::MI_E_RedoClick() { recorder_->Redo(); }

void EditMenu::MI_E_FindClick() {
  if (find_box_ == nullptr) find_box_ = new FindBox(host_, *recorder_);
  find_box_->Open();
}

void EditMenu::MI_E_FindNextClick() {
  // F3 without a usable query opens the box to ask for one.
  if (find_box_ == nullptr || find_box_->Query().trimmed().isEmpty()) {
    MI_E_FindClick();
    return;
  }
  find_box_->FindNext();
}

void EditMenu::MI_E_ChangesClick() {
  recorder_->CommitNow();
  if (changes_ == nullptr) changes_ = new ChangeListWindow(host_, *this);
  // The refresh has to be explicit, since UpdateActions passes over a window that is not visible.
  changes_->Refresh();
  changes_->show();
  changes_->raise();
  changes_->activateWindow();
}

// The folder of this game's backups when there are any, else the folder of all of them.
void EditMenu::MI_E_BackupsClick() {
  const fs::path root = BackupRootFromEnvironment();
  fs::path folder = root;
  if (const GameDocument* doc = host_.Document()) {
    const fs::path game = GameBackupFolder(root, doc->GameFolder);
    if (DirectoryExists(game)) folder = game;
  }
  std::error_code ec;
  // The folder is created on demand so that it can be opened before any backup exists. The error
  // code is not read, because the check below covers a failed creation too.
  if (!folder.empty()) fs::create_directories(folder, ec);
  if (folder.empty() || !DirectoryExists(folder)) {
    platform_.ShowMessage(msg::SmallError(), msg::CannotOpen(QStringFromPath(folder)),
                          MessageButtons::kOk, MessageIcon::kError);
    return;
  }
  // A failure is said in a message of its own, with the folder (the user can go there by
  // hand) and the system's reason.
  const QString path = QStringFromPath(folder);
  OpenOrSayWhyNot(platform_, this, path, msg::CannotOpenFolder(path));
}

// A text box with the focus undoes and redoes its own typing while it has any; past that,
// its Ctrl+Z goes to the document's history.
bool EditMenu::TextBoxTakesKey(QObject* watched, QEvent* event) {
  auto* key = static_cast<QKeyEvent*>(event);
  const bool undo = IsUndoKey(key);
  // True leaves the key on its normal way to the box, which also holds for any key other than undo
  // and redo.
  if (!undo && !IsRedoKey(key)) return true;
  if (auto* line = qobject_cast<QLineEdit*>(watched)) {
    // After typing, Ctrl+Z stays with the box until its own undo steps are used up; the next press
    // then goes to the menu's action.
    return line->isReadOnly() || (undo ? line->isUndoAvailable() : line->isRedoAvailable());
  }
  auto* memo = qobject_cast<QPlainTextEdit*>(watched);
  return memo == nullptr || memo->isReadOnly() ||
         (undo ? memo->document()->isUndoAvailable() : memo->document()->isRedoAvailable());
}

bool EditMenu::eventFilter(QObject* watched, QEvent* event) {
  // Qt's text boxes claim the undo keys ahead of menu shortcuts, so the key press itself has to be
  // caught here.
  if (event->type() != QEvent::KeyPress) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  // Text boxes in other windows, such as the find box, keep their keys to themselves.
  if (widget == nullptr || widget->window() != &host_.HostWindow()) return false;
  if (qobject_cast<QLineEdit*>(watched) == nullptr && qobject_cast<QPlainTextEdit*>(watched) == nullptr)
    return false;
  if (TextBoxTakesKey(watched, event)) return false;
  QAction* action = IsUndoKey(static_cast<QKeyEvent*>(event)) ? undo_ : redo_;
  // A disabled action does nothing, but the key still counts as handled and does not reach the
  // box.
  if (action->isEnabled()) action->trigger();
  return true;
}

}  // namespace tarvex
