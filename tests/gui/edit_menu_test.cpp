// SPDX-License-Identifier: GPL-3.0-or-later
// The menu "&Правка" through the real window: undo and redo over every kind of edit, the
// find box, the list of changes and the backups a save makes of the originals.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTextCursor>
#include <cstdlib>

#include "core/exe/records.h"
#include "core/game/document_bytes.h"
#include "core/game/original_backup.h"
#include "gui/history/change_list_window.h"
#include "item_editor_actions.h"
#include "window_fixture.h"

namespace tarvex {
namespace {

using testing::ChooseEntry;
using testing::TickBox;
using testing::TypeOver;

class EditMenuTest : public WindowTest {
 protected:
  QAction* Action(const char* name) const { return Find<QAction>(name); }
  QTabWidget* Pages() const { return Find<QTabWidget>("PageControl1"); }
  void OpenPageOf(const char* control) { testing::ClickTabOf(Pages(), Find(control)); }
  // One event-loop turn: the edits of the last event are recorded.
  static void Turn() { QApplication::processEvents(); }
  void Edit(const std::function<void()>& edit) {
    edit();
    Turn();
  }
  // The offscreen platform does not give the activation back after a popup closed.
  void FocusList() {
    QApplication::setActiveWindow(form_.get());
    Annot()->setFocus();
  }
  void Undo() {
    FocusList();
    PressKey(Qt::Key_Z, Qt::ControlModifier);
  }
  void Redo() {
    FocusList();
    PressKey(Qt::Key_Y, Qt::ControlModifier);
  }
  DocumentBytes DocBytes() const { return SnapshotOf(Doc()); }
  static void ExpectSame(const DocumentBytes& got, const DocumentBytes& want, const char* when) {
    for (DocBuffer b : kDocBuffers) EXPECT_TRUE(got[b] == want[b]) << when << ", buffer " << int(b);
  }
  ChangeListWindow* OpenChanges() {
    Action("MI_E_Changes")->trigger();
    return Find<ChangeListWindow>("ChangesWindow");
  }
  QString ChangeCell(ChangeListWindow* w, int row, int column) const {
    return w->Model().data(w->Model().index(row, column), Qt::DisplayRole).toString();
  }
};

TEST_F(EditMenuTest, EditsOverItemsAndPagesUndoToTheOriginalAndRedoToTheEdit) {
  StartWithGame();
  const DocumentBytes original = DocBytes();
  EXPECT_FALSE(Action("MI_E_Undo")->isEnabled());

  ClickAnnotRow(6);  // item 5, a weapon
  Edit([&] { TypeOver(Find<NumberBox>("Weight"), QStringLiteral("123")); });
  Edit([&] { TypeInto("ShortName", QStringLiteral("Ёж")); });
  Edit([&] { TickBox(Find<QCheckBox>("ItemMetal")); });
  OpenPageOf("Damage");
  Edit([&] { TypeOver(Find<NumberBox>("Damage"), QStringLiteral("44")); });
  ClickAnnotRow(80);  // item 79, a clip
  OpenPageOf("ClipKind");
  Edit([&] { ChooseEntry(Find<QComboBox>("ClipKind"), 2); });
  Edit([&] { TypeInto("DescWin", QStringLiteral("и\nещё")); });
  ClickAnnotRow(353);  // sound 1
  Edit([&] { TypeInto("LongName", QStringLiteral(".wav")); });
  const DocumentBytes edited = DocBytes();

  // The keystrokes of one box are one step each: seven steps.
  Undo();
  EXPECT_EQ(form_->SelectedRow(), 353);
  EXPECT_EQ(Find<QLineEdit>("LongName")->text(), AnnotText(353, 1));
  int undone = 1;
  while (Action("MI_E_Undo")->isEnabled() && undone < 20) {
    Undo();
    if (++undone == 4) {  // the weapon's damage: its page is on view again
      EXPECT_EQ(form_->SelectedRow(), 6);
      EXPECT_TRUE(Pages()->currentWidget()->isAncestorOf(Find("Damage")));
    }
  }
  EXPECT_EQ(undone, 7);
  ExpectSame(DocBytes(), original, "all undone");
  EXPECT_EQ(form_->SelectedRow(), 6);  // the first edit's item is on view again
  EXPECT_EQ(Find<QLineEdit>("Weight")->text(),
            QString::number(*Doc().ReadField(kAllItemsTable, 5, 9, FieldType::kU8)));
  // Everything undone, the game is as opened: nothing to save, nothing to ask.
  EXPECT_EQ(form_->UnsavedEdits(), 0);
  EXPECT_FALSE(Find("SaveBn")->isEnabled());

  while (Action("MI_E_Redo")->isEnabled()) Redo();
  ExpectSame(DocBytes(), edited, "all redone");
  EXPECT_GT(form_->UnsavedEdits(), 0);
  EXPECT_TRUE(Find("SaveBn")->isEnabled());
  ClickAnnotRow(6);
  EXPECT_EQ(Find<QLineEdit>("ShortName")->text(), AnnotText(6, 1));
  EXPECT_TRUE(AnnotText(6, 1).endsWith(QStringLiteral("Ёж")));
}

// Undone back to the files, closing or opening another game asks nothing; one redo makes the
// game changed again.
TEST_F(EditMenuTest, AGameWithEveryEditUndoneClosesAndOpensWithoutAsking) {
  const SyntheticGame game = StartWithGame();
  ClickAnnotRow(6);
  Edit([&] { TypeOver(Find<NumberBox>("Weight"), QStringLiteral("123")); });
  Undo();
  EXPECT_EQ(form_->UnsavedEdits(), 0);
  OpenWithCtrlO(game.exe_path);  // no answer is queued: a question would fail the test
  EXPECT_TRUE(platform_.messages.empty());

  ClickAnnotRow(6);
  Edit([&] { TypeOver(Find<NumberBox>("Weight"), QStringLiteral("123")); });
  Undo();
  Redo();
  EXPECT_GT(form_->UnsavedEdits(), 0);
  Undo();
  form_->close();
  EXPECT_FALSE(form_->isVisible());
  EXPECT_TRUE(platform_.messages.empty());
}

TEST_F(EditMenuTest, ABoxUndoesItsOwnTypingFirstThenTheDocument) {
  StartWithGame();
  ClickAnnotRow(6);
  const auto weight = Doc().ReadField(kAllItemsTable, 5, 9, FieldType::kU8);
  Edit([&] { TypeInto("LongName", QStringLiteral("x")); });
  auto* box = Find<NumberBox>("Weight");
  Edit([&] { TypeOver(box, QStringLiteral("9")); });
  ASSERT_TRUE(box->hasFocus());
  PressKey(Qt::Key_Z, Qt::ControlModifier);  // the box's own undo
  Turn();
  EXPECT_EQ(box->text(), QString::number(*weight));
  EXPECT_EQ(Doc().ReadField(kAllItemsTable, 5, 9, FieldType::kU8), weight);
  EXPECT_TRUE(Find<QLineEdit>("LongName")->text().endsWith(QLatin1Char('x')));
  while (box->isUndoAvailable()) PressKey(Qt::Key_Z, Qt::ControlModifier);
  Turn();
  PressKey(Qt::Key_Z, Qt::ControlModifier);  // nothing left in the box: the document's step
  EXPECT_FALSE(Find<QLineEdit>("LongName")->text().endsWith(QLatin1Char('x')));
}

TEST_F(EditMenuTest, UndoAfterASaveAndSaveAgain) {
  const SyntheticGame game = StartWithGame();
  ClickAnnotRow(6);
  const auto weight = *Doc().ReadField(kAllItemsTable, 5, 9, FieldType::kU8);
  Edit([&] { TypeOver(Find<NumberBox>("Weight"), QStringLiteral("200")); });
  SaveWithCtrlS();
  EXPECT_EQ(form_->UnsavedEdits(), 0);
  const std::size_t at = RecordOffset(Doc().Build(), kAllItemsTable, 5) + 9;
  EXPECT_EQ(FileBytes(game.exe_path)[at], 200);
  EXPECT_TRUE(Action("MI_E_Undo")->isEnabled());  // saving keeps the history

  Undo();
  EXPECT_EQ(Doc().ReadField(kAllItemsTable, 5, 9, FieldType::kU8), weight);
  EXPECT_NE(form_->UnsavedEdits(), 0);
  ChangeListWindow* changes = OpenChanges();
  ASSERT_EQ(changes->Model().rowCount(), 1);
  EXPECT_EQ(ChangeCell(changes, 0, 2), QStringLiteral("200"));
  EXPECT_EQ(ChangeCell(changes, 0, 3), QString::number(weight));
  SaveWithCtrlS();
  EXPECT_EQ(FileBytes(game.exe_path), Doc().ExeImage);
  EXPECT_EQ(FileBytes(game.exe_path)[at], weight);
  EXPECT_EQ(changes->Model().rowCount(), 0);
}

TEST_F(EditMenuTest, OpeningAFileClearsTheHistory) {
  const SyntheticGame game = StartWithGame();
  Edit([&] { TypeInto("LongName", QStringLiteral("x")); });
  ASSERT_TRUE(Action("MI_E_Undo")->isEnabled());
  platform_.QueueAnswer(MessageAnswer::kNo);
  OpenWithCtrlO(game.exe_path);
  EXPECT_FALSE(Action("MI_E_Undo")->isEnabled());
  EXPECT_FALSE(Action("MI_E_Redo")->isEnabled());
}

TEST_F(EditMenuTest, FindsByNumberAndCyrillicPartOfANameAndWraps) {
  StartWithGame();
  ClickAnnotRow(40);
  ClearWithKeys("ShortName");
  Edit([&] { TypeInto("ShortName", QStringLiteral("Ёлка зелёная")); });
  Edit([&] { TypeInto("LongName", QStringLiteral(" Щука")); });
  ClickAnnotRow(1);

  PressKey(Qt::Key_F, Qt::ControlModifier);
  auto* box = Find<QDialog>("FindBox");
  ASSERT_TRUE(box->isVisible());
  auto* text = box->findChild<QLineEdit*>(QStringLiteral("FindText"));
  QTest::keyClicks(text, QStringLiteral("123"));
  QTest::keyClick(text, Qt::Key_Return);
  EXPECT_EQ(form_->SelectedRow(), 124);  // item 123

  text->setText(QStringLiteral("ЕЛКА ЗЕЛЕН"));  // ё typed as е, other letter case
  QTest::keyClick(text, Qt::Key_F3);
  EXPECT_EQ(form_->SelectedRow(), 40);
  auto* state = box->findChild<QLabel*>(QStringLiteral("FindState"));
  EXPECT_FALSE(state->text().isEmpty());  // it went on from the top of the list
  Action("MI_E_FindNext")->trigger();
  EXPECT_EQ(form_->SelectedRow(), 40);  // the only match, found again after wrapping
  EXPECT_EQ(Find<QLineEdit>("ShortName")->text(), QStringLiteral("Ёлка зелёная"));

  text->setText(QStringLiteral("нет такого"));
  QTest::keyClick(text, Qt::Key_Return);
  EXPECT_EQ(form_->SelectedRow(), 40);
  EXPECT_TRUE(state->text().contains(QStringLiteral("нет такого")));

  ClickAnnotRow(1);
  text->setText(QStringLiteral("щУК"));  // the long name, which the list does not show
  QTest::keyClick(text, Qt::Key_Return);
  EXPECT_EQ(form_->SelectedRow(), 40);
}

TEST_F(EditMenuTest, TheListOfChangesNamesFieldsAndShowsTheirItem) {
  StartWithGame();
  ChangeListWindow* changes = OpenChanges();
  EXPECT_EQ(changes->Model().rowCount(), 0);
  ClickAnnotRow(6);
  const auto weight = *Doc().ReadField(kAllItemsTable, 5, 9, FieldType::kU8);
  Edit([&] { TypeOver(Find<NumberBox>("Weight"), QStringLiteral("17")); });
  const QString name_before = Find<QLineEdit>("LongName")->text();
  Edit([&] { TypeInto("LongName", QStringLiteral("!")); });
  ASSERT_EQ(changes->Model().rowCount(), 2);  // kept up to date while open
  EXPECT_EQ(ChangeCell(changes, 0, 0), AnnotText(6, 0) + QStringLiteral("  ") + AnnotText(6, 1));
  EXPECT_EQ(ChangeCell(changes, 0, 1), QStringLiteral("Длинное имя"));
  EXPECT_EQ(ChangeCell(changes, 0, 2), name_before);
  EXPECT_EQ(ChangeCell(changes, 0, 3), name_before + QStringLiteral("!"));
  EXPECT_EQ(ChangeCell(changes, 1, 2), QString::number(weight));
  EXPECT_EQ(ChangeCell(changes, 1, 3), QStringLiteral("17"));
  const QString weight_label = ChangeCell(changes, 1, 1);
  EXPECT_FALSE(weight_label.isEmpty());

  ClickAnnotRow(100);
  changes->ShowChange(1);  // what a double click does
  EXPECT_EQ(form_->SelectedRow(), 6);

  Undo();
  Undo();
  EXPECT_EQ(changes->Model().rowCount(), 0);
  Edit([&] { TypeOver(Find<NumberBox>("Weight"), QStringLiteral("18")); });
  EXPECT_EQ(changes->Model().rowCount(), 1);
  SaveWithCtrlS();
  EXPECT_EQ(changes->Model().rowCount(), 0);
}

TEST_F(EditMenuTest, TheFirstSaveBacksUpTheOriginalsOnceAndTheMenuOpensThem) {
  const SyntheticGame game = StartWithGame();
  const Bytes exe = FileBytes(game.exe_path);
  const Bytes items = FileBytes(game.item_desc_path);
  Edit([&] { TypeInto("LongName", QStringLiteral("a")); });
  SaveWithCtrlS();
  Edit([&] { TypeInto("LongName", QStringLiteral("b")); });
  SaveWithCtrlS();
  EXPECT_TRUE(platform_.messages.empty());

  const fs::path game_backups =
      GameBackupFolder(temp_.path() / "data" / "tarvex" / "backups", Doc().GameFolder);
  std::vector<fs::path> folders;
  for (const auto& e : fs::directory_iterator(game_backups)) folders.push_back(e.path());
  ASSERT_EQ(folders.size(), 1u);  // one folder: the second save had its originals kept already
  EXPECT_EQ(FileBytes(folders[0] / game.exe_path.filename()), exe);
  EXPECT_EQ(FileBytes(folders[0] / game.item_desc_path.lexically_relative(game.folder)), items);
  EXPECT_NE(FileBytes(game.item_desc_path), items);

  Action("MI_E_Backups")->trigger();
  EXPECT_EQ(platform_.shell_opens, QStringList{QStringFromPath(game_backups)});
  EXPECT_TRUE(platform_.messages.empty());

  // A folder the desktop cannot open, at once or when its opener gives up later, is named,
  // with the reason, in one message of its own.
  for (QString* failure : {&platform_.shell_error, &platform_.late_shell_error}) {
    platform_.messages.clear();
    *failure = QStringLiteral("нет программы для папок");
    Action("MI_E_Backups")->trigger();
    ASSERT_EQ(platform_.messages.size(), 1u);
    EXPECT_EQ(platform_.messages[0].text, QStringLiteral("Не могу открыть папку ") +
                                              QStringFromPath(game_backups) +
                                              QStringLiteral("\nнет программы для папок"));
    EXPECT_EQ(platform_.messages[0].icon, MessageIcon::kError);
    failure->clear();
  }
  EXPECT_TRUE(platform_.standard_errors.isEmpty());
}

TEST_F(EditMenuTest, ASaveIsRefusedWhenTheBackupCannotBeMade) {
  const SyntheticGame game = StartWithGame();
  // A file where the backup folder must go: no user, root included, can create it.
  fs::create_directories(temp_.path() / "data");
  ASSERT_TRUE(WriteFileAtomically(temp_.path() / "data" / "tarvex", Bytes{1}).ok());
  const Bytes exe = FileBytes(game.exe_path);
  const Bytes items = FileBytes(game.item_desc_path);
  Edit([&] { TypeInto("LongName", QStringLiteral("a")); });
  SaveWithCtrlS();
  ASSERT_EQ(platform_.messages.size(), 1u);
  EXPECT_TRUE(platform_.messages[0].text.contains(QStringLiteral("резервную копию")));
  EXPECT_EQ(FileBytes(game.exe_path), exe);
  EXPECT_EQ(FileBytes(game.item_desc_path), items);
  EXPECT_NE(form_->UnsavedEdits(), 0);
  EXPECT_TRUE(Find("SaveBn")->isEnabled());
}

}  // namespace
}  // namespace tarvex

