// SPDX-License-Identifier: GPL-3.0-or-later
// Вид → Таблица предметов through the real window: the values as the pages show them,
// filter and sort, editing in place through the pages' rules, undo from the main window,
// copying and pasting blocks, and the table following the pages and the open game.
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <cstdlib>
#include <optional>
#include <string>

#include "core/exe/records.h"
#include "core/gamedata/item_texts.h"
#include "core/gamedata/shifted_text.h"
#include "gui/history/change_list_window.h"
#include "gui/table/item_table_clipboard.h"
#include "gui/table/item_table_model.h"
#include "gui/frame/window_placement.h"
#include "gui/table/item_table_window.h"
#include "gui/widgets/limited_memo.h"
#include "item_editor_actions.h"
#include "window_fixture.h"

namespace tarvex {
namespace {

class ItemTableTest : public WindowTest {
 protected:
  // Ctrl+T in the main window; the table window that opens.
  ItemTableWindow* OpenTable() {
    QApplication::setActiveWindow(form_.get());
    Annot()->setFocus();
    PressKey(Qt::Key_T, Qt::ControlModifier);
    auto* window = form_->findChild<ItemTableWindow*>(QStringLiteral("ItemTableWindow"));
    EXPECT_NE(window, nullptr);
    if (window == nullptr) return nullptr;
    EXPECT_TRUE(window->isVisible());
    QApplication::setActiveWindow(window);
    QApplication::processEvents();
    return window;
  }
  ItemTableWindow* Window() const {
    return form_->findChild<ItemTableWindow*>(QStringLiteral("ItemTableWindow"));
  }
  QTableView* Table() const { return Window()->findChild<QTableView*>(QStringLiteral("ItemTable")); }
  QAbstractItemModel* View() const { return Table()->model(); }

