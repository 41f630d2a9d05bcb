// Файл → Сохранить правки как мод… and Применить мод… through the real window: the edits since
// opening saved as a mod file and applied to the original game as pending edits that one undo
// takes back; a mod that disagrees with the game is listed and changes nothing.
#include <QAction>

#include "core/exe/records.h"
#include "core/game/document_bytes.h"
#include "gui/history/change_list_window.h"
#include "item_editor_actions.h"
#include "mods/mod_file.h"
#include "window_fixture.h"

namespace tarvex {
namespace {

using testing::TypeOver;

class ModFilesTest : public WindowTest {
 protected:
  static void Turn() { QApplication::processEvents(); }
  QAction* Action(const char* name) const { return Find<QAction>(name); }
  DocumentBytes DocBytes() const { return SnapshotOf(Doc()); }
  int Weight(int item) const { return static_cast<int>(*Doc().ReadField(kAllItemsTable, item, 9, FieldType::kU8)); }

  // File → the command, its dialog answered with `path`.
  void Command(const char* action, const std::filesystem::path& path) {
    platform_.QueueFile(QStringFromPath(path));
    Action(action)->trigger();
    EXPECT_EQ(platform_.PendingFiles(), 0) << action << " showed no file dialog";
    Turn();
  }
  void EditWeight(int item, const char* value) {
    ClickAnnotRow(item + 1);
    TypeOver(Find<NumberBox>("Weight"), QString::fromLatin1(value));
    Turn();
  }
};

TEST_F(ModFilesTest, SavedEditsApplyToTheOriginalAsPendingEditsThatOneUndoTakesBack) {
  const SyntheticGame game = MakeGame();
  const std::filesystem::path original = temp_.path() / "original";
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
  EXPECT_EQ(saved.entries[0].Describe(), "item 5 ShortName");
  EXPECT_EQ(saved.entries[1].Describe(), "item 5 Weight");
  EXPECT_EQ(saved.entries[1].to, 123);

  platform_.QueueAnswer(MessageAnswer::kNo);  // the edits of the first game are not saved
  OpenWithCtrlO(original / game.exe_path.filename());
  const DocumentBytes opened = DocBytes();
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

  Annot()->setFocus();
  PressKey(Qt::Key_Z, Qt::ControlModifier);
  for (DocBuffer b : kDocBuffers) EXPECT_TRUE(DocBytes()[b] == opened[b]) << "buffer " << int(b);
  EXPECT_FALSE(Action("MI_E_Undo")->isEnabled()) << "the mod is one step";
  EXPECT_EQ(form_->UnsavedEdits(), 0) << "undone, the game is as opened";
  EXPECT_FALSE(AnnotText(6, 1).endsWith(QStringLiteral("Ёж")));
}

TEST_F(ModFilesTest, AModThatDisagreesWithTheGameIsListedAndChangesNothing) {
  StartWithGame();
  const int weight = Weight(5);
  EditWeight(5, "123");
  const std::filesystem::path mod = temp_.path() / "mod.json";
  Command("MI_SaveMod", mod);
  EditWeight(5, "77");  // the game moved on since
  const DocumentBytes before = DocBytes();
  const std::size_t messages = platform_.messages.size();

  Command("MI_ApplyMod", mod);
  ASSERT_EQ(platform_.messages.size(), messages + 1);
  const ShownMessage& shown = platform_.messages.back();
  EXPECT_EQ(shown.caption, QStringLiteral("Применить мод"));
  EXPECT_EQ(shown.icon, MessageIcon::kWarning);
  EXPECT_TRUE(shown.text.startsWith(QStringLiteral("Мод не применён, игра не изменена.\nКонфликтов: 1\n\n")));
  EXPECT_TRUE(shown.text.contains(QStringLiteral("item 5 Weight: the game has 77; ") + QStringFromPath(mod) +
                                  QStringLiteral(" changes %1 \u2192 123").arg(weight)))
      << shown.text.toStdString();
  for (DocBuffer b : kDocBuffers) EXPECT_TRUE(DocBytes()[b] == before[b]) << "buffer " << int(b);
  EXPECT_EQ(Find<QLineEdit>("Weight")->text(), QStringLiteral("77"));
}

}  // namespace
}  // namespace tarvex
