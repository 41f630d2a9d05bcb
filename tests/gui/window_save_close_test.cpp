// SPDX-License-Identifier: GPL-3.0-or-later
// Saving to disk, its failures and warning, the closing question and the configuration file
// written at every close.
#include <QAction>
#include <QListView>
#include <QToolButton>

#include "core/attach/attach_matrix.h"
#include "gui/widgets/cp1251_text.h"
#include "window_fixture.h"

namespace tarvex {
namespace {

// Drives the main window through the WindowTest fixture and compares three things after a save or
// a close: the files on disk, the loaded document returned by Doc(), and the message boxes
// recorded in platform_. A pass builds a synthetic game, starts the window, opens the executable,
// types into the name boxes and then saves or closes. Answers to questions must be queued in
// platform_ before the action that asks them, in the order they will be asked. The looped tests
// finish a pass by closing and resetting form_, so the next pass starts with a new window.
const QString kExitQuestion = QStringLiteral(
    "Ты чё, в натуре хочешь выйти без сохранения?\n\n      \t     Сохранить?");

Bytes Prefix(const Bytes& b, std::size_t n) {
  // Clamps n to the size of b, so a file shorter than the expected block comes back whole and
  // fails the comparison by length instead of being read past its end: 10 bytes with n = 280800
  // give 10 bytes.
  return Bytes(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(std::min(n, b.size())));
}

using SaveTest = WindowTest;

// Covers the three ways to save, the shortcut, the toolbar button and the menu entry, and varies
// the build and the set of description files at the same time. Two rows are edited before the
// save, so the record that is no longer shown must reach the disk too.
TEST_F(SaveTest, SavingWritesDescriptionsAndExecutable) {
  struct Case {
    const char* name;
    // Index into BuildTable, which also supplies the size the executable must still have after the
    // save.
    int build;
    bool long_desc;
    std::function<void(SaveTest&)> save;
  };
  const Case cases[] = {
      {"Ctrl+S, shop texts", 2, false, [](SaveTest& t) { t.SaveWithCtrlS(); }},
      {"SaveBn, no shop texts", 17, false,
       [](SaveTest& t) { t.Find<QToolButton>("SaveBn")->click(); }},
      {"menu, long description file", 0, true,
       [](SaveTest& t) { t.Find<QAction>("N7")->trigger(); }},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SyntheticGameOptions options;
    options.build = c.build;
    options.long_item_desc_file = c.long_desc;
    // The counter gives each pass its own folder, game0, game1 and so on, so files saved by one
    // case cannot be mistaken for those of the next.
    const SyntheticGame game = MakeGame(options, ("game" + std::to_string(n++)).c_str());
    const Bytes desc_before = FileBytes(game.item_desc_path);
    StartWindow();
    OpenWithCtrlO(game.exe_path);
    ClickAnnotRow(3);
    TypeInto("ShortName", QStringLiteral("s"));
    TypeInto("LongName", QStringLiteral("l"));
    // The shop path is empty for a game without shop texts. That condition decides both whether
    // the third name is typed and, further down, whether a shop file is compared.
    if (!game.shop_desc_path.empty()) TypeInto("MirandoName", QStringLiteral("m"));
    ClickAnnotRow(360);
    TypeInto("LongName", QStringLiteral("p"));
    // Clicking a disabled button does nothing in Qt, so the button case would have no save to
    // check if this did not hold.
    ASSERT_TRUE(Find("SaveBn")->isEnabled());

    c.save(*this);
    EXPECT_TRUE(platform_.messages.empty());
    EXPECT_EQ(form_->UnsavedEdits(), 0);
    EXPECT_FALSE(Find("SaveBn")->isEnabled());
    const Bytes desc = FileBytes(game.item_desc_path);
    // The file must match the buffer in memory, but that alone would also hold if the typed text
    // had reached neither of them. The next check therefore demands a difference from the bytes
    // read before the window was opened.
    EXPECT_TRUE(Prefix(desc, 280800) == Doc().ItemDescBuffer);
    EXPECT_FALSE(Prefix(desc, 280800) == Prefix(desc_before, 280800));
    // A longer file keeps its tail.
    ASSERT_EQ(desc.size(), desc_before.size());
    // Both ranges start at offset 280800, so the files must be at least that long. With a file of
    // exactly that size two empty ranges are compared, which counts as equal.
    EXPECT_TRUE(Bytes(desc.begin() + 280800, desc.end()) ==
                Bytes(desc_before.begin() + 280800, desc_before.end()));
    if (!game.shop_desc_path.empty()) {
      EXPECT_TRUE(Prefix(FileBytes(game.shop_desc_path), 280800) == Doc().ShopDescBuffer);
    }
    const Bytes exe = FileBytes(game.exe_path);
    // Saving must neither lengthen nor shorten the executable; the comparison after it then covers
    // its whole content.
    EXPECT_EQ(exe.size(), BuildTable[static_cast<std::size_t>(c.build)].file_size);
    EXPECT_TRUE(exe == Doc().ExeImage);
    // The save brought the edit count to 0, so this close asks nothing and no answer is queued for
    // it.
    form_->close();
    form_.reset();
  }
}

// Each case loads an intact game, makes two edits, damages one file on disk and then saves. The
// save has to show two boxes, the yes/no question about the changed file and then the error naming
// the file, and must leave the edit count and the save button as they were.
TEST_F(SaveTest, AFailedSaveSaysWhichFileAndKeepsTheEditsCounted) {
  struct Case {
    const char* name;
    std::function<void(const SyntheticGame&)> damage;
    // A function rather than a fixed string, because the path in the message is known only once
    // the loop has created the game.
    std::function<QString(const SyntheticGame&)> text;
    // False where the damage itself replaces the executable with a folder, since no file is left
    // there to compare.
    bool exe_kept;
  };
  const Case cases[] = {
      {"description file gone",
       [](const SyntheticGame& g) { std::filesystem::remove(g.item_desc_path); },
       [](const SyntheticGame& g) {
         return QStringLiteral("Не могу открыть файл ") + QStringFromPath(g.item_desc_path);
       },
       true},
      {"executable replaced by a folder",
       [](const SyntheticGame& g) {
         // The file has to go first, because directories cannot be created beneath a regular file.
         // The inner folder keeps the outer one from being empty, so a plain remove cannot clear
         // it away.
         std::filesystem::remove(g.exe_path);
         std::filesystem::create_directories(g.exe_path / "in_the_way");
       },
       [](const SyntheticGame& g) {
         return QStringLiteral("Не могу открыть файл ") + QStringFromPath(g.exe_path);
       },
       false},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SyntheticGame game = MakeGame({}, ("game" + std::to_string(n++)).c_str());
    const Bytes exe_before = FileBytes(game.exe_path);
    StartWindow();
    OpenWithCtrlO(game.exe_path);
    TypeInto("LongName", QStringLiteral("zz"));
    // Edits are counted per change of the text, so the two typed letters make 2.
    ASSERT_EQ(form_->UnsavedEdits(), 2);
    c.damage(game);
    // Drops whatever was recorded earlier, so that index 0 below is the first box raised by the
    // save.
    platform_.messages.clear();
    platform_.QueueAnswer(MessageAnswer::kYes);  // the file changed under the window: overwrite it
    SaveWithCtrlS();
    ASSERT_EQ(platform_.messages.size(), 2u);
    EXPECT_EQ(platform_.messages[0].buttons, MessageButtons::kYesNo);
    EXPECT_EQ(platform_.messages[1].caption, QStringLiteral("Ошибочка!!!"));
    EXPECT_EQ(platform_.messages[1].text, c.text(game));
    EXPECT_EQ(platform_.messages[1].icon, MessageIcon::kNone);
    EXPECT_EQ(platform_.messages[1].buttons, MessageButtons::kOk);
    EXPECT_EQ(form_->UnsavedEdits(), 2);
    EXPECT_TRUE(Find("SaveBn")->isEnabled());
    if (c.exe_kept) {
      EXPECT_TRUE(FileBytes(game.exe_path) == exe_before);
    }
    // The two edits are still unsaved, so closing asks its question; No lets the window go without
    // another attempt at saving.
    platform_.QueueAnswer(MessageAnswer::kNo);
    EXPECT_TRUE(form_->close());
    form_.reset();
  }
}

// Fills 8 device rows for 69 weapons, 552 fits in all, and expects a warning that does not stop
// the save: one box with only OK, the count back at 0, and the file equal to the image in memory.
TEST_F(SaveTest, TooManyDeviceFitsWarnAndTheSaveGoesOn) {
  const SyntheticGame game = StartWithGame();
  DeviceFitMatrix& matrix = Doc().AttachMatrix;
  for (int row = 0; row < 8; ++row) {
    for (int weapon = 1; weapon <= 69; ++weapon) {
      // The weapon number is multiplied by 65536 and the device's item number is added: item 200
      // on weapon 2 would be 131072 + 200 = 131272.
      matrix.Set(row, weapon, FitDevices[static_cast<std::size_t>(row)].item + 65536u * weapon);
    }
  }
  // The matrix was filled directly in the document, not through the window's controls. The typed
  // letter provides an edit that the save must bring back to 0.
  TypeInto("ShortName", QStringLiteral("q"));
  SaveWithCtrlS();
  ASSERT_EQ(platform_.messages.size(), 1u);
  const ShownMessage& m = platform_.messages[0];
  EXPECT_EQ(m.caption, QStringLiteral("Косячёк"));
  EXPECT_EQ(m.text, QStringLiteral("Ты навешал на стволы Лишку аттачей.\n"
                                   "Максимально доступное число - см. Хелп.\n"
                                   "          Лишние аттачи будут игнорированы."));
  EXPECT_EQ(m.icon, MessageIcon::kWarning);
  EXPECT_EQ(m.buttons, MessageButtons::kOk);
  EXPECT_EQ(form_->UnsavedEdits(), 0);
  EXPECT_TRUE(FileBytes(game.exe_path) == Doc().ExeImage);
}

using CloseTest = WindowTest;

// Runs one close per row and checks the question, the effect of its answer on the description
// file, and whether the window stays. A window that stayed must still hold the document and the
// typed letter.
TEST_F(CloseTest, ClosingAsksOnlyWithUnsavedEditsAndActsOnTheAnswer) {
  struct Case {
    const char* name;
    std::function<void(CloseTest&)> edit;
    bool asks;
    // Queued only when asks is true; in the other rows the value has no effect.
    MessageAnswer answer;
    bool break_save;
    bool closes;
    // Compared with the bytes from before the window was opened, so it is also true for the row
    // that saves with Ctrl+S before closing.
    bool desc_written;
  };
  const auto type_one = [](CloseTest& t) { t.TypeInto("ShortName", QStringLiteral("k")); };
  const Case cases[] = {
      {"opened only", [](CloseTest&) {}, false, MessageAnswer::kNo, false, true, false},
      {"typed and deleted", [](CloseTest& t) {
         t.TypeInto("ShortName", QStringLiteral("k"));
         // The text is back to what it was, yet the question is still expected: the window counts
         // changes and does not compare with the stored name.
         QTest::keyClick(t.Find("ShortName"), Qt::Key_Backspace);
       }, true, MessageAnswer::kNo, false, true, false},
      {"No", type_one, true, MessageAnswer::kNo, false, true, false},
      {"Yes", type_one, true, MessageAnswer::kYes, false, true, true},
      // A save writes all files or none: the shop file is missing, so the item descriptions
      // are not replaced either.
      {"Yes, save fails", type_one, true, MessageAnswer::kYes, true, false, false},
      // Escape and the question's own close box answer Cancel too (see the Qt question's test).
      {"Cancel", type_one, true, MessageAnswer::kCancel, false, false, false},
      {"saved before", [](CloseTest& t) {
         t.TypeInto("ShortName", QStringLiteral("k"));
         t.SaveWithCtrlS();
       }, false, MessageAnswer::kNo, false, true, true},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SyntheticGame game = MakeGame({}, ("game" + std::to_string(n++)).c_str());
    const Bytes desc_before = FileBytes(game.item_desc_path);
    StartWindow();
    OpenWithCtrlO(game.exe_path);
    c.edit(*this);
    if (c.break_save) std::filesystem::remove(game.shop_desc_path);
    platform_.messages.clear();
    if (c.asks) platform_.QueueAnswer(c.answer);
    // Queued second because the exit question comes first; the question about the changed file
    // appears only after Yes has started the save.
    if (c.break_save) platform_.QueueAnswer(MessageAnswer::kYes);  // overwrite the changed file

    EXPECT_EQ(form_->close(), c.closes);
    // A lower bound, since the failing save adds two more boxes after the exit question.
    ASSERT_GE(platform_.messages.size(), c.asks ? 1u : 0u);
    if (c.asks) {
      EXPECT_EQ(platform_.messages[0].caption, QStringLiteral("Выход"));
      EXPECT_EQ(platform_.messages[0].text, kExitQuestion);
      EXPECT_EQ(platform_.messages[0].icon, MessageIcon::kQuestion);
      EXPECT_EQ(platform_.messages[0].buttons, MessageButtons::kYesNoCancel);
    } else {
      EXPECT_TRUE(platform_.messages.empty());
    }
    // Nothing may be left in the queue, which shows that each expected question was really asked.
    EXPECT_EQ(platform_.PendingAnswers(), 0);
    EXPECT_EQ(FileBytes(game.item_desc_path) != desc_before, c.desc_written);
    EXPECT_TRUE(std::filesystem::exists(start_folder_ / "edit_kdl.ini"));
    if (!c.closes) {
      // A failed save (after the question about the changed file) says so; after it or Cancel
      // everything is still loaded and counted.
      ASSERT_EQ(platform_.messages.size(), c.break_save ? 3u : 1u);
      if (c.break_save) {
        EXPECT_EQ(platform_.messages[2].text,
                  QStringLiteral("Не могу открыть файл ") + QStringFromPath(game.shop_desc_path));
      }
      EXPECT_NE(form_->Document(), nullptr);
      EXPECT_TRUE(form_->isVisible());
      EXPECT_EQ(form_->UnsavedEdits(), 1);
      EXPECT_EQ(Find<QLineEdit>("ShortName")->text().right(1), QStringLiteral("k"));
      // The close below meets the same unsaved edit and asks again, so it needs an answer that
      // lets the window go.
      platform_.QueueAnswer(MessageAnswer::kNo);
    }
    form_->close();
    form_.reset();
  }
}

// Turns a UTF-8 literal into Windows-1251 bytes, the encoding of the configuration file, so the
// tests can compare its content byte for byte.
std::string Cp1251(const char* utf8) { return QStringToCp1251(QString::fromUtf8(utf8)); }

// Writes a file with mixed line ends, a repeated key and a line without an equals sign, then
// checks the values read from it and the exact bytes written at close.
TEST_F(CloseTest, TheConfigurationIsReadAtActivationAndWrittenBackAtClose) {
  const std::string header = Cp1251("Kordale IDE Редактор: CONFIGURATION FILE");
  // The lone \r after SLF=a must end a line just as \r\n does, and the last line has no line
  // break. That makes 8 lines: the header, a blank, the section, SLF=a, STI, the line without a
  // key, slf=no and SLF=b.
  const std::string file = header + "\r\n\r\n[Tools]\nSLF=a\rSTI= x y\r\n" + Cp1251("Путь") +
                           "\r\nslf=no\r\nSLF=b";
  const std::filesystem::path ini = start_folder_ / "edit_kdl.ini";
  ASSERT_TRUE(WriteFileAtomically(ini, Bytes(file.begin(), file.end())).ok());

  StartWindow();
  // Three lines carry this key in differing case, with the values a, no and b; the last one
  // counts.
  EXPECT_EQ(form_->findChild<QAction*>(QStringLiteral("RunSLF"))->data().toString(),
            QStringLiteral("b"));
  // The space after the equals sign belongs to the value and must not be trimmed.
  EXPECT_EQ(form_->findChild<QAction*>(QStringLiteral("RunSTI"))->data().toString(),
            QStringLiteral(" x y"));
  // A tool with no line in the file keeps an invalid QVariant, which differs from an empty string.
  EXPECT_FALSE(form_->findChild<QAction*>(QStringLiteral("RunEDT"))->data().isValid());
  EXPECT_EQ(form_->findChild<QAction*>(QStringLiteral("RunManual"))->data().toString(),
            QStringFromPath(start_folder_ / "Manual.chm"));
  const QAbstractItemModel* lines = Find<QListView>("ListBox1")->model();
  ASSERT_EQ(lines->rowCount(), 8);
  EXPECT_EQ(lines->index(0, 0).data().toString(), QStringLiteral("Kordale IDE Редактор: CONFIGURATION FILE"));
  EXPECT_EQ(lines->index(5, 0).data().toString(), QStringLiteral("Путь"));

  // The folder is the one current at activation, whatever it is later.
  platform_.current_folder = QStringFromPath(temp_.path());
  ASSERT_TRUE(form_->close());
  // Line ends are normalised and nothing else changes: the lone \r becomes \r\n and the last line
  // gains one, while repeated keys and the line without an equals sign stay in their places.
  const std::string expected = header + "\r\n\r\n[Tools]\r\nSLF=a\r\nSTI= x y\r\n" +
                               Cp1251("Путь") + "\r\nslf=no\r\nSLF=b\r\n";
  EXPECT_TRUE(FileBytes(ini) == Bytes(expected.begin(), expected.end()));
  EXPECT_FALSE(std::filesystem::exists(temp_.path() / "edit_kdl.ini"));
}

// With no file to read, the window starts from three lines, the header, a blank and an empty
// [Tools] section. It writes exactly these at close, and the absence of the file raises no
// message.
TEST_F(CloseTest, WithoutAConfigurationFileTheDefaultsAreWrittenAtClose) {
  StartWindow();
  EXPECT_EQ(Find<QListView>("ListBox1")->model()->rowCount(), 3);
  ASSERT_TRUE(form_->close());
  const std::string expected =
      Cp1251("Kordale IDE Редактор: CONFIGURATION FILE") + "\r\n\r\n[Tools]\r\n";
  EXPECT_TRUE(FileBytes(start_folder_ / "edit_kdl.ini") == Bytes(expected.begin(), expected.end()));
  EXPECT_TRUE(platform_.messages.empty());
}

}  // namespace
}  // namespace tarvex
