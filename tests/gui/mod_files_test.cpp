// SPDX-License-Identifier: GPL-3.0-or-later
// Файл → Сохранить правки как мод… and Применить мод… through the real window: the edits since
// opening saved as a mod file and applied to the original game as pending edits that one undo
// takes back; conflicts with the game or between mods are settled field by field in a dialog.
#include <QAbstractButton>
#include <QAction>
#include <QTableWidget>
#include <fstream>

#include "core/exe/records.h"
#include "core/game/document_bytes.h"
#include "gui/history/change_list_window.h"
#include "gui/mod_files/mod_conflict_dialog.h"
#include "item_editor_actions.h"
#include "mods/game_changes.h"
#include "mods/mod_file.h"
#include "window_fixture.h"

namespace tarvex {
namespace {

using testing::TypeOver;

// Runs the commands that save and apply mods through the main window on a synthetic game, then
// checks the document, the status line and the undo state. Command queues the file dialog's
// answer, triggers the action and lets events run; where values conflict, a ModConflictDialog
// stays open, which Dialog finds and Button reaches into. Snapshots from DocBytes, taken before a
// command, are compared buffer by buffer after a cancel or an undo.
class ModFilesTest : public WindowTest {
 protected:
  static void Turn() { QApplication::processEvents(); }
  QAction* Action(const char* name) const { return Find<QAction>(name); }
  // Tests hold the result across later edits, so it must not change along with the live document.
  DocumentBytes DocBytes() const { return SnapshotOf(Doc()); }
  // Read from the document, not the form, as an unsigned byte, so 0 to 255. The result is
  // dereferenced unchecked: the item must exist.
  int Weight(int item) const { return static_cast<int>(*Doc().ReadField(kAllItemsTable, item, 9, FieldType::kU8)); }

  // File → the command, its dialog answered with `path` (several separated by line ends).
  void Command(const char* action, const std::filesystem::path& path) { Command(action, QStringFromPath(path)); }
  void Command(const char* action, const QString& path) {
    // Queued before the trigger because the dialog takes its answer while the action runs; an
    // empty queue afterwards proves that it was shown.
    platform_.QueueFile(path);
    Action(action)->trigger();
    EXPECT_EQ(platform_.PendingFiles(), 0) << action << " showed no file dialog";
    Turn();
  }
  // The conflict dialog the last command opened.
  static ModConflictDialog* Dialog() {
    // The dialog may be a top-level widget itself or a child of one. Hidden ones are skipped, so a
    // dialog already dismissed is not taken for a new one.
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* d = qobject_cast<ModConflictDialog*>(w); d != nullptr && d->isVisible()) return d;
      if (auto* d = w->findChild<ModConflictDialog*>(QStringLiteral("ModConflictDialog")); d != nullptr && d->isVisible())
        return d;
    }
    return nullptr;
  }
  // Choices are named Choice_row_option, counted from 0: option 0 is the game's value and option n
  // + 1 that of mod n. AllFromMod_n counts the mods from 0 as well.
  static QAbstractButton* Button(QWidget* dialog, const char* name) {
    auto* b = dialog->findChild<QAbstractButton*>(QLatin1String(name));
    EXPECT_NE(b, nullptr) << name;
    return b;
  }
  void EditWeight(int item, const char* value) {
    // Rows here run one ahead of item numbers: item 5 is row 6.
    ClickAnnotRow(item + 1);
    TypeOver(Find<NumberBox>("Weight"), QString::fromLatin1(value));
    Turn();
  }
};

