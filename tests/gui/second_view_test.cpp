// SPDX-License-Identifier: GPL-3.0-or-later
// The second view through the real window: the view buttons, each kind of row in the row
// editor, numbers typed, stepped and picked into the relation tables, ammunition-type names,
// and tables holding numbers that are no items.
#include <QLabel>

#include "attach_fixture.h"
#include "gui/widgets/cp1251_text.h"

namespace tarvex {
namespace {

using SecondViewTest = AttachWindowTest;

const char* const kItemViewOnly[] = {"DescWin",          "MirandoDescWin", "DescLabel",
                                     "MirandoDescLabel", "MirandoName",    "MirandoNameLabel"};

TEST_F(SecondViewTest, ViewButtonsSwapTheListsAndTheControlsBesideThem) {
  StartWindow();
  EXPECT_FALSE(Find("Other")->isEnabled());
  EXPECT_FALSE(Find("Items")->isEnabled());
  OpenWithCtrlO(MakeGame({.build = 0}).exe_path);
  ClickAnnotRow(12);

  EnterSecondView();
  EXPECT_TRUE(Find<QToolButton>("Other")->isChecked());
  EXPECT_FALSE(Find<QToolButton>("Items")->isChecked());
  EXPECT_TRUE(Annot()->isHidden());
  EXPECT_FALSE(Annot()->isEnabled());
  EXPECT_FALSE(Grid()->isHidden());
  EXPECT_TRUE(Grid()->isEnabled());
  for (const char* name : kItemViewOnly) EXPECT_TRUE(Find(name)->isHidden()) << name;
  for (const char* name : {"ShortName", "LongName", "ShNameLabel", "LNameLabel"}) {
    EXPECT_FALSE(Find(name)->isHidden()) << name;
  }
  for (int n = 1; n <= 4; ++n) {
    EXPECT_FALSE(Field(n)->isHidden());
    EXPECT_FALSE(Arrows(n)->isHidden());
    EXPECT_FALSE(Picker(n)->isHidden());
    EXPECT_FALSE(Find(QStringLiteral("Other%1Label").arg(n).toUtf8().constData())->isHidden());
    EXPECT_EQ(Arrows(n)->Minimum(), -10);
    EXPECT_EQ(Arrows(n)->Maximum(), 350);
  }
  EXPECT_TRUE(Find(QStringLiteral("Other4").toUtf8().constData())->toolTip().startsWith(
      QStringLiteral("Определяет то, что напоминает предмет. Graphic1 - группа")));
  // The pickers hold items 0..349 by their short names.
  ASSERT_EQ(Picker(1)->count(), 350);
  EXPECT_EQ(Picker(3)->itemText(0), AnnotText(1, 1));
  EXPECT_EQ(Picker(3)->itemText(349), AnnotText(350, 1));
  EXPECT_FALSE(Picker(1)->isEditable());
  // Nothing chosen yet: the first row is shown.
  EXPECT_EQ(form_->SelectedOtherRow(), 1);
  EXPECT_EQ(Field(1)->text(), GridText(1, 1));

  ReturnToItems();
  EXPECT_TRUE(Find<QToolButton>("Items")->isChecked());
  EXPECT_FALSE(Annot()->isHidden());
  EXPECT_TRUE(Annot()->isEnabled());
  EXPECT_TRUE(Grid()->isHidden());
  for (const char* name : kItemViewOnly) EXPECT_FALSE(Find(name)->isHidden()) << name;
  for (int n = 1; n <= 4; ++n) {
    EXPECT_TRUE(Field(n)->isHidden());
    EXPECT_TRUE(Picker(n)->isHidden());
    EXPECT_FALSE(Picker(n)->isEnabled());
    EXPECT_TRUE(Arrows(n)->isHidden());
  }
  // The item selected before is shown again; switching is no edit.
  EXPECT_EQ(form_->SelectedRow(), 12);
  EXPECT_EQ(Find<QLineEdit>("ShortName")->text(), AnnotText(12, 1));
  EXPECT_EQ(form_->UnsavedEdits(), 0);
  EXPECT_FALSE(Find("SaveBn")->isEnabled());
  EXPECT_TRUE(form_->EditGuard());
}

// Build 0 lists 28 Attach, 11 AmmoAttach, 20 Exclude, 55 Combine2, 5 Combine3 and 17 AmmoType
// rows; each kind fills and enables its part of the row editor.
TEST_F(SecondViewTest, EachKindOfRowFillsItsPartOfTheRowEditor) {
  StartWithGame({.build = 0});
  ASSERT_EQ(Grid()->rowCount() + 1, 137);
  EXPECT_EQ(GridText(60, 0), QStringLiteral("Combine2 0"));
  EnterSecondView();
  const Bytes before = Doc().ExeImage;

  struct Case {
    const char* label;  // column 0 of the row
    int row;
    int fields;   // fields (and arrows) enabled, from the first
    int pickers;  // pickers enabled and selecting, from the first
    bool names;   // ShortName and LongName show the row's names
  };
  const Case cases[] = {
      {"Attach 0", 1, 2, 2, false},      {"AmmoAttach 3", 32, 2, 2, false},
      {"Exclude 19", 59, 2, 2, false},   {"Combine2 0", 60, 4, 3, false},
      {"Combine3 4", 119, 4, 4, false},  {"AmmoType 0", 120, 0, 0, true},
      {"Combine2 54", 114, 4, 3, false}, {"AmmoType 16", 136, 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ClickOtherRow(c.row);
    EXPECT_EQ(GridText(c.row, 0), QString::fromUtf8(c.label));
    EXPECT_EQ(form_->SelectedOtherRow(), c.row);
    for (int n = 1; n <= 4; ++n) {
      EXPECT_EQ(Field(n)->isEnabled(), n <= c.fields) << n;
      EXPECT_EQ(Arrows(n)->isEnabled(), n <= c.fields) << n;
      EXPECT_EQ(Picker(n)->isEnabled(), n <= c.pickers) << n;
      if (n > c.fields) continue;
      EXPECT_EQ(Field(n)->text(), GridText(c.row, n)) << n;
      const int number = EntryNumber(c.row, n);
      EXPECT_EQ(Field(n)->text(), QString::number(number)) << n;
      if (n <= c.pickers) {
        EXPECT_EQ(Picker(n)->currentIndex(), number < 350 ? number : -1) << n;
      }
    }
    if (c.fields == 4 && c.pickers == 3) {
      EXPECT_EQ(Picker(4)->count(), 0);  // Combine2
    }
    if (c.pickers == 4) {
      EXPECT_EQ(Picker(4)->count(), 350);  // refilled after a Combine2 row
    }
    if (c.names) {
      EXPECT_EQ(Find<QLineEdit>("ShortName")->text(), GridText(c.row, 1));
      EXPECT_EQ(Find<QLineEdit>("LongName")->text(), GridText(c.row, 2));
      EXPECT_FALSE(GridText(c.row, 2).isEmpty());
    }
  }
  // On a pair row after a combination, fields 3 and 4 keep what they showed.
  ClickOtherRow(60);
  const QString fourth = Field(4)->text();
  ClickOtherRow(5);
  EXPECT_EQ(Field(4)->text(), fourth);
  // Showing rows writes nothing and counts nothing.
  EXPECT_EQ(Doc().ExeImage, before);
  EXPECT_EQ(form_->UnsavedEdits(), 0);
}

TEST_F(SecondViewTest, TypedNumbersGoIntoTheirEntryAndTheGrid) {
  StartWithGame({.build = 0});
  EnterSecondView();
  const GameBuild& b = Build();
  struct Case {
    int row;
    int field;
    const char* typed;
    std::uint16_t stored;
    std::size_t at;  // file offset of the number
  };
  const std::size_t combine2 = b.combine2_table_start, combine3 = b.combine3_table_start;
  const Case cases[] = {
      {60, 3, "12", 12, combine2 + 4},
      {60, 4, "7", 7, combine2 + 6},  // the plain number of a Combine2 entry
      {2, 1, "207", 207, b.attach_table_start + 4},
      {40, 2, "-1", 65535, b.exclude_table_start + 4 * (40 - 40) + 2},
      {116, 4, "70000", 70000 & 0xFFFF, combine3 + 8 + 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    ClickOtherRow(c.row);
    const Bytes before = Doc().ExeImage;
    const int edits = form_->UnsavedEdits();
    TypeIntoField(c.field, QString::fromLatin1(c.typed));
    const Bytes& exe = Doc().ExeImage;
    EXPECT_EQ(DecodeU16(exe.data() + c.at), c.stored);
    for (std::size_t i = 0; i < exe.size(); ++i) {
      if (i != c.at && i != c.at + 1) {
        ASSERT_EQ(exe[i], before[i]) << "stray write at " << i;
      }
    }
    // Each key is an edit; the grid shows the text as typed.
    EXPECT_EQ(form_->UnsavedEdits(), edits + static_cast<int>(std::strlen(c.typed)));
    EXPECT_EQ(GridText(c.row, c.field), QString::fromLatin1(c.typed));
    EXPECT_TRUE(Find("SaveBn")->isEnabled());
  }
  // Only the lone sign on the way to -1 was no number.
  EXPECT_EQ(platform_.standard_errors, QStringList{QStringLiteral("'-' is not a valid integer value")});
  // The picker follows the number typed; one outside 0..349 shows no selection.
  ClickOtherRow(60);
  TypeIntoField(1, QStringLiteral("349"));
  EXPECT_EQ(Picker(1)->currentIndex(), 349);
  TypeIntoField(1, QStringLiteral("350"));
  EXPECT_EQ(Picker(1)->currentIndex(), -1);
}

TEST_F(SecondViewTest, TextThatIsNoNumberIsReportedAndNotWritten) {
  StartWithGame({.build = 0});
  EnterSecondView();
  ClickOtherRow(3);
  const std::size_t at = Build().attach_table_start + 4 * 2;
  const std::uint16_t stored = DecodeU16(Doc().ExeImage.data() + at);
  // Emptying the field, then a lone sign: neither is a number.
  Field(1)->setFocus();
  Field(1)->selectAll();
  QTest::keyClick(Field(1), Qt::Key_Backspace);
  QTest::keyClick(Field(1), Qt::Key_Minus);
  EXPECT_EQ(platform_.standard_errors,
            QStringList({QStringLiteral("'' is not a valid integer value"),
                         QStringLiteral("'-' is not a valid integer value")}));
  EXPECT_EQ(DecodeU16(Doc().ExeImage.data() + at), stored);
  EXPECT_EQ(Picker(1)->currentIndex(), -1);
  QTest::keyClick(Field(1), Qt::Key_5);
  EXPECT_EQ(DecodeU16(Doc().ExeImage.data() + at), 0xFFFB);
  EXPECT_EQ(GridText(3, 1), QStringLiteral("-5"));
}

TEST_F(SecondViewTest, PickersAndArrowsGoThroughTheField) {
  StartWithGame({.build = 0});
  EnterSecondView();
  ClickOtherRow(118);  // Combine3 3
  const int edits = form_->UnsavedEdits();
  ChooseInPicker(4, 215);
  EXPECT_EQ(Field(4)->text(), QStringLiteral("215"));
  EXPECT_EQ(EntryNumber(118, 4), 215);
  EXPECT_EQ(GridText(118, 4), QStringLiteral("215"));
  EXPECT_EQ(Picker(4)->currentIndex(), 215);
  EXPECT_EQ(form_->UnsavedEdits(), edits + 1);

  const int item = EntryNumber(118, 2) == 3 ? 5 : 3;  // a choice that changes the field
  ChooseInPicker(2, item);
  EXPECT_EQ(EntryNumber(118, 2), item);
  testing::PressArrow(Arrows(2), true);
  EXPECT_EQ(EntryNumber(118, 2), item + 1);
  EXPECT_EQ(Picker(2)->currentIndex(), item + 1);
  EXPECT_EQ(GridText(118, 2), QString::number(item + 1));
  // The arrows stop at their range; typed numbers do not.
  TypeIntoField(2, QStringLiteral("-10"));
  testing::PressArrow(Arrows(2), false);
  EXPECT_EQ(Field(2)->text(), QStringLiteral("-10"));
  EXPECT_EQ(EntryNumber(118, 2), 0xFFF6);
  EXPECT_EQ(form_->UnsavedEdits(), edits + 3 + 3);
}

TEST_F(SecondViewTest, PickersShowRenamedItemsAndTheRowIsKeptAcrossViews) {
  StartWithGame({.build = 0});
  EnterSecondView();
  ClickOtherRow(61);
  ReturnToItems();
  ClickAnnotRow(8);
  ClearWithKeys("ShortName");
  TypeInto("ShortName", QStringLiteral("Пушка"));
  const QString grid_label = GridText(61, 0);

  EnterSecondView();
  EXPECT_EQ(form_->SelectedOtherRow(), 61);
  EXPECT_EQ(Grid()->currentRow(), 60);
  EXPECT_EQ(Field(1)->text(), GridText(61, 1));
  ASSERT_EQ(GridText(61, 0), QStringLiteral("Combine2 1"));  // picker 4 is empty on it
  for (int n = 1; n <= 3; ++n) EXPECT_EQ(Picker(n)->itemText(7), QStringLiteral("Пушка"));
  EXPECT_EQ(GridText(61, 0), grid_label);
}

// On an ammunition-type row the name boxes edit its names: the grid and both ammunition lists
// show the whole typed text, the table keeps its first 20 characters.
TEST_F(SecondViewTest, AmmunitionTypeNamesAreEditedThroughTheNameBoxes) {
  StartWithGame({.build = 17});
  EnterSecondView();
  const int k = 3;
  const int row = RowOf(AttachRowKind::kAmmoType, k);
  ClickOtherRow(row);
  const QString typed = QStringLiteral("Патрон 7,62x39 обр.43");  // 21 characters
  ClearWithKeys("LongName");
  TypeInto("LongName", typed + QStringLiteral("abcd"));
  const QString whole = typed + QStringLiteral("abcd");
  EXPECT_EQ(GridText(row, 2), whole);
  EXPECT_EQ(Find<QComboBox>("AmmoType")->itemText(k + 1), whole);
  EXPECT_EQ(Find<QComboBox>("ClipType")->itemText(k + 1), whole);
  EXPECT_EQ(ReadAmmoTypeName(Doc().ExeImage, Build(), RelationTable::kAmmoTypeLongNames, k),
            QStringToCp1251(whole.left(20)));

  ClearWithKeys("ShortName");
  TypeInto("ShortName", QStringLiteral("7.62"));
  EXPECT_EQ(GridText(row, 1), QStringLiteral("7.62"));
  EXPECT_EQ(ReadAmmoTypeName(Doc().ExeImage, Build(), RelationTable::kAmmoTypeShortNames, k),
            "7.62");
  // On a row of another kind the name boxes write nothing, yet count.
  ClickOtherRow(1);
  const Bytes before = Doc().ExeImage;
  const int edits = form_->UnsavedEdits();
  TypeInto("ShortName", QStringLiteral("x"));
  EXPECT_EQ(Doc().ExeImage, before);
  EXPECT_EQ(form_->UnsavedEdits(), edits + 1);
}

// Numbers that are no items (above 350, 0xFFFF) show as numbers; their pickers show nothing.
TEST_F(SecondViewTest, NumbersThatAreNoItemsShowWithoutSelection) {
  const SyntheticGame game = MakeGame({.build = 0});
  Bytes exe = FileBytes(game.exe_path);
  const GameBuild& b = BuildTable[0];
  EncodeU16(exe.data() + b.attach_table_start, 400);
  EncodeU16(exe.data() + b.attach_table_start + 2, 0xFFFF);
  for (int n = 0; n < 4; ++n) EncodeU16(exe.data() + b.combine3_table_start + 2 * n, 348 + n);
  ASSERT_TRUE(WriteFileAtomically(game.exe_path, exe).ok());

  StartWindow();
  OpenWithCtrlO(game.exe_path);
  EnterSecondView();
  EXPECT_EQ(GridText(1, 1), QStringLiteral("400"));
  EXPECT_EQ(GridText(1, 2), QStringLiteral("65535"));
  ClickOtherRow(1);
  EXPECT_EQ(Field(1)->text(), QStringLiteral("400"));
  EXPECT_EQ(Field(2)->text(), QStringLiteral("65535"));
  EXPECT_EQ(Picker(1)->currentIndex(), -1);
  EXPECT_EQ(Picker(2)->currentIndex(), -1);
  const int combine3 = RowOf(AttachRowKind::kCombine3, 0);
  ClickOtherRow(combine3);
  const int expected[] = {348, 349, -1, -1};
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(Picker(n)->currentIndex(), expected[n - 1]) << n;
  EXPECT_EQ(GridText(combine3, 4), QStringLiteral("351"));
  EXPECT_EQ(Doc().ExeImage, exe);
}

// Opening another file in the second view keeps the view and shows the new file's row.
TEST_F(SecondViewTest, OpeningInTheSecondViewShowsTheNewFilesRow) {
  const SyntheticGame first = MakeGame({.build = 17}, "first");
  const SyntheticGame second = MakeGame({.build = 0, .seed = 5}, "second");
  StartWindow();
  OpenWithCtrlO(first.exe_path);
  EnterSecondView();
  const int far_row = Grid()->rowCount();  // past the end of build 0's list
  ClickOtherRow(far_row);
  ClickOtherRow(2);

  OpenWithCtrlO(second.exe_path);
  EXPECT_TRUE(Annot()->isHidden());
  EXPECT_FALSE(Grid()->isHidden());
  for (const char* name : kItemViewOnly) EXPECT_TRUE(Find(name)->isHidden()) << name;
  EXPECT_EQ(form_->SelectedOtherRow(), 2);
  EXPECT_EQ(Field(1)->text(), GridText(2, 1));
  EXPECT_EQ(Field(1)->text(), QString::number(EntryNumber(2, 1)));
  EXPECT_EQ(Picker(1)->itemText(5), AnnotText(6, 1));
  EXPECT_EQ(form_->UnsavedEdits(), 0);

  // A row past the end of the new list falls back to the first row.
  OpenWithCtrlO(first.exe_path);
  ClickOtherRow(far_row);
  ASSERT_GT(far_row, OtherRowCount(BuildTable[0]) - 1);
  OpenWithCtrlO(second.exe_path);
  EXPECT_EQ(form_->SelectedOtherRow(), 1);
  EXPECT_EQ(Field(1)->text(), GridText(1, 1));
}

}  // namespace
}  // namespace tarvex