  static int Column(const char* name) {
    const int c = FindTableColumn(QString::fromLatin1(name));
    EXPECT_GE(c, 0) << name;
    return c;
  }
  // The view's row of `item`, -1 when filtered out.
  int RowOf(int item) const {
    for (int r = 0; r < View()->rowCount(); ++r)
      if (View()->index(r, kItemColumn).data().toInt() == item) return r;
    return -1;
  }
  QModelIndex Cell(int item, const char* column) const {
    const int row = RowOf(item);
    EXPECT_GE(row, 0) << "item " << item;
    return View()->index(row, Column(column));
  }
  QString Text(int item, const char* column) const {
    return Window()->Model().CellText(item, Column(column));
  }
  // The view a user clicks a cell in: the item number and the short name stay on the left,
  // in a view of their own laid over the table.
  QTableView* ViewOf(const QModelIndex& index) const {
    if (index.column() > kShortNameColumn) return Table();
    return Window()->findChild<QTableView*>(QStringLiteral("ItemTableFrozen"));
  }
  // Clicks the cell, which makes it current and selects it.
  void ClickCell(const QModelIndex& index) {
    Table()->scrollTo(index);
    QTest::mouseClick(ViewOf(index)->viewport(), Qt::LeftButton, {}, ViewOf(index)->visualRect(index).center());
  }
  // Typing into a cell as into a spreadsheet: the first key opens the editor, Enter commits.
  void TypeIntoCell(int item, const char* column, const QString& text) {
    ClickCell(Cell(item, column));
    for (QChar c : text) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
  }
  // F2 on a list cell, the entry chosen with the keyboard, Enter.
  void ChooseInCell(int item, const char* column, int entry) {
    ClickCell(Cell(item, column));
    QTest::keyClick(Table(), Qt::Key_F2);
    auto* list = qobject_cast<QComboBox*>(QApplication::focusWidget());
    ASSERT_NE(list, nullptr) << "F2 opened no list on " << column;
    list->setCurrentIndex(entry);
    QTest::keyClick(list, Qt::Key_Return);
    QApplication::processEvents();
  }
  // Ctrl+V with `text` on the clipboard, the cell of `item` and `column` current.
  void PasteAt(int item, const char* column, const QString& text) {
    ClickCell(Cell(item, column));
    QApplication::clipboard()->setText(text);
    QTest::keyClick(Table(), Qt::Key_V, Qt::ControlModifier);
    QApplication::processEvents();
  }
  // Ctrl+Z in the main window's item list.
  void UndoInMainWindow() {
    QApplication::setActiveWindow(form_.get());
    Annot()->setFocus();
    PressKey(Qt::Key_Z, Qt::ControlModifier);
    QApplication::processEvents();
  }
  std::optional<std::int64_t> Field(const char* name, int item) const {
    const ItemField* f = FindItemField(name);
    return Doc().ReadField(f->table, item, f->offset, f->type);
  }
};

// Every field cell reads as the page's control shows the same item: numbers (the rate of
// fire in action points), list entries by their text, flags ticked; other bands' cells empty.
TEST_F(ItemTableTest, CellsShowWhatThePagesShow) {
  StartWithGame();
  ItemTableWindow* window = OpenTable();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Таблица предметов"));
  EXPECT_EQ(View()->rowCount(), kItemCount);
  // The pages' captions, the command line's names in the hints.
  const std::pair<const char*, const char*> first[] = {
      {"Номер", "item"},         {"Короткое имя", "ShortName"},
      {"Длинное имя", "LongName"}, {"Описание оружия/предмета", "DescWin"},
      {"Имя от Мирандо", "MirandoName"}, {"Описание оружия/предмета у Мирандо", "MirandoDescWin"},
      {"Вес", "Weight"}};
  for (int c = 0; c < static_cast<int>(std::size(first)); ++c) {
    EXPECT_EQ(View()->headerData(c, Qt::Horizontal).toString(), QString::fromUtf8(first[c].first));
    EXPECT_EQ(View()->headerData(c, Qt::Horizontal, Qt::ToolTipRole).toString(), QLatin1String(first[c].second));
  }
  EXPECT_EQ(View()->columnCount(), 6 + static_cast<int>(ItemFields().size()));

  for (int item : {0, 3, 75, 140, 170, 250}) {
    ClickAnnotRow(item + 1);
    EXPECT_EQ(Text(item, "ShortName"), AnnotText(item + 1, 1));
    for (const char* name : {"LongName", "MirandoName"})
      EXPECT_EQ(Text(item, name), Find<QLineEdit>(name)->text()) << item << " " << name;
    for (const char* name : {"DescWin", "MirandoDescWin"}) {
      EXPECT_EQ(Text(item, name), Find<LimitedMemo>(name)->WindowsText()) << item << " " << name;
      // On one line, the whole text in the hint.
      EXPECT_FALSE(Cell(item, name).data().toString().contains(QLatin1Char('\n')));
    }
    for (const ItemField& f : ItemFields()) {
      const QString cell = Text(item, f.name);
      QWidget* control = Find(f.name);
      if (!ItemHasRecord(f.table, item)) {
        EXPECT_TRUE(cell.isEmpty()) << item << " " << f.name;
        EXPECT_FALSE(View()->flags(Cell(item, f.name)) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable));
      } else if (auto* box = qobject_cast<QLineEdit*>(control)) {
        EXPECT_EQ(cell, box->text()) << item << " " << f.name;
      } else if (auto* list = qobject_cast<QComboBox*>(control)) {
        if (list->currentIndex() >= 0) {
          EXPECT_EQ(cell, list->currentText()) << item << " " << f.name;
        }
      } else if (auto* flag = qobject_cast<QCheckBox*>(control)) {
        EXPECT_EQ(Cell(item, f.name).data(Qt::CheckStateRole).toInt(),
                  flag->isChecked() ? Qt::Checked : Qt::Unchecked) << item << " " << f.name;
      }
    }
  }
}

TEST_F(ItemTableTest, FiltersByClassAndNameAndSortsNumbersAsNumbers) {
  StartWithGame();
  OpenTable();
  auto* classes = Window()->findChild<QComboBox*>(QStringLiteral("ItemTableClass"));
  ASSERT_NE(classes, nullptr);
  const QStringList texts = {QStringLiteral("Все"), QStringLiteral("Оружие"), QStringLiteral("Патроны"),
                             QStringLiteral("Взрывчатка"), QStringLiteral("Броня"), QStringLiteral("Прочее")};
  ASSERT_EQ(classes->count(), texts.size());
  const int rows[] = {351, 69, 59, 29, 39, 351 - 69 - 59 - 29 - 39};
  for (int i = 0; i < texts.size(); ++i) {
    EXPECT_EQ(classes->itemText(i), texts[i]);
    testing::ChooseEntry(classes, i);
    EXPECT_EQ(View()->rowCount(), rows[i]) << texts[i].toStdString();
  }
  testing::ChooseEntry(classes, 4);  // Броня: items 161..199
  EXPECT_EQ(View()->index(0, kItemColumn).data().toInt(), 161);

  // The name filter on top of the class: part of a short name, in any letter case.
  const QString name = Text(170, "ShortName");
  ASSERT_GE(name.size(), 3);
  auto* find = Window()->findChild<QLineEdit*>(QStringLiteral("ItemTableFind"));
  TypeInto("ItemTableFind", name.left(name.size() - 1).toUpper());
  EXPECT_GE(RowOf(170), 0);
  EXPECT_LT(View()->rowCount(), 39);
  for (int r = 0; r < View()->rowCount(); ++r) {
    const int item = View()->index(r, kItemColumn).data().toInt();
    EXPECT_TRUE(item >= 161 && item <= 199) << item;
    EXPECT_TRUE(Window()->Model().NameContains(item, name.left(name.size() - 1).trimmed())) << item;
  }
  find->clear();
  testing::ChooseEntry(classes, 0);

  // A click on Price's header sorts ascending by value (1000 after 200), again descending.
  QHeaderView* header = Table()->horizontalHeader();
  const int price = Column("Price");
  for (Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(price) + 5, header->height() / 2));
    ASSERT_EQ(header->sortIndicatorSection(), price);
    ASSERT_EQ(header->sortIndicatorOrder(), order);
    for (int r = 1; r < View()->rowCount(); ++r) {
      const qlonglong a = View()->index(r - 1, price).data().toLongLong();
      const qlonglong b = View()->index(r, price).data().toLongLong();
      EXPECT_TRUE(order == Qt::AscendingOrder ? a <= b : a >= b) << r;
    }
  }
  // A weapon column: the items without a weapon record come last either way.
  const int damage = Column("Damage");
  for (int click = 0; click < 2; ++click) {
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(damage) + 5, header->height() / 2));
    for (int r = 0; r < View()->rowCount(); ++r)
      EXPECT_EQ(View()->index(r, damage).data().isValid(), r < 69) << r;
  }
}