TEST_F(ModFilesTest, SavedEditsApplyToTheOriginalAsPendingEditsThatOneUndoTakesBack) {
  const SyntheticGame game = MakeGame();
  const std::filesystem::path original = temp_.path() / "original";
  // Copied before the window opens the game, so the copy holds none of the edits made below.
  std::filesystem::copy(game.folder, original, std::filesystem::copy_options::recursive);
  StartWindow();
  OpenWithCtrlO(game.exe_path);
  EditWeight(5, "123");
  TypeInto("ShortName", QStringLiteral("Ёж"));
  Turn();

  const std::filesystem::path mod = temp_.path() / "мод.json";
  Command("MI_SaveMod", mod);
  EXPECT_EQ(StatusText(), QStringLiteral("Мод записан: ") + QStringFromPath(mod));
  const mods::ModFile saved = mods::ReadModFile(mod);
  ASSERT_EQ(saved.entries.size(), 2u);
  // ShortName comes first although the weight was edited first, so entries do not follow the order
  // of editing.
  EXPECT_EQ(saved.entries[0].Describe(), "item 5 ShortName");
  EXPECT_EQ(saved.entries[1].Describe(), "item 5 Weight");
  EXPECT_EQ(saved.entries[1].to, 123);

  platform_.QueueAnswer(MessageAnswer::kNo);  // the edits of the first game are not saved
  OpenWithCtrlO(original / game.exe_path.filename());
  const DocumentBytes opened = DocBytes();
  // Counted so that a clean apply can be shown to add no message.
  const std::size_t messages = platform_.messages.size();
  Command("MI_ApplyMod", mod);
  EXPECT_EQ(platform_.messages.size(), messages) << platform_.messages.back().text.toStdString();
  EXPECT_EQ(StatusText(), QStringLiteral("Мод применён, правок: 2"));
  EXPECT_EQ(Weight(5), 123);
  EXPECT_TRUE(AnnotText(6, 1).endsWith(QStringLiteral("Ёж")));
  EXPECT_GT(form_->UnsavedEdits(), 0);
  EXPECT_TRUE(Find<QWidget>("SaveBn")->isEnabled());
  Action("MI_E_Changes")->trigger();
  const ChangeListModel& listed = Find<ChangeListWindow>("ChangesWindow")->Model();
  EXPECT_EQ(listed.rowCount({}), 2) << "the list of changes holds the mod's two edits";

  // A line edit with the focus could take Ctrl+Z for its own text undo, so the focus goes to the
  // table first.
  Annot()->setFocus();
  PressKey(Qt::Key_Z, Qt::ControlModifier);
  for (DocBuffer b : kDocBuffers) EXPECT_TRUE(DocBytes()[b] == opened[b]) << "buffer " << int(b);
  EXPECT_FALSE(Action("MI_E_Undo")->isEnabled()) << "the mod is one step";
  EXPECT_EQ(form_->UnsavedEdits(), 0) << "undone, the game is as opened";
  EXPECT_FALSE(AnnotText(6, 1).endsWith(QStringLiteral("Ёж")));
}

TEST_F(ModFilesTest, AModThatDisagreesWithTheGameAsksAndOtmenaChangesNothing) {
  StartWithGame();
  EditWeight(5, "123");
  const std::filesystem::path mod = temp_.path() / "mod.json";
  Command("MI_SaveMod", mod);
  // The mod was saved with 123, so the game's 77 now matches neither the value it started from nor
  // the one it sets, which makes a conflict.
  EditWeight(5, "77");  // the game moved on since
  const DocumentBytes before = DocBytes();
  const std::size_t messages = platform_.messages.size();

  Command("MI_ApplyMod", mod);
  ModConflictDialog* dialog = Dialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(platform_.messages.size(), messages);
  const auto* table = dialog->findChild<QTableWidget*>(QStringLiteral("ConflictTable"));
  ASSERT_EQ(table->rowCount(), 1);
  EXPECT_TRUE(table->item(0, 0)->text().startsWith(QStringLiteral("Предмет 5 «"))) << table->item(0, 0)->text().toStdString();
  EXPECT_EQ(table->item(0, 1)->text(), QStringLiteral("item 5 Weight"));
  EXPECT_EQ(Button(dialog, "Choice_0_0")->text(), QStringLiteral("77"));
  EXPECT_EQ(Button(dialog, "Choice_0_1")->text(), QStringLiteral("123"));
  EXPECT_TRUE(Button(dialog, "Choice_0_0")->isChecked()) << "the game's value unless the user picks the mod's";
  // The mod's value is picked before cancelling, so the check below also shows that a choice
  // already made is dropped.
  Button(dialog, "Choice_0_1")->click();
  Button(dialog, "CancelChoices")->click();
  Turn();
  for (DocBuffer b : kDocBuffers) EXPECT_TRUE(DocBytes()[b] == before[b]) << "buffer " << int(b);
  EXPECT_EQ(Find<QLineEdit>("Weight")->text(), QStringLiteral("77"));

  // The mod's value chosen: a pending edit, one undo takes it back.
  Command("MI_ApplyMod", mod);
  dialog = Dialog();
  ASSERT_NE(dialog, nullptr);
  Button(dialog, "Choice_0_1")->click();
  Button(dialog, "ApplyChoices")->click();
  Turn();
  EXPECT_EQ(Weight(5), 123);
  Action("MI_E_Undo")->trigger();  // Правка → Отменить
  Turn();
  // Back to 77 and not to the weight the game opened with: the mod is a step of its own on top of
  // the two manual edits.
  EXPECT_EQ(Weight(5), 77);
}