namespace tarvex {
namespace {

// With TARVEX_SCREENSHOT_DIR set, saves the find box over the window and the list of changes
// after edits of several kinds.
TEST_F(EditMenuTest, Screenshots) {
  const QString dir = qEnvironmentVariable("TARVEX_SCREENSHOT_DIR");
  if (dir.isEmpty()) GTEST_SKIP() << "set TARVEX_SCREENSHOT_DIR to save the edit menu's windows";
  StartWithGame();
  ClickAnnotRow(6);
  Edit([&] { TypeOver(Find<NumberBox>("Weight"), QStringLiteral("12")); });
  Edit([&] { TypeInto("LongName", QStringLiteral(" (новое)")); });
  Edit([&] { TickBox(Find<QCheckBox>("ItemMetal")); });
  ClickAnnotRow(80);
  OpenPageOf("ClipKind");
  Edit([&] { ChooseEntry(Find<QComboBox>("ClipKind"), 2); });
  ClickAnnotRow(353);
  Edit([&] { TypeInto("LongName", QStringLiteral("_2")); });

  Action("MI_E_Find")->trigger();
  auto* box = Find<QDialog>("FindBox");
  auto* text = box->findChild<QLineEdit*>(QStringLiteral("FindText"));
  text->setText(QStringLiteral("новое"));
  QTest::keyClick(text, Qt::Key_Return);
  box->move(form_->geometry().center() - QPoint(box->width() / 2, 200));
  QTest::qWait(200);
  // The whole screen: the box stands over the window (there is no window manager).
  EXPECT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0).save(dir + QStringLiteral("/find_screen.png")));
  EXPECT_TRUE(box->grab().save(dir + QStringLiteral("/find_box.png")));
  box->hide();