// A number and a list edited in place are stored as the pages store them, are marked, show
// on the page at once, and go back with one Ctrl+Z each in the main window; the save writes
// the pages' bytes.
TEST_F(ItemTableTest, EditsInPlaceAsThePagesDoAndUndoFromTheMainWindow) {
  SyntheticGame game = StartWithGame();
  ClickAnnotRow(4);  // item 3, a weapon, shown on the pages
  OpenTable();
  const auto rate_before = Field("FireRate", 3);
  const auto armour_before = Field("ArmourType", 170);

  TypeIntoCell(3, "FireRate", QStringLiteral("7"));
  EXPECT_EQ(Field("FireRate", 3), 13) << "seven action points a shot are 13 shots per 90";
  EXPECT_EQ(Text(3, "FireRate"), QStringLiteral("7"));
  EXPECT_EQ(Find<QLineEdit>("FireRate")->text(), QStringLiteral("7")) << "the page shows it";
  EXPECT_TRUE(Cell(3, "FireRate").data(Qt::FontRole).value<QFont>().bold());
  EXPECT_FALSE(Cell(3, "Weight").data(Qt::FontRole).isValid());

  ChooseInCell(170, "ArmourType", 3);  // "Creature Hide" stores 4
  EXPECT_EQ(Field("ArmourType", 170), 4);
  EXPECT_EQ(Text(170, "ArmourType"), QStringLiteral("Creature Hide"));

  // Both are in the list of changes, read from the bytes.
  form_->findChild<QAction*>(QStringLiteral("MI_E_Changes"))->trigger();
  const auto* changes = form_->findChild<ChangeListWindow*>(QStringLiteral("ChangesWindow"));
  ASSERT_NE(changes, nullptr);
  std::vector<std::pair<int, std::string>> listed;
  for (const DocumentChange& c : changes->Model().Changes())
    if (c.field != nullptr) listed.emplace_back(c.index, c.field->name);
  // In this build the magazine band runs into the armour table: item 126's ClipKind is the
  // byte of item 170's ArmourType, and the table shows that cell changed too.
  EXPECT_EQ(listed, (std::vector<std::pair<int, std::string>>{
                        {3, "FireRate"}, {126, "ClipKind"}, {170, "ArmourType"}}));
  EXPECT_TRUE(Cell(126, "ClipKind").data(Qt::FontRole).value<QFont>().bold());
  const_cast<ChangeListWindow*>(changes)->hide();

  // Not a number, or a number the field cannot hold: the paste's message, once (also when the
  // main window is activated next), nothing written and nothing counted.
  const int edits = form_->UnsavedEdits();
  const Bytes exe = Doc().ExeImage;
  const std::pair<QString, QString> refused[] = {
      {QStringLiteral("1x"), QStringLiteral("'1x' is not a valid integer value")},
      {QStringLiteral("300"), QStringLiteral("300 не помещается в поле (0..255)")}};
  for (const auto& [typed, why] : refused) {
    platform_.messages.clear();
    TypeIntoCell(3, "Weight", typed);
    QApplication::setActiveWindow(form_.get());
    QApplication::processEvents();
    ASSERT_EQ(platform_.messages.size(), 1u) << typed.toStdString();
    EXPECT_EQ(platform_.messages[0].text, QStringLiteral("Ничего не изменено: предмет 3, столбец «Вес» (Weight), значение «") +
                                              typed + QStringLiteral("»: ") + why);
    EXPECT_EQ(Doc().ExeImage, exe);
    EXPECT_EQ(form_->UnsavedEdits(), edits);
    QApplication::setActiveWindow(Window());
  }
  EXPECT_TRUE(platform_.standard_errors.isEmpty());

  // F2 then Escape: nothing changes.
  ClickCell(Cell(3, "Damage"));
  QTest::keyClick(Table(), Qt::Key_F2);
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("77"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_NE(Field("Damage", 3), 77);
  EXPECT_EQ(form_->UnsavedEdits(), edits);

  QApplication::setActiveWindow(form_.get());
  Annot()->setFocus();
  SaveWithCtrlS();
  const Bytes saved = FileBytes(game.exe_path);
  const GameBuild& build = BuildTable[2];
  EXPECT_EQ(saved[RecordOffset(build, kWeaponsTable, 3) + 4], 13);
  EXPECT_EQ(saved[RecordOffset(build, kArmourTable, 170) + 0], 4);
  EXPECT_FALSE(Cell(3, "FireRate").data(Qt::FontRole).isValid()) << "saved: no longer marked";

  UndoInMainWindow();
  EXPECT_EQ(Field("ArmourType", 170), armour_before);
  EXPECT_EQ(Field("FireRate", 3), 13);
  EXPECT_EQ(form_->SelectedRow(), 171) << "the undone edit's item is shown";
  EXPECT_EQ(Text(170, "ArmourType"), Window()->Model().Entries(Column("ArmourType")).value(
                                         static_cast<int>(*armour_before < 3 ? *armour_before : 3)));
  UndoInMainWindow();
  EXPECT_EQ(Field("FireRate", 3), rate_before);
  EXPECT_EQ(form_->SelectedRow(), 4);
}

// Names are typed into a name box and descriptions into a memo, each with its control's typed
// limit; what they store is what the window's boxes store, shown at once in the main window.
TEST_F(ItemTableTest, NamesAndDescriptionsEditAsTheWindowsBoxesDo) {
  StartWithGame();
  ClickAnnotRow(4);  // item 3, shown on the pages
  OpenTable();

  TypeIntoCell(3, "ShortName", QStringLiteral("Kolt"));
  EXPECT_EQ(Text(3, "ShortName"), QStringLiteral("Kolt"));
  EXPECT_EQ(AnnotText(4, 1), QStringLiteral("Kolt")) << "the item list shows the new name";
  EXPECT_EQ(Find<QLineEdit>("ShortName")->text(), QStringLiteral("Kolt"));
  EXPECT_TRUE(Cell(3, "ShortName").data(Qt::FontRole).value<QFont>().bold());

  TypeIntoCell(3, "LongName", QString(80, QLatin1Char('a')));
  EXPECT_EQ(Text(3, "LongName"), QString(kNameMaxChars, QLatin1Char('a'))) << "a name box takes 70";

  // In a description Enter starts a line, Ctrl+Enter commits.
  ClickCell(Cell(3, "DescWin"));
  QTest::keyClick(Table(), Qt::Key_F2);
  auto* memo = qobject_cast<LimitedMemo*>(QApplication::focusWidget());
  ASSERT_NE(memo, nullptr) << "F2 on a description opens a memo";
  QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(memo, QStringLiteral("one"));
  QTest::keyClick(memo, Qt::Key_Return);
  QTest::keyClicks(memo, QStringLiteral("two"));
  QTest::keyClick(memo, Qt::Key_Return, Qt::ControlModifier);
  QApplication::processEvents();
  // The description file ends a text at its first line break, as it does the memo's.
  EXPECT_EQ(Text(3, "DescWin"), QStringLiteral("one"));
  EXPECT_EQ(Find<LimitedMemo>("DescWin")->WindowsText(), QStringLiteral("one"));
  // A line break the file does hold (a unit of 10) is shown as a mark.
  WriteItemText(Doc().ShopDescBuffer, 5, ItemText::kShopDescription, "a");
  Doc().ShopDescBuffer[FieldOffset(ShiftedField::kShopDescription) + 5 * kDescRecordSize + 2] = 10;
  Window()->DocumentChanged();
  QApplication::processEvents();
  EXPECT_EQ(Cell(5, "MirandoDescWin").data().toString(), QStringLiteral("a ↵ "));

  // A pasted description is cut as the memo and then the field cut it: 256, then 239.
  PasteAt(4, "DescWin", QString(300, QLatin1Char('d')) + QLatin1Char('\n'));
  EXPECT_EQ(Text(4, "DescWin"), QString(239, QLatin1Char('d')));

  // One undo step each, the last first.
  UndoInMainWindow();
  EXPECT_NE(Text(4, "DescWin"), QString(239, QLatin1Char('d')));
  for (int undone = 0; undone < 4; ++undone) UndoInMainWindow();
  EXPECT_NE(AnnotText(4, 1), QStringLiteral("Kolt"));
  EXPECT_EQ(form_->UnsavedEdits(), 0) << "every edit undone";
}

// The table opens beside the main window where the screen has room, and where the user left
// it when opened again.
TEST_F(ItemTableTest, OpensBesideTheMainWindowAndKeepsItsPlace) {
  platform_.screen = QRect(0, 0, 3200, 1440);
  StartWithGame();
  ItemTableWindow* window = OpenTable();
  ASSERT_NE(window, nullptr);
  const QRect main = form_->frameGeometry();
  EXPECT_GT(window->geometry().left(), main.right());
  EXPECT_EQ(window->geometry(), PlaceBeside(main, window->size(), platform_.screen));

  const QRect moved(50, 40, 600, 400);
  window->setGeometry(moved);
  window->close();
  QApplication::setActiveWindow(form_.get());
  Annot()->setFocus();
  PressKey(Qt::Key_T, Qt::ControlModifier);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->geometry(), moved);
}

