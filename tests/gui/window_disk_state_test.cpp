// SPDX-License-Identifier: GPL-3.0-or-later
// What is on disk when the window saves or opens: files another program changed meanwhile are
// overwritten only when the user says so, and what a save that died half way left is settled
// when the game is opened again.
#include <QToolButton>

#include "core/game/open_game.h"
#include "core/game/save_game.h"
#include "core/failing_file_calls.h"
#include "core/held_lock.h"
#include "window_fixture.h"

namespace tarvex {
namespace {

using DiskStateTest = WindowTest;

QString Shown(const std::filesystem::path& path) { return QString::fromUtf8(PathText(path).c_str()); }

QString ChangedQuestion(const std::filesystem::path& path) {
  return QStringLiteral("Файл ") + Shown(path) + QStringLiteral(" изменён другой программой. Перезаписать?");
}

// Another program's edit: one byte of the file changed.
void ChangeByte(const std::filesystem::path& path) {
  auto bytes = ReadWholeFile(path);
  ASSERT_TRUE(bytes.ok());
  (*bytes)[1000] ^= 0x20;
  ASSERT_TRUE(WriteFileAtomically(path, *bytes).ok());
}

// Files of the writer left in the game's folders.
std::vector<std::string> Leftovers(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::recursive_directory_iterator(folder)) {
    const std::string name = e.path().filename().string();
    if (name.find(".tarvex-") != std::string::npos || name.ends_with(".commit")) names.push_back(name);
  }
  return names;
}

TEST_F(DiskStateTest, AFileAnotherProgramChangedIsOverwrittenOnlyOnYes) {
  const SyntheticGame game = StartWithGame();
  ClickAnnotRow(3);
  TypeInto("ShortName", QStringLiteral("s"));
  const int edits = form_->UnsavedEdits();
  ChangeByte(game.shop_desc_path);
  const Bytes theirs = FileBytes(game.shop_desc_path);
  const Bytes item_before = FileBytes(game.item_desc_path);
  const Bytes exe_before = FileBytes(game.exe_path);

  platform_.QueueAnswer(MessageAnswer::kNo);
  SaveWithCtrlS();
  ASSERT_EQ(platform_.messages.size(), 1u);
  EXPECT_EQ(platform_.messages[0].text, ChangedQuestion(game.shop_desc_path));
  EXPECT_EQ(platform_.messages[0].buttons, MessageButtons::kYesNo);
  // Nothing written, not even a backup; the edit is still there to be saved.
  EXPECT_EQ(FileBytes(game.shop_desc_path), theirs);
  EXPECT_EQ(FileBytes(game.item_desc_path), item_before);
  EXPECT_EQ(FileBytes(game.exe_path), exe_before);
  EXPECT_FALSE(std::filesystem::exists(temp_.path() / "data" / "tarvex"));
  EXPECT_EQ(form_->UnsavedEdits(), edits);
  EXPECT_TRUE(Find("SaveBn")->isEnabled());
  EXPECT_TRUE(Find<QLineEdit>("ShortName")->text().endsWith(QLatin1Char('s')));

  platform_.QueueAnswer(MessageAnswer::kYes);
  SaveWithCtrlS();
  ASSERT_EQ(platform_.messages.size(), 2u);
  EXPECT_EQ(platform_.messages[1].text, ChangedQuestion(game.shop_desc_path));
  EXPECT_EQ(form_->UnsavedEdits(), 0);
  EXPECT_FALSE(Find("SaveBn")->isEnabled());
  EXPECT_EQ(FileBytes(game.item_desc_path), Doc().ItemDescBuffer);
  EXPECT_EQ(FileBytes(game.shop_desc_path), Doc().ShopDescBuffer);
  EXPECT_EQ(FileBytes(game.exe_path), Doc().ExeImage);

  // What the save wrote is what is remembered: the next save asks nothing.
  TypeInto("ShortName", QStringLiteral("t"));
  SaveWithCtrlS();
  EXPECT_EQ(platform_.messages.size(), 2u);
  EXPECT_EQ(form_->UnsavedEdits(), 0);
}

TEST_F(DiskStateTest, EveryChangedFileIsAskedAboutBeforeAnythingIsWritten) {
  const SyntheticGame game = StartWithGame();
  ClickAnnotRow(3);
  TypeInto("LongName", QStringLiteral("l"));
  ChangeByte(game.item_desc_path);
  ChangeByte(game.exe_path);
  const Bytes item = FileBytes(game.item_desc_path);
  const Bytes exe = FileBytes(game.exe_path);

  platform_.QueueAnswer(MessageAnswer::kYes);
  platform_.QueueAnswer(MessageAnswer::kNo);
  SaveWithCtrlS();
  ASSERT_EQ(platform_.messages.size(), 2u);
  EXPECT_EQ(platform_.messages[0].text, ChangedQuestion(game.item_desc_path));
  EXPECT_EQ(platform_.messages[1].text, ChangedQuestion(game.exe_path));
  EXPECT_EQ(FileBytes(game.item_desc_path), item);  // the first Yes wrote nothing by itself
  EXPECT_EQ(FileBytes(game.exe_path), exe);
  EXPECT_TRUE(Find("SaveBn")->isEnabled());
}

// A save of edited buffers made outside the window, killed at one of its renames (the first puts
// the commit record in place, the next ones replace the executable and the item and shop
// descriptions), then the game opened in the window.
TEST_F(DiskStateTest, WhatASaveThatDiedLeftIsSettledAtOpenAndTheUserIsTold) {
  struct Case {
    const char* what;
    int killed_at_rename;
    bool whole_new;
    MessageIcon icon;
    QString says;
  };
  const Case cases[] = {
      {"before its record was in place", 1, false, MessageIcon::kInformation,
       QStringLiteral("Удалены временные файлы, оставшиеся от оборванного сохранения:")},
      {"after the executable was replaced", 3, true, MessageIcon::kInformation,
       QStringLiteral("Оно доведено до конца, теперь все файлы новые:")},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const SyntheticGame game = MakeGame({}, ("game" + std::to_string(n++)).c_str());
    const Bytes old_exe = FileBytes(game.exe_path);
    OpenOutcome opened = OpenGameDocument(game.exe_path);
    ASSERT_TRUE(opened.doc);
    GameDocument& saved = *opened.doc;
    saved.ItemDescBuffer[5] ^= 1;
    saved.ShopDescBuffer[5] ^= 1;
    saved.ExeImage[saved.ExeImage.size() - 5] ^= 1;
    DyingFileCalls dying(Fault::kRename, c.killed_at_rename);
    EXPECT_FALSE(SaveGameFiles(saved, dying).failure.ok());
    ASSERT_FALSE(Leftovers(game.folder).empty());

    StartWindow();
    OpenWithCtrlO(game.exe_path);
    ASSERT_EQ(platform_.messages.size(), 1u);
    const ShownMessage& m = platform_.messages[0];
    EXPECT_EQ(m.caption, QStringLiteral("Косячёк"));
    EXPECT_EQ(m.icon, c.icon);
    EXPECT_TRUE(m.text.startsWith(c.says) || m.text.contains(QLatin1Char('\n') + c.says)) << m.text.toStdString();
    for (const auto* file : {&game.item_desc_path, &game.shop_desc_path, &game.exe_path}) {
      if (c.whole_new) {
        EXPECT_TRUE(m.text.contains(Shown(*file))) << m.text.toStdString();
      }
    }
    EXPECT_TRUE(Leftovers(game.folder).empty());
    const Bytes exe = FileBytes(game.exe_path);
    EXPECT_EQ(exe, c.whole_new ? saved.ExeImage : old_exe);
    EXPECT_EQ(Doc().ExeImage, exe);  // the window shows the game as it is now
    EXPECT_EQ(FileBytes(game.shop_desc_path) == saved.ShopDescBuffer, c.whole_new);
    form_->close();
    form_.reset();
    platform_.messages.clear();
  }
}

// A save while another program (a second window, tarvex-cli) is writing the same game: the
// window says so, writes nothing and keeps every edit; once the other is done, it saves.
TEST_F(DiskStateTest, ASaveWhileAnotherProgramWritesTheGameKeepsEveryEdit) {
  const SyntheticGame game = StartWithGame();
  ClickAnnotRow(3);
  TypeInto("ShortName", QStringLiteral("s"));
  const int edits = form_->UnsavedEdits();
  const Bytes exe_before = FileBytes(game.exe_path);
  const Bytes item_before = FileBytes(game.item_desc_path);
  const GameDocument edited = Doc();
  {
    HeldLock other(game.folder);
    SaveWithCtrlS();
    ASSERT_EQ(platform_.messages.size(), 1u);
    const ShownMessage& m = platform_.messages[0];
    EXPECT_EQ(m.caption, QStringLiteral("Ошибочка!!!"));
    EXPECT_EQ(m.text, QStringLiteral("Эту игру сейчас записывает другая программа (") +
                          Shown(game.folder / kWriterLockName) +
                          QStringLiteral(").\nНичего не записано, все правки на месте: сохраните ещё раз, "
                                         "когда она закончит."));
    EXPECT_EQ(FileBytes(game.exe_path), exe_before);
    EXPECT_EQ(FileBytes(game.item_desc_path), item_before);
    EXPECT_TRUE(Leftovers(game.folder).empty());
    EXPECT_EQ(form_->UnsavedEdits(), edits);
    EXPECT_TRUE(Find<QToolButton>("SaveBn")->isEnabled());
    EXPECT_EQ(Doc().ItemDescBuffer, edited.ItemDescBuffer);
  }
  platform_.messages.clear();
  SaveWithCtrlS();
  EXPECT_TRUE(platform_.messages.empty());
  EXPECT_EQ(form_->UnsavedEdits(), 0);
  EXPECT_EQ(FileBytes(game.item_desc_path), edited.ItemDescBuffer);
}

}  // namespace
}  // namespace tarvex