  ChangeListWindow* changes = OpenChanges();
  QTest::qWait(200);
  EXPECT_TRUE(changes->grab().save(dir + QStringLiteral("/changes.png")));
}

}  // namespace
}  // namespace tarvex

namespace tarvex {
namespace {

TEST_F(EditMenuTest, TheMenuCarriesItsEntriesAndKeys) {
  StartWindow();
  auto* menu = Find<QMenu>("MI_Edit");
  EXPECT_EQ(menu->title(), QStringLiteral("&Правка"));
  struct Entry {
    const char* name;
    const char* text;
    QList<QKeySequence> keys;
  };
  const Entry entries[] = {
      {"MI_E_Undo", "Отменить", {QKeySequence(Qt::CTRL | Qt::Key_Z)}},
      {"MI_E_Redo", "Повторить",
       {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)}},
      {"MI_E_Find", "Найти…", {QKeySequence(Qt::CTRL | Qt::Key_F)}},
      {"MI_E_FindNext", "Найти далее", {QKeySequence(Qt::Key_F3)}},
      {"MI_E_Changes", "Изменения…", {}},
      {"MI_E_Backups", "Резервные копии…", {}},
  };
  for (const Entry& e : entries) {
    QAction* a = Action(e.name);
    EXPECT_EQ(a->text(), QString::fromUtf8(e.text));
    EXPECT_EQ(a->shortcuts(), e.keys) << e.name;
  }
  // Before a file is open there is nothing to undo and no change to list.
  EXPECT_FALSE(Action("MI_E_Undo")->isEnabled());
  Action("MI_E_Undo")->trigger();
  Action("MI_E_Changes")->trigger();
  EXPECT_EQ(Find<ChangeListWindow>("ChangesWindow")->Model().rowCount(), 0);
}

}  // namespace
}  // namespace tarvex

namespace tarvex {
namespace {

// Undo and redo bring the item into sight as a click does: down or up, never sideways (the
// list has no horizontal scroll bar to bring its first column back).
TEST_F(EditMenuTest, UndoAndRedoScrollTheListOnlyVertically) {
  StartWithGame();
  ClickAnnotRow(300);
  Edit([&] { TypeOver(Find<NumberBox>("Weight"), QStringLiteral("7")); });
  ClickAnnotRow(2);
  QTableWidget* list = Annot();
  for (const auto& step : {std::function<void()>([&] { Undo(); }), std::function<void()>([&] { Redo(); })}) {
    list->scrollToTop();
    step();
    QApplication::processEvents();
    EXPECT_EQ(form_->SelectedRow(), 300);
    EXPECT_EQ(list->horizontalScrollBar()->value(), 0);
    EXPECT_TRUE(list->viewport()->rect().contains(list->visualItemRect(list->item(299, 1)).center()));
  }
}

}  // namespace
}  // namespace tarvex