TEST(PlaceBesideTest, RightOfTheMainWindowElseLeftElseWhereItOverlapsLeast) {
  const QRect screen(0, 0, 1920, 1080);
  const QSize size(600, 500);
  const struct {
    QRect main;
    QRect placed;
  } cases[] = {
      {{100, 50, 1019, 743}, {1127, 50, 600, 500}},   // room on the right
      {{1200, 50, 700, 743}, {592, 50, 600, 500}},    // room on the left only
      {{500, 50, 1019, 743}, {0, 50, 600, 500}},      // neither: against the roomier edge
      {{100, 900, 1019, 743}, {1127, 580, 600, 500}}, // kept on the screen
  };
  for (const auto& c : cases) EXPECT_EQ(PlaceBeside(c.main, size, screen), c.placed) << c.main.x();
  EXPECT_EQ(PlaceBeside({0, 0, 100, 100}, {3000, 2000}, screen).size(), screen.size());
}

TEST_F(ItemTableTest, FlagCellsTickAsTheFlagBoxes) {
  StartWithGame();
  OpenTable();
  const QModelIndex cell = Cell(12, "ItemTwoHanded");
  const bool was = cell.data(Qt::CheckStateRole).toInt() == Qt::Checked;
  ClickCell(cell);
  QTest::keyClick(Table(), Qt::Key_Space);
  QApplication::processEvents();
  EXPECT_EQ((*Field("ItemTwoHanded", 12) >> 7) & 1, was ? 0 : 1);
  ClickAnnotRow(13);
  EXPECT_EQ(Find<QCheckBox>("ItemTwoHanded")->isChecked(), !was);
}

