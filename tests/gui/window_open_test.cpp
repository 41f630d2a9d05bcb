// SPDX-License-Identifier: GPL-3.0-or-later
// Opening a game: the lists, the first item, the caption, the failures and what they leave.
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMimeData>
#include <QScrollBar>
#include <QToolButton>
#include <QUrl>

#include "core/attach/relation_tables.h"
#include "gui/widgets/cp1251_text.h"
#include "window_fixture.h"

namespace tarvex {
namespace {

using OpenTest = WindowTest;

// An 8-bit name in the executable: the bytes up to the first zero, at most `size`.
QString ExeName(const Bytes& exe, std::size_t offset, std::size_t size) {
  // The bytes are gathered raw and converted once at the end, since the executable holds names in
  // Windows-1251, not in Qt's UTF-16.
  std::string text;
  // A name that fills its entry has no closing zero, so `size` keeps the scan out of the next
  // entry. The bound on `exe.size()` stands before the read, so an offset past the end gives an
  // empty name.
  for (std::size_t i = 0; i < size && offset + i < exe.size() && exe[offset + i] != 0; ++i) {
    text.push_back(static_cast<char>(exe[offset + i]));
  }
  return Cp1251ToQString(text);
}

// An ammunition-type name: the low bytes of 20 16-bit units, up to the first zero.
QString AmmoName(const Bytes& exe, std::size_t offset) {
  std::string text;
  // One entry is 20 units of two bytes, hence the stride of 40 in the callers. There is no check
  // against the image size: `offset + 38` must lie inside `exe`.
  for (std::size_t i = 0; i < 20 && exe[offset + 2 * i] != 0; ++i) {
    text.push_back(static_cast<char>(exe[offset + 2 * i]));
  }
  return Cp1251ToQString(text);
}

// A short name of the item description file: 16-bit units up to a 0 unit, 32 a blank,
// every other unit the character one below it.
QString ShortNameInFile(const Bytes& desc, int item) {
  std::string text;
  // An item's record is 800 bytes and starts with its short name, so item 5 is read from byte
  // 4000. Only a 0 unit or the end of the file stops the scan.
  for (std::size_t at = static_cast<std::size_t>(item) * 800; at + 1 < desc.size(); at += 2) {
    // Low byte first, and the whole unit is tested for the end: the character 255 is stored as
    // 256, bytes 0 and 1, and would end the name if the low byte alone were looked at.
    const int unit = desc[at] | desc[at + 1] << 8;
    if (unit == 0) break;
    // Bytes 66 and 0 give 65, an 'A'. The blank is the exception, because it is stored unshifted.
    text.push_back(static_cast<char>(unit == 32 ? 32 : unit - 1));
  }
  return Cp1251ToQString(text);
}

// `build` indexes `BuildTable`, `exe_name` is the file name the generator must choose for that
// build, and `shop` says whether the shop name and description boxes become usable.
struct BuildCase {
  int build;
  const char* exe_name;
  bool shop;
};

// One build with a shop file, one without (builds 17..20), the one the patch is for.
const BuildCase kBuildCases[] = {{2, "kdl.exe", true}, {17, "kdlub.exe", false},
                                 {16, "kdl.exe", true}};

// Expected texts are decoded from the files on disk, not from the document, so a wrong offset in
// the loader cannot agree with itself. One window serves all three builds, which also checks that
// a second open replaces lists, captions and enabled states left by the first.
TEST_F(OpenTest, OpeningFillsTheListsAndShowsTheFirstItem) {
  for (const BuildCase& c : kBuildCases) {
    SCOPED_TRACE(c.build);
    SyntheticGameOptions options;
    options.build = c.build;
    // A folder for each build, such as game17, keeps the generated games apart while the window
    // moves from one to the next.
    const SyntheticGame game = MakeGame(options, ("game" + std::to_string(c.build)).c_str());
    EXPECT_EQ(game.exe_path.filename(), c.exe_name);
    // Only the first pass creates the window. The later ones open over a loaded, unedited game, so
    // no question about saving may appear.
    if (form_ == nullptr) StartWindow();
    OpenWithCtrlO(game.exe_path);
    // The messages are not cleared between passes, so this covers all opens so far. `messages[0]`
    // is evaluated only on failure, when there is at least one.
    ASSERT_TRUE(platform_.messages.empty()) << platform_.messages[0].text.toStdString();

    const GameBuild& build = BuildTable[static_cast<std::size_t>(c.build)];
    const Bytes exe = FileBytes(game.exe_path);
    const Bytes desc = FileBytes(game.item_desc_path);
    // 351 items, 291 sounds and 17 burst sounds make 659. The header is not among the widget's
    // rows.
    ASSERT_EQ(Annot()->rowCount(), 659);
    struct RowCase {
      int row;
      const char* label;
      QString name;
    };
    // The first and last row of each section, where an off-by-one would show: sound n is row 352 +
    // n, so 290 is row 642, and burst sound n is row 643 + n, so 16 is row 659.
    const RowCase rows[] = {
        {1, "Item   0", ShortNameInFile(desc, 0)},
        {6, "Item   5", ShortNameInFile(desc, 5)},
        {351, "Item   350", ShortNameInFile(desc, 350)},
        {352, "Sound   0", ExeName(exe, build.sound_names, 255)},
        {642, "Sound   290", ExeName(exe, build.sound_names + 255 * 290, 255)},
        {643, "BurstSound0", ExeName(exe, build.burst_sound_names, 30)},
        {659, "BurstSound16", ExeName(exe, build.burst_sound_names + 30 * 16, 30)},
    };
    for (const RowCase& r : rows) {
      EXPECT_EQ(AnnotText(r.row, 0), QString::fromUtf8(r.label));
      EXPECT_EQ(AnnotText(r.row, 1), r.name) << r.row;
    }
    // `AnnotText` gives an empty string for a missing cell, so the comparisons above could pass on
    // nothing at all; these two rule that out.
    EXPECT_FALSE(AnnotText(6, 1).isEmpty());
    EXPECT_FALSE(AnnotText(352, 1).isEmpty());

    // The second list: the six tables, one row per entry, below the header.
    auto* other = Find<QTableWidget>("AttachesAndOther");
    // `OtherRowCount` includes the header row, which the widget does not.
    ASSERT_EQ(other->rowCount(), OtherRowCount(build) - 1);
    EXPECT_EQ(other->item(0, 0)->text(), QStringLiteral("Attach 0"));
    const std::uint32_t attach = build.attach_table_start;
    // An attachment entry begins with two 16-bit numbers, low byte first, at bytes 0 and 2; the
    // list shows them in decimal.
    EXPECT_EQ(other->item(0, 1)->text(), QString::number(exe[attach] | exe[attach + 1] << 8));
    EXPECT_EQ(other->item(0, 2)->text(), QString::number(exe[attach + 2] | exe[attach + 3] << 8));
    const int ammo_types = AmmoTypeCount(build);
    // Ammunition types come last in this list, so its bottom row must be type `ammo_types - 1`,
    // with the names 40 bytes apart in both tables.
    const int last = other->rowCount() - 1;
    EXPECT_EQ(other->item(last, 0)->text(), QStringLiteral("AmmoType %1").arg(ammo_types - 1));
    EXPECT_EQ(other->item(last, 1)->text(),
              AmmoName(exe, build.ammo_type_short_names + 40 * (ammo_types - 1)));
    EXPECT_EQ(other->item(last, 2)->text(),
              AmmoName(exe, build.ammo_type_long_names + 40 * (ammo_types - 1)));
    // The list is filled while it is hidden. `isHidden` asks for the widget's own state, whatever
    // its parents' state is.
    EXPECT_TRUE(other->isHidden());

    // Item 0 is shown; the window is ready for edits, and nothing counts as one.
    EXPECT_EQ(form_->SelectedRow(), 1);
    // The same row as above: the window counts the header as row 0, Qt does not.
    EXPECT_EQ(Annot()->currentRow(), 0);
    EXPECT_TRUE(form_->EditGuard());
    EXPECT_EQ(Find<QLineEdit>("ShortName")->text(), AnnotText(1, 1));
    // Filling the boxes from code changes their text too, and must not be taken for typing.
    EXPECT_EQ(form_->UnsavedEdits(), 0);
    EXPECT_FALSE(Find("SaveBn")->isEnabled());
    EXPECT_EQ(form_->windowTitle(),
              QStringLiteral("Tarvex  0.8 - ") + QStringFromPath(game.exe_path));
    EXPECT_TRUE(Annot()->isEnabled());
    EXPECT_TRUE(Annot()->hasFocus());
    for (const char* name : {"DescWin", "ShortName", "LongName", "Items", "Other", "CommonProp"}) {
      EXPECT_TRUE(Find(name)->isEnabled()) << name;
    }
    // Without a shop file these controls are disabled, not hidden.
    for (const char* name : {"MirandoName", "MirandoNameLabel", "MirandoDescWin",
                             "MirandoDescLabel"}) {
      EXPECT_EQ(Find(name)->isEnabled(), c.shop) << name;
    }
    EXPECT_EQ(form_->findChild<QAction*>(QStringLiteral("MI_PresetAttach"))->isEnabled(),
              build.name == kBuildNameBuka);
    // The ammunition-type lists: an empty entry, then the long names.
    auto* ammo = Find<QComboBox>("AmmoType");
    // The empty entry shifts the types by one: type 0 is at index 1 and the last type at index
    // `ammo_types`.
    ASSERT_EQ(ammo->count(), ammo_types + 1);
    EXPECT_EQ(ammo->itemText(0), QString());
    EXPECT_EQ(ammo->itemText(1), AmmoName(exe, build.ammo_type_long_names));
    EXPECT_FALSE(ammo->itemText(1).isEmpty());
    auto* clip = Find<QComboBox>("ClipType");
    ASSERT_EQ(clip->count(), ammo_types + 1);
    EXPECT_EQ(clip->itemText(ammo_types),
              AmmoName(exe, build.ammo_type_long_names + 40 * (ammo_types - 1)));
  }
}

// With no loose description files the texts have to come from the archive, and opening must leave
// both files on disk, the item file holding the name the list shows.
TEST_F(OpenTest, DescriptionsTakenFromTheArchiveAreLeftAsLooseCopies) {
  SyntheticGameOptions options;
  options.loose_descriptions = false;
  const SyntheticGame game = MakeGame(options);
  // Proves the generator left the file out; otherwise finding it after the open would show
  // nothing.
  ASSERT_FALSE(std::filesystem::exists(game.item_desc_path));
  StartWindow();
  OpenWithCtrlO(game.exe_path);
  EXPECT_TRUE(platform_.messages.empty());
  ASSERT_TRUE(std::filesystem::exists(game.item_desc_path));
  EXPECT_TRUE(std::filesystem::exists(game.shop_desc_path));
  EXPECT_EQ(AnnotText(6, 1), ShortNameInFile(FileBytes(game.item_desc_path), 5));
  EXPECT_FALSE(AnnotText(6, 1).isEmpty());
}

// Three different failures: a readable file of no known build, an executable that is not there,
// and a good executable without its data. Each must leave the caption, list and document of the
// earlier game in place.
TEST_F(OpenTest, AFailedOpenSaysWhyAndKeepsThePreviousFileEditable) {
  const SyntheticGame loaded = MakeGame({}, "loaded");
  SyntheticGameOptions no_data;
  // Both sources of the descriptions are off, as either one would let the open succeed.
  no_data.loose_descriptions = false;
  no_data.with_archives = false;
  const SyntheticGame without_data = MakeGame(no_data, "without_data");
  const std::filesystem::path unknown = temp_.path() / "unknown.exe";
  ASSERT_TRUE(WriteFileAtomically(unknown, Bytes(4096, 0x4D)).ok());
  // The folder is never created, so the path cannot be opened.
  const std::filesystem::path missing = temp_.path() / "nowhere" / "kdl.exe";

  struct FailureCase {
    std::filesystem::path exe;
    QString caption;
    QString text;
  };
  const FailureCase cases[] = {
      {unknown, QStringLiteral("Ошибище!!!"), QStringLiteral("Неизвестная версия екзешника!")},
      {missing, QStringLiteral("Ошибочка!!!"),
       QStringLiteral("Не могу открыть файл ") + QStringFromPath(missing)},
      {without_data.exe_path, QStringLiteral("Ошибочка!!!"),
       QStringLiteral("Не могу открыть файл ") +
           QStringFromPath(without_data.folder / "Data" / "binarydata.slf")},
  };
  StartWindow();
  OpenWithCtrlO(loaded.exe_path);
  // A row other than the first, so the typing at the end also shows that the selection outlived
  // the failed opens.
  ClickAnnotRow(6);
  const QString caption = form_->windowTitle();
  const QString name = AnnotText(6, 1);
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    // Each case counts its own messages, and exactly one is expected.
    platform_.messages.clear();
    OpenWithCtrlO(c.exe);
    ASSERT_EQ(platform_.messages.size(), 1u);
    EXPECT_EQ(platform_.messages[0].caption, c.caption);
    EXPECT_EQ(platform_.messages[0].text, c.text);
    EXPECT_EQ(platform_.messages[0].icon, MessageIcon::kError);
    EXPECT_EQ(form_->windowTitle(), caption);
    EXPECT_EQ(AnnotText(6, 1), name);
    EXPECT_EQ(Doc().ExePath, loaded.exe_path);
  }
  // Still editable: the guard came back with the file.
  TypeInto("ShortName", QStringLiteral("x"));
  // One typed character is one edit, so a total of 1 also means that the failed opens added none.
  EXPECT_EQ(form_->UnsavedEdits(), 1);
  EXPECT_EQ(AnnotText(6, 1), name + QStringLiteral("x"));
}

TEST_F(OpenTest, AMissingPictureArchiveIsReportedAndOpeningGoesOn) {
  SyntheticGameOptions options;
  options.with_archives = false;  // description files are loose, small pictures are not
  const SyntheticGame game = StartWithGame(options);
  // The small pictures at opening, then the big picture of the first item shown.
  ASSERT_EQ(platform_.messages.size(), 2u);
  EXPECT_EQ(platform_.messages[0].caption, QStringLiteral("Ошибочка!!!"));
  EXPECT_EQ(platform_.messages[0].text,
            QStringLiteral("Не могу открыть файл ") +
                QStringFromPath(game.folder / "Data" / "interface.slf"));
  EXPECT_EQ(platform_.messages[1].text,
            QStringLiteral("Не могу открыть файл ") +
                QStringFromPath(game.folder / "Data" / "bigitems.slf"));
  // The full list and the edit guard show that opening ran to its end after both messages.
  EXPECT_EQ(Annot()->rowCount(), 659);
  EXPECT_TRUE(form_->EditGuard());
}

// A sound row turns the name area into a path editor and locks every item group; the
// keyboard shows rows as clicks do.
TEST_F(OpenTest, SoundRowsShowTheirPathAndKeysMoveLikeClicks) {
  StartWithGame();
  struct Step {
    // A callable lets clicks and key presses share one table.
    std::function<void()> act;
    int row;
    bool sound;
  };
  // The order matters: a key step moves from the row the step before it left. Up from 352 gives
  // 351, the last item, and Down returns to the first sound, so the switch is crossed in both
  // directions.
  const Step steps[] = {
      {[this] { ClickAnnotRow(352); }, 352, true},
      {[this] { StepAnnot(Qt::Key_Up); }, 351, false},
      {[this] { StepAnnot(Qt::Key_Down); }, 352, true},
      {[this] { ClickAnnotRow(659); }, 659, true},
      {[this] { ClickAnnotRow(2); }, 2, false},
  };
  for (const Step& s : steps) {
    s.act();
    SCOPED_TRACE(s.row);
    EXPECT_EQ(form_->SelectedRow(), s.row);
    EXPECT_EQ(Find("ShortName")->isHidden(), s.sound);
    EXPECT_EQ(Find("ShNameLabel")->isHidden(), s.sound);
    EXPECT_EQ(Find("LNameLabel")->isHidden(), s.sound);
    EXPECT_EQ(Find("MirandoName")->isHidden(), s.sound);
    EXPECT_EQ(Find("SoundLabel")->isHidden(), !s.sound);
    EXPECT_EQ(Find("DescWin")->isEnabled(), !s.sound);
    EXPECT_EQ(Find("CommonProp")->isEnabled(), !s.sound);
    // `LongName` serves both kinds of row: an item's long name or a sound's path. Column 1 of the
    // list therefore matches `ShortName` for items but `LongName` for sounds.
    EXPECT_TRUE(Find("LongName")->isVisible());
    const char* name_box = s.sound ? "LongName" : "ShortName";
    EXPECT_EQ(Find<QLineEdit>(name_box)->text(), AnnotText(s.row, 1));
    EXPECT_TRUE(form_->EditGuard());
    // The list never scrolls sideways: the offset column stays in sight.
    EXPECT_EQ(Annot()->horizontalScrollBar()->value(), 0);
  }
  EXPECT_EQ(form_->UnsavedEdits(), 0);
}

// Whether the second game opens depends on the answer and on whether the save works. A refused
// open must keep the first game with its two edits; an accepted one starts with none.
TEST_F(OpenTest, OpeningWhileEditedAsksFirst) {
  struct AnswerCase {
    const char* name;
    MessageAnswer answer;
    bool break_save;  // the loaded file's description file is gone, so saving fails
    bool opened;
    bool old_file_written;
  };
  const AnswerCase cases[] = {
      {"No", MessageAnswer::kNo, false, true, false},
      {"Yes", MessageAnswer::kYes, false, true, true},
      {"Yes, save fails", MessageAnswer::kYes, true, false, false},
      {"Cancel", MessageAnswer::kCancel, false, false, false},
  };
  int n = 0;
  for (const AnswerCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Fresh folders for each case, since a save or a removed file would otherwise carry over into
    // the next.
    const std::string suffix = std::to_string(n++);
    const SyntheticGame first = MakeGame({}, ("first" + suffix).c_str());
    const SyntheticGame second = MakeGame({}, ("second" + suffix).c_str());
    StartWindow();
    OpenWithCtrlO(first.exe_path);
    TypeInto("ShortName", QStringLiteral("ab"));
    ASSERT_EQ(form_->UnsavedEdits(), 2);
    // Read after the typing, so a later difference comes from the save and not from the edits
    // themselves. It must also precede the removal below, as `FileBytes` fails the test on a
    // missing file.
    const Bytes desc_before = FileBytes(first.item_desc_path);
    if (c.break_save) std::filesystem::remove(first.item_desc_path);

    platform_.messages.clear();
    platform_.QueueAnswer(c.answer);
    if (c.break_save) platform_.QueueAnswer(MessageAnswer::kYes);  // overwrite the changed file
    OpenWithCtrlO(second.exe_path);
    // At least one, not exactly one: the failing save brings up more after the question.
    ASSERT_GE(platform_.messages.size(), 1u);
    EXPECT_EQ(platform_.messages[0].caption, QStringLiteral("Выход"));
    EXPECT_EQ(platform_.messages[0].text,
              QStringLiteral("Ты чё, в натуре хочешь выйти без сохранения?\n\n"
                             "      \t     Сохранить?"));
    EXPECT_EQ(platform_.messages[0].buttons, MessageButtons::kYesNoCancel);
    EXPECT_EQ(platform_.messages[0].icon, MessageIcon::kQuestion);
    EXPECT_EQ(Doc().ExePath, c.opened ? second.exe_path : first.exe_path);
    EXPECT_EQ(form_->UnsavedEdits(), c.opened ? 0 : 2);
    EXPECT_EQ(Find("SaveBn")->isEnabled(), !c.opened);
    // In the failing case the file has been removed, so there is nothing to compare.
    if (!c.break_save) {
      EXPECT_EQ(FileBytes(first.item_desc_path) != desc_before, c.old_file_written);
    }
    // The two edits are still unsaved here, and `form_->close()` runs before `TearDown` could
    // queue an answer.
    if (!c.opened) platform_.QueueAnswer(MessageAnswer::kNo);  // closing asks again
    form_->close();
    // `StartWindow` builds the new window before the assignment drops the old one, so without this
    // reset two would exist at once.
    form_.reset();
  }
}

// Neither way in may show the file dialog, and both must end with the game loaded. The dropped
// game is another build, so the drop also has to replace a loaded one.
TEST_F(OpenTest, TheCommandLineAndADropOpenAsTheDialogWould) {
  const SyntheticGame first = MakeGame({}, "first");
  SyntheticGameOptions options;
  options.build = 17;
  const SyntheticGame second = MakeGame(options, "second");
  // `StartWindow` is not used because it shows the window at once, and the path has to be handed
  // over before that.
  form_ = std::make_unique<TForm1>(&platform_);
  form_->OpenAfterActivation(first.exe_path);  // before the window shows
  form_->show();
  // The open waits for the activation, so the event loop must run until a document appears.
  ASSERT_TRUE(QTest::qWaitFor([this] { return form_->Document() != nullptr; }, 5000));
  EXPECT_EQ(Doc().ExePath, first.exe_path);
  EXPECT_EQ(platform_.dialogs_shown, 0);
  EXPECT_EQ(Annot()->rowCount(), 659);

  // Both events only point to this object, so it has to outlive them.
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(QStringFromPath(second.exe_path))});
  QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(form_.get(), &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(form_.get(), &drop);
  // Polling accepts an open done within the drop event as well as one done later from the event
  // loop. `Doc()` needs a document at each poll, which the first open provides.
  ASSERT_TRUE(QTest::qWaitFor([&] { return Doc().ExePath == second.exe_path; }, 5000));
  EXPECT_EQ(platform_.dialogs_shown, 0);
  // The first game was not edited, so replacing it asks nothing.
  EXPECT_TRUE(platform_.messages.empty());
}

}  // namespace
}  // namespace tarvex