// Two mods that set the same fields differently, chosen at once: all from one mod, one field
// from the other; what no conflict touches applies too; the whole is one undo step.
TEST_F(ModFilesTest, SeveralModsAreSettledFieldByFieldAndUndoneAsOneStep) {
  StartWithGame();
  const DocumentBytes opened = DocBytes();
  // Makes a mod file without the window: writes the weights into a copy of the document and saves
  // the difference. Doc() stays untouched, so both mods start from the same opened game.
  const auto mod_of = [&](const char* name, std::vector<std::pair<int, int>> weights) {
    GameDocument edited = Doc();
    mods::GameView view(edited);
    for (const mods::Column& c : view.Columns(mods::TableId::kItems)) {
      if (c.name != "Weight") continue;
      for (const auto& [item, value] : weights) view.Write(mods::TableId::kItems, item, c, value);
    }
    const std::filesystem::path path = temp_.path() / name;
    const std::string text = mods::ModFileJson(Doc(), mods::ChangesBetween(Doc(), edited));
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is returned.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  };
  const std::filesystem::path anna = mod_of("anna.json", {{5, 11}, {6, 12}});
  // Items 5 and 6 are set by both mods and give the two conflict rows; item 7 is set here alone,
  // so its 33 applies without a question.
  const std::filesystem::path boris = mod_of("boris.json", {{5, 21}, {6, 22}, {7, 33}});

  // The order of the paths numbers the mods: anna.json is mod 0 in column 3, boris.json mod 1 in
  // column 4.
  Command("MI_ApplyMod", QStringFromPath(anna) + QLatin1Char('\n') + QStringFromPath(boris));
  ModConflictDialog* dialog = Dialog();
  ASSERT_NE(dialog, nullptr);
  const auto* table = dialog->findChild<QTableWidget*>(QStringLiteral("ConflictTable"));
  ASSERT_EQ(table->rowCount(), 2);
  EXPECT_EQ(table->horizontalHeaderItem(3)->text(), QStringLiteral("anna.json"));
  EXPECT_EQ(table->horizontalHeaderItem(4)->text(), QStringLiteral("boris.json"));
  // Mod 1 is option 2 in both rows. The later click on Choice_1_1 replaces that in the second row
  // alone, giving 21 for item 5 and 12 for item 6.
  Button(dialog, "AllFromMod_1")->click();
  EXPECT_TRUE(Button(dialog, "Choice_0_2")->isChecked());
  EXPECT_TRUE(Button(dialog, "Choice_1_2")->isChecked());
  Button(dialog, "Choice_1_1")->click();  // item 6 from Anna
  Button(dialog, "ApplyChoices")->click();
  Turn();
  EXPECT_EQ(Weight(5), 21);
  EXPECT_EQ(Weight(6), 12);
  EXPECT_EQ(Weight(7), 33);

  Action("MI_E_Undo")->trigger();  // Правка → Отменить
  Turn();
  for (DocBuffer b : kDocBuffers) EXPECT_TRUE(DocBytes()[b] == opened[b]) << "buffer " << int(b);
  EXPECT_FALSE(Action("MI_E_Undo")->isEnabled()) << "the mods are one step";
}

}  // namespace
}  // namespace tarvex