// A block with one bad cell changes nothing and names the cell; a good block is one undo step.
TEST_F(ItemTableTest, PastesAllCellsOrNone) {
  StartWithGame();
  OpenTable();
  const Bytes before = Doc().ExeImage;
  const struct {
    const char* at;
    int item;
    QString text;
    QString named;
  } bad[] = {
      {"Weight", 3, QStringLiteral("10\t20\n11\tx1\n"), QStringLiteral("предмет 4, столбец «Размер» (Size), значение «x1»: 'x1' is not a valid integer value")},
      {"Weight", 3, QStringLiteral("300\n"), QStringLiteral("предмет 3, столбец «Вес» (Weight), значение «300»: 300 не помещается в поле (0..255)")},
      {"ArmourType", 170, QStringLiteral("Сапоги\n"), QStringLiteral("предмет 170, столбец «Тип брони» (ArmourType), значение «Сапоги»: в списке нет значения «Сапоги»")},
      {"item", 3, QStringLiteral("7\n"), QStringLiteral("предмет 3, столбец «Номер» (item), значение «7»: ячейка только для чтения")},
      {"Damage", 69, QStringLiteral("5\n6\n"), QStringLiteral("предмет 70, столбец «Урон» (Damage), значение «6»: у этого предмета нет такого поля, ячейка только для чтения")},
      {"Weight", 350, QStringLiteral("5\n6\n"), QStringLiteral("столбец «Вес» (Weight), значение «6»: за последней строкой таблицы")},
  };
  for (const auto& c : bad) {
    platform_.messages.clear();
    PasteAt(c.item, c.at, c.text);
    ASSERT_EQ(platform_.messages.size(), 1u) << c.text.toStdString();
    EXPECT_EQ(platform_.messages[0].caption, QStringLiteral("Таблица предметов"));
    EXPECT_EQ(platform_.messages[0].text, QStringLiteral("Ничего не вставлено: ") + c.named);
    EXPECT_EQ(Doc().ExeImage, before) << c.text.toStdString();
  }
  EXPECT_EQ(form_->UnsavedEdits(), 0);

  // Three rows by three columns from Weight down; the undo step takes them all back.
  platform_.messages.clear();
  int changing = 0;  // the status line counts the cells whose value changes
  for (int r = 0; r < 3; ++r) {
    changing += (Field("Weight", 3 + r) != 10 + r) + (Field("Size", 3 + r) != 20 + r) +
                (Field("Price", 3 + r) != 700 + r);
  }
  PasteAt(3, "Weight", QStringLiteral("10\t20\t700\r\n11\t21\t701\r\n12\t22\t702\r\n"));
  EXPECT_TRUE(platform_.messages.empty());
  EXPECT_EQ(StatusText(), QStringLiteral("Вставлено, изменено ячеек: %1").arg(changing));
  for (int r = 0; r < 3; ++r) {
    EXPECT_EQ(Field("Weight", 3 + r), 10 + r);
    EXPECT_EQ(Field("Size", 3 + r), 20 + r);
    EXPECT_EQ(Field("Price", 3 + r), 700 + r);
  }
  const Bytes pasted = Doc().ExeImage;
  UndoInMainWindow();
  EXPECT_EQ(Doc().ExeImage, before);
  EXPECT_FALSE(form_->findChild<QAction*>(QStringLiteral("MI_E_Undo"))->isEnabled());
  // The table's own Ctrl+Y and Ctrl+Z are the window's redo and undo.
  QApplication::setActiveWindow(Window());
  Table()->setFocus();
  QTest::keyClick(Table(), Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(Doc().ExeImage, pasted);
  QTest::keyClick(Table(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Doc().ExeImage, before);
}

TEST_F(ItemTableTest, KeysMoveAndEditAsInASpreadsheet) {
  StartWithGame();
  OpenTable();
  ClickCell(Cell(3, "Weight"));
  QTest::keyClick(Table(), Qt::Key_Right);
  EXPECT_EQ(Table()->currentIndex(), Cell(3, "Size"));
  QTest::keyClick(Table(), Qt::Key_Tab);
  EXPECT_EQ(Table()->currentIndex(), Cell(3, "Price"));
  QTest::keyClick(Table(), Qt::Key_Down);
  EXPECT_EQ(Table()->currentIndex(), Cell(4, "Price"));
  QTest::keyClick(Table(), Qt::Key_5);  // typing opens the editor with the key
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // commits when the key is handled
  QApplication::processEvents();
  EXPECT_EQ(Field("Price", 4), 5);
  EXPECT_EQ(Table()->currentIndex(), Cell(4, "Price"));
}

// Copy gives a header row and the cells as shown; the block pasted with its header goes to
// the columns it names, from the current row down, in the view's order.
TEST_F(ItemTableTest, CopiesWithAHeaderAndPastesByColumnName) {
  StartWithGame();
  OpenTable();
  Table()->setCurrentIndex(Cell(161, "ArmourType"));
  Table()->selectionModel()->select(
      QItemSelection(Cell(161, "ArmourType"), Cell(162, "ArmourType")), QItemSelectionModel::ClearAndSelect);
  Table()->selectionModel()->select(QItemSelection(Cell(161, "Weight"), Cell(162, "Weight")),
                                    QItemSelectionModel::Select);
  QTest::keyClick(Table(), Qt::Key_C, Qt::ControlModifier);
  const QString copied = QApplication::clipboard()->text();
  EXPECT_EQ(copied, QStringLiteral("Weight\tArmourType\n%1\t%2\n%3\t%4\n")
                        .arg(Text(161, "Weight"), Text(161, "ArmourType"), Text(162, "Weight"),
                             Text(162, "ArmourType")));

  // Pasted two rows further down at any column: by name, and one step; a header of the
  // captions the table shows places the columns as well.
  PasteAt(163, "item", copied);
  for (int r = 0; r < 2; ++r) {
    EXPECT_EQ(Text(163 + r, "Weight"), Text(161 + r, "Weight"));
    EXPECT_EQ(Text(163 + r, "ArmourType"), Text(161 + r, "ArmourType"));
  }
  PasteAt(3, "Size", QStringLiteral("Тип брони\tВес\n\t77\n"));
  EXPECT_EQ(Field("Weight", 3), 77);
  EXPECT_TRUE(platform_.messages.empty());
}

// The pages' edits show in the table at once, the table's on the pages, and a double click
// on an item number shows that item in the main window.
TEST_F(ItemTableTest, FollowsThePagesAndSelectsTheItemInTheMainWindow) {
  StartWithGame();
  OpenTable();
  ClickAnnotRow(6);
  QApplication::setActiveWindow(form_.get());
  testing::TypeOver(Find<NumberBox>("Weight"), QStringLiteral("77"));
  TypeInto("ShortName", QStringLiteral("X"));
  QApplication::processEvents();
  EXPECT_EQ(Cell(5, "Weight").data().toInt(), 77);
  EXPECT_TRUE(Cell(5, "Weight").data(Qt::FontRole).value<QFont>().bold());
  EXPECT_EQ(Cell(5, "ShortName").data().toString(), AnnotText(6, 1));
  EXPECT_TRUE(AnnotText(6, 1).endsWith(QLatin1Char('X')));
  EXPECT_TRUE(Cell(5, "ShortName").data(Qt::FontRole).value<QFont>().bold());

  QApplication::setActiveWindow(Window());
  TypeIntoCell(5, "Price", QStringLiteral("1234"));
  EXPECT_EQ(Find<QLineEdit>("Price")->text(), QStringLiteral("1234"));

  const QModelIndex number = Cell(200, "item");
  ClickCell(number);
  QTest::mouseDClick(ViewOf(number)->viewport(), Qt::LeftButton, {}, ViewOf(number)->visualRect(number).center());
  EXPECT_EQ(form_->SelectedRow(), 201);
  EXPECT_EQ(Annot()->currentRow(), 200);
}

// Another game replaces the rows and keeps filter, order and widths; closing the main
// window closes the table.
TEST_F(ItemTableTest, FollowsTheOpenGameAndKeepsItsState) {
  StartWithGame();
  OpenTable();
  auto* classes = Window()->findChild<QComboBox*>(QStringLiteral("ItemTableClass"));
  testing::ChooseEntry(classes, 1);
  Table()->sortByColumn(Column("Damage"), Qt::DescendingOrder);
  Table()->setColumnWidth(Column("Weight"), 123);
  Window()->close();

  SyntheticGameOptions other;
  other.seed = 7;
  SyntheticGame second = MakeGame(other, "second");
  QApplication::setActiveWindow(form_.get());
  OpenWithCtrlO(second.exe_path);
  OpenTable();
  EXPECT_EQ(View()->rowCount(), 69);
  EXPECT_EQ(Table()->horizontalHeader()->sortIndicatorSection(), Column("Damage"));
  EXPECT_EQ(Table()->columnWidth(Column("Weight")), 123);
  EXPECT_EQ(Text(1, "ShortName"), AnnotText(2, 1)) << "the new game's names";

  form_->close();
  EXPECT_FALSE(Window()->isVisible());
  EXPECT_EQ(Window()->Model().rowCount(), 0);
}

// The table as a user sees it on the demo game (the one `make run` makes), for the README.
TEST_F(ItemTableTest, Screenshot) {
  const QString dir = qEnvironmentVariable("TARVEX_SCREENSHOT_DIR");
  if (dir.isEmpty()) GTEST_SKIP() << "set TARVEX_SCREENSHOT_DIR to save the item table";
  StartWithGame();  // build 2, seed 1: the demo game
  OpenTable();
  testing::ChooseEntry(Window()->findChild<QComboBox*>(QStringLiteral("ItemTableClass")), 1);
  Table()->sortByColumn(Column("Damage"), Qt::DescendingOrder);
  auto item_at = [this](int row) { return View()->index(row, kItemColumn).data().toInt(); };
  TypeIntoCell(item_at(1), "Range", QStringLiteral("720"));
  PasteAt(item_at(3), "FireRate", QStringLiteral("6\t12\n"));
  Window()->resize(1100, 560);
  // The names and descriptions first, then the weapon figures beside the names, as a modder
  // balancing them looks at them.
  QHeaderView* header = Table()->horizontalHeader();
  Table()->horizontalScrollBar()->setValue(0);
  Table()->selectionModel()->setCurrentIndex(View()->index(2, Column("DescWin")), QItemSelectionModel::ClearAndSelect);
  QTest::qWait(200);
  EXPECT_TRUE(Window()->grab().save(dir + QStringLiteral("/item_table_texts.png")));
  Table()->horizontalScrollBar()->setValue(header->sectionPosition(Column("Damage")) -
                                           header->sectionPosition(Column("LongName")));
  Table()->selectionModel()->setCurrentIndex(View()->index(5, Column("Damage")), QItemSelectionModel::ClearAndSelect);
  QTest::qWait(200);
  // A palette of 256 colours keeps the README's picture small.
  const QImage shot = Window()->grab().toImage().convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
  EXPECT_TRUE(shot.save(dir + QStringLiteral("/item_table.png")));
}

QStringList Row(std::initializer_list<const char*> cells) {
  QStringList row;
  for (const char* c : cells) row.append(QString::fromUtf8(c));
  return row;
}

TEST(TsvTextTest, ReadsWhatSpreadsheetsWriteAndWritesItBack) {
  const struct {
    QString text;
    std::vector<QStringList> rows;
  } cases[] = {
      {QStringLiteral("a\tb\nc\td\n"), {Row({"a", "b"}), Row({"c", "d"})}},
      {QStringLiteral("a\tb\r\nc\td"), {Row({"a", "b"}), Row({"c", "d"})}},
      {QStringLiteral("7\n"), {Row({"7"})}},
      {QStringLiteral("\t\n"), {Row({"", ""})}},
      {QStringLiteral("\"x\ty\"\t\"say \"\"hi\"\"\"\n\"two\nlines\"\n"),
       {Row({"x\ty", "say \"hi\""}), Row({"two\nlines"})}},
      {QString(), {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseTsv(c.text), c.rows) << c.text.toStdString();
    EXPECT_EQ(ParseTsv(TsvText(c.rows)), c.rows) << c.text.toStdString();
  }
}

}  // namespace
}  // namespace tarvex
