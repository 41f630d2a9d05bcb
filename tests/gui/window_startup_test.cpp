// SPDX-License-Identifier: GPL-3.0-or-later
// The window as it stands after start-up, before any file is opened.
#include <QAction>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolButton>

#include "window_fixture.h"

namespace tarvex {
namespace {

// Pins down the main window as it stands before a game is loaded: positions, captions, fonts,
// menus, shortcuts and enabled states, then a few actions that must leave it unchanged. Expected
// values sit in tables; a test calls StartWindow(), looks widgets and actions up by object name
// and compares them. Renaming an object therefore breaks these tests even if the window looks the
// same. Whatever the window takes from platform_, such as the screen size or a queued file name,
// has to be set before the step that uses it.
struct ComponentCase {
  const char* name;
  QRect bounds;  // width 0: only the position is fixed (auto-sized label)
  // Compared with isEnabled(), which is also false when a parent is disabled, so this is the
  // effective state and not only the widget's own flag.
  bool enabled;
  // Compared with isHidden(), which reports a widget that was hidden itself; one that is merely
  // out of sight because its parent is hidden does not count.
  bool hidden;
};

// Positions are relative to each widget's parent. Annot and AttachesAndOther share one rectangle,
// and only Annot is unhidden at the start, so a change to the bounds of one normally has to be
// made to the other as well.
const ComponentCase kComponentCases[] = {
    {"ToolBar1", {0, 0, 1011, 24}, true, false},
    {"Items", {16, 35, 168, 22}, false, false},
    {"Other", {183, 35, 170, 22}, false, false},
    {"Annot", {16, 64, 337, 218}, false, false},
    {"AttachesAndOther", {16, 64, 337, 218}, false, true},
    {"BigItem", {400, 39, 100, 56}, true, false},
    {"SmallItem", {430, 184, 32, 32}, true, false},
    {"BigItemPath", {368, 107, 169, 71}, true, false},
    {"SmallItemPath", {368, 216, 169, 65}, true, false},
    {"DescLabel", {552, 35, 0, 0}, false, false},
    {"DescWin", {552, 64, 454, 89}, false, false},
    {"MirandoDescLabel", {552, 168, 0, 0}, false, false},
    {"MirandoDescWin", {552, 194, 454, 87}, false, false},
    {"ShNameLabel", {8, 301, 0, 0}, true, false},
    {"ShortName", {104, 296, 377, 23}, false, false},
    {"LNameLabel", {15, 329, 0, 0}, true, false},
    {"LongName", {104, 327, 902, 23}, false, false},
    {"SoundLabel", {22, 329, 0, 0}, true, true},
    {"MirandoNameLabel", {493, 299, 0, 0}, false, false},
    {"MirandoName", {615, 295, 391, 23}, false, false},
    {"CommonProp", {5, 405, 416, 271}, false, false},
    {"PageControl1", {425, 375, 578, 306}, true, false},
    {"ListBox1", {796, 24, 33, 27}, true, true},
};

using StartUpTest = WindowTest;

// Walks the component table, then checks the hidden row editor and which of the two view buttons
// is pressed.
TEST_F(StartUpTest, ComponentsStandAtTheirDesignBoundsWithTheirStartStates) {
  StartWindow();
  for (const ComponentCase& c : kComponentCases) {
    SCOPED_TRACE(c.name);
    QWidget* w = Find(c.name);
    ASSERT_NE(w, nullptr);
    if (c.bounds.width() > 0) {
      EXPECT_EQ(w->geometry(), c.bounds);
    } else {
      // An auto-sized label takes its size from its text and the font metrics, so only its top
      // left corner can be fixed.
      EXPECT_EQ(w->pos(), c.bounds.topLeft());
    }
    EXPECT_EQ(w->isEnabled(), c.enabled);
    EXPECT_EQ(w->isHidden(), c.hidden);
  }
  // The second view's row editor exists, hidden, one row per column of the grid.
  for (int n = 1; n <= 4; ++n) {
    // The number replaces %1, so n = 2 looks for Element2, Other2, UpDnOther2 and Other2Label.
    // These are different objects from the button called plain Other.
    for (const QString& name : {QStringLiteral("Element%1"), QStringLiteral("Other%1"),
                                QStringLiteral("UpDnOther%1"), QStringLiteral("Other%1Label")}) {
      QWidget* w = form_->findChild<QWidget*>(name.arg(n));
      // The name is converted because a gtest message cannot stream a QString directly.
      ASSERT_NE(w, nullptr) << name.arg(n).toStdString();
      EXPECT_TRUE(w->isHidden());
    }
    // The temporary byte array lives until the end of the full expression, so the pointer from
    // constData() is still valid while Find uses it.
    EXPECT_EQ(Find<QLineEdit>(QStringLiteral("Other%1").arg(n).toUtf8().constData())->text(),
              QStringLiteral("0"));
  }
  // The first view is already selected although both buttons are still disabled.
  EXPECT_TRUE(Find<QToolButton>("Items")->isChecked());
  EXPECT_FALSE(Find<QToolButton>("Other")->isChecked());
  EXPECT_EQ(Find<QLabel>("SoundLabel")->text(), QStringLiteral("Новый путь"));
  EXPECT_EQ(Find<QGroupBox>("CommonProp")->title(),
            QStringLiteral("Общие для всех предметов в Игре параметры"));
}

// Checks the window's own settings, both grids, the page tabs, and then what the first activation
// has set up.
TEST_F(StartUpTest, WindowGridsAndPagesHaveTheirSettings) {
  StartWindow();
  EXPECT_EQ(form_->windowTitle(), QStringLiteral("Tarvex  0.8"));
  EXPECT_EQ(form_->size(), QSize(1019, 743));
  // The font is set in pixels, so its size does not depend on the screen's resolution setting.
  EXPECT_EQ(form_->font().pixelSize(), 12);
  EXPECT_EQ(form_->font().family(), QStringLiteral("Arial"));
  // The grid has a font of its own, one pixel larger than the window's.
  EXPECT_EQ(Annot()->font().pixelSize(), 13);

  struct GridCase {
    const char* name;
    std::vector<int> widths;
    QStringList header;
  };
  // The leading spaces are part of the header texts and are compared exactly, so trimming a
  // caption fails the test.
  const GridCase grids[] = {
      {"Annot", {85, 247}, {QStringLiteral("Смещение"), QStringLiteral(" Короткое Имя")}},
      {"AttachesAndOther",
       {97, 80, 73, 32, 29},
       {QStringLiteral(" Смещение"), QStringLiteral("         1"), QStringLiteral("        2"),
        QStringLiteral("   3"), QStringLiteral("   4")}},
  };
  for (const GridCase& g : grids) {
    SCOPED_TRACE(g.name);
    auto* grid = Find<QTableWidget>(g.name);
    // Stops the test on a mismatch, because the loop below uses the grid's column count to index
    // the expected widths and headers.
    ASSERT_EQ(grid->columnCount(), static_cast<int>(g.widths.size()));
    for (int i = 0; i < grid->columnCount(); ++i) {
      EXPECT_EQ(grid->columnWidth(i), g.widths[static_cast<std::size_t>(i)]);
      EXPECT_EQ(grid->horizontalHeaderItem(i)->text(), g.header[i]);
    }
    EXPECT_EQ(grid->verticalHeader()->defaultSectionSize(), 18);
    EXPECT_EQ(grid->selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(grid->rowCount(), 0);
  }

  auto* pages = Find<QTabWidget>("PageControl1");
  // Two neighbouring tabs have the same caption, so the object names TabSheet1 to TabSheet7 are
  // checked as well to fix the order of the pages.
  const QStringList tabs = {QStringLiteral("Свойтсва"), QStringLiteral("Оружие"),
                            QStringLiteral("Оружие"),   QStringLiteral("Броня"),
                            QStringLiteral("Взрывчатка"), QStringLiteral("Аттачи?"),
                            QStringLiteral("Патроны")};
  ASSERT_EQ(pages->count(), 7);
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(pages->tabText(i), tabs[i]);
    EXPECT_EQ(pages->widget(i)->objectName(), QStringLiteral("TabSheet%1").arg(i + 1));
  }
  EXPECT_EQ(pages->currentIndex(), 0);

  // First activation: the background colour, the counters and the manual's path.
  auto* scroll = form_->findChild<QScrollArea*>();
  ASSERT_NE(scroll, nullptr);
  EXPECT_EQ(scroll->widget()->palette().color(QPalette::Window), QColor(231, 234, 241));
  // Qt fills a plain widget with its palette's window colour only when this flag is set, so the
  // colour check above would mean little without it.
  EXPECT_TRUE(scroll->widget()->autoFillBackground());
  EXPECT_EQ(scroll->horizontalScrollBar()->singleStep(), 69);
  EXPECT_EQ(scroll->verticalScrollBar()->singleStep(), 44);
  EXPECT_EQ(form_->UnsavedEdits(), 0);
  EXPECT_EQ(form_->ManualPath(), start_folder_ / "Manual.chm");
  EXPECT_EQ(form_->ConfigurationPath(), start_folder_ / "edit_kdl.ini");
  EXPECT_EQ(form_->AttachChoices(), QStringList({QStringLiteral("Нет"), QStringLiteral("Да")}));
  // Extends the two-entry list with a third choice at the end, so positions 0 and 1 mean the same
  // in both lists.
  EXPECT_EQ(form_->AttachChoicesIntegrated(),
            QStringList({QStringLiteral("Нет"), QStringLiteral("Да"),
                         QStringLiteral("Интегрирован")}));
}

// Checks the entries by object name first, then the order of the menu bar and of the tools menu.
TEST_F(StartUpTest, MenusCarryTheirCaptionsShortcutsAndStates) {
  StartWindow();
  struct EntryCase {
    const char* name;
    const char* caption;
    // An empty key sequence means the entry must have no shortcut, so adding one to such an entry
    // also fails the test.
    QKeySequence shortcut;
    bool enabled;
  };
  const EntryCase entries[] = {
      {"MI_F_Open", "&Открыть", QKeySequence(QStringLiteral("Ctrl+O")), true},
      {"N7", "&Сохранить", QKeySequence(QStringLiteral("Ctrl+S")), true},
      {"MI_Exit", "Вы&ход", QKeySequence(QStringLiteral("Alt+X")), true},
      {"MI_SLF", "&SLF-менеджер", QKeySequence(QStringLiteral("F5")), true},
      {"MI_STI", "&Редактор STI", QKeySequence(QStringLiteral("F6")), true},
      {"MI_EDT1", "Редактор &EDT", QKeySequence(QStringLiteral("F7")), true},
      {"MI_PresetAttach", "Установить интеграцию аттачей", {}, false},
      {"MI_TunTools", "Настройка", {}, true},
      {"MI_Transperent", "&Прозрачный фон картинок", {}, true},
      {"N3", "О программе", {}, true},
      {"N4", "&Мануал", QKeySequence(QStringLiteral("F1")), true},
      {"MI_UserGuide", "Руководство пользователя", {}, true},
      {"MI_ItemTable", "Таблица предметов", QKeySequence(QStringLiteral("Ctrl+T")), true},
  };
  for (const EntryCase& e : entries) {
    SCOPED_TRACE(e.name);
    auto* action = form_->findChild<QAction*>(QLatin1String(e.name));
    ASSERT_NE(action, nullptr);
    // Captions contain Cyrillic and need the UTF-8 conversion, whereas the object names are plain
    // ASCII. The & in a caption marks its mnemonic letter and is part of the compared text.
    EXPECT_EQ(action->text(), QString::fromUtf8(e.caption));
    EXPECT_EQ(action->shortcut(), e.shortcut);
    EXPECT_EQ(action->isEnabled(), e.enabled);
  }
  auto* transparent = form_->findChild<QAction*>(QStringLiteral("MI_Transperent"));
  EXPECT_TRUE(transparent->isCheckable());
  EXPECT_TRUE(transparent->isChecked());
  // These actions hold the tool and manual paths as their data; the configuration tests read the
  // values back from there.
  for (const char* name : {"RunSLF", "RunSTI", "RunEDT", "RunManual"}) {
    EXPECT_NE(form_->findChild<QAction*>(QLatin1String(name)), nullptr) << name;
  }

  QStringList menus;
  for (QAction* top : form_->menuBar()->actions()) menus.append(top->text());
  // "&Правка" (edit: undo, find, the list of changes, backups), "Вид" (the item table) and
  // "Язык / Language" stand beside the four.
  EXPECT_EQ(menus, QStringList({QStringLiteral("&Файл"), QStringLiteral("&Правка"),
                                QStringLiteral("Вид"), QStringLiteral("Инструментарий"), QStringLiteral("&Опции"),
                                QStringLiteral("Язык / Language"), QStringLiteral("Справка")}));
  // The tools menu: three tools, the patch entry between separators, the settings.
  QStringList tools;
  // Separators have no name worth comparing, so they are listed as a dash, which lets one string
  // list fix both the grouping and the order.
  for (QAction* a : form_->findChild<QMenu*>(QStringLiteral("MI_Tools"))->actions()) {
    tools.append(a->isSeparator() ? QStringLiteral("-") : a->objectName());
  }
  EXPECT_EQ(tools, QStringList({QStringLiteral("MI_SLF"), QStringLiteral("MI_STI"),
                                QStringLiteral("MI_EDT1"), QStringLiteral("-"),
                                QStringLiteral("MI_PresetAttach"), QStringLiteral("-"),
                                QStringLiteral("MI_TunTools")}));

  EXPECT_TRUE(Find<QToolButton>("OpenBn")->isEnabled());
  // The save button is off until there is something to save, while the menu entry N7 stays
  // enabled. Ctrl+S can therefore be pressed with nothing open, and a later test checks what
  // happens then.
  EXPECT_FALSE(Find<QToolButton>("SaveBn")->isEnabled());
  EXPECT_FALSE(Find<QToolButton>("OpenBn")->icon().isNull());
  EXPECT_FALSE(Find<QToolButton>("SaveBn")->icon().isNull());
}

// Screens narrower than 1024 pixels get everything at 75 % and an 8-point window font.
TEST_F(StartUpTest, NarrowScreenScalesTheWholeForm) {
  struct ScreenCase {
    int screen_width;
    QSize window;
    QRect annot;
    QRect common_prop;
    int annot_font_pixels;
    int column0, column1, row_height;
    int window_points;  // -1: the design's pixel font
  };
  // Scaled values are rounded to the nearest whole number with halves going up: the width 1019
  // gives 764.25 and becomes 764, the row height 18 gives 13.5 and becomes 14. The second row
  // shows that 1024 itself is already wide enough for the full design size.
  const ScreenCase cases[] = {
      {1000, {764, 557}, {12, 48, 253, 164}, {4, 304, 312, 203}, 10, 64, 185, 14, 8},
      {1024, {1019, 743}, {16, 64, 337, 218}, {5, 405, 416, 271}, 13, 85, 247, 18, -1},
  };
  for (const ScreenCase& c : cases) {
    SCOPED_TRACE(c.screen_width);
    // Has to precede StartWindow(), since the window is scaled and centred for the screen it finds
    // when it starts.
    platform_.screen = QRect(0, 0, c.screen_width, 768);
    StartWindow();
    EXPECT_EQ(form_->size(), c.window);
    EXPECT_EQ(Annot()->geometry(), c.annot);
    EXPECT_EQ(Find("CommonProp")->geometry(), c.common_prop);
    EXPECT_EQ(Annot()->font().pixelSize(), c.annot_font_pixels);
    EXPECT_EQ(Annot()->columnWidth(0), c.column0);
    EXPECT_EQ(Annot()->columnWidth(1), c.column1);
    EXPECT_EQ(Annot()->verticalHeader()->defaultSectionSize(), c.row_height);
    if (c.window_points > 0) {
      EXPECT_EQ(form_->font().pointSize(), c.window_points);
      // A control without a font of its own follows the window's.
      EXPECT_EQ(Find("ShortName")->font().pointSize(), c.window_points);
    } else {
      EXPECT_EQ(form_->font().pixelSize(), kWindowFontPixels);
    }
    // Centred on the screen.
    EXPECT_EQ(form_->x(), (c.screen_width - c.window.width()) / 2);
    form_->close();
    form_.reset();
  }
}

// Ctrl+S with nothing loaded takes the same error box as a failed save.
TEST_F(StartUpTest, SavingBeforeAnyOpenWritesNothingAndSaysSo) {
  StartWindow();
  SaveWithCtrlS();
  ASSERT_EQ(platform_.messages.size(), 1u);
  const ShownMessage& m = platform_.messages[0];
  EXPECT_EQ(m.caption, QStringLiteral("Ошибочка!!!"));
  // The text ends after the space because there is no path to append.
  EXPECT_EQ(m.text, QStringLiteral("Не могу открыть файл "));
  EXPECT_EQ(m.icon, MessageIcon::kNone);
  EXPECT_EQ(m.buttons, MessageButtons::kOk);
  EXPECT_EQ(form_->UnsavedEdits(), 0);
  EXPECT_FALSE(Find("SaveBn")->isEnabled());
}

// Cancelling must leave the title, the grid and its disabled state as they were after the start.
TEST_F(StartUpTest, CancelledOpenDialogChangesNothing) {
  StartWindow();
  // An empty name stands for a cancelled dialog. It has to be queued before the click, which runs
  // the dialog before it returns.
  platform_.QueueFile(QString());
  Find<QToolButton>("OpenBn")->click();
  // Proves the dialog was really shown; otherwise a button that did nothing would pass the
  // remaining checks too.
  EXPECT_EQ(platform_.dialogs_shown, 1);
  // The filter arrives in Qt's form, with masks separated by spaces inside brackets and the
  // entries joined by two semicolons.
  EXPECT_EQ(platform_.last_filter,
            QStringLiteral("Екзешник игры (kdl.exe kdlub.exe Wf*.exe);;"
                           "Все исполняемые файлы (*.exe)"));
  EXPECT_EQ(platform_.last_default_suffix, QStringLiteral("Kordale|kdl.exe"));
  EXPECT_TRUE(platform_.messages.empty());
  EXPECT_EQ(form_->windowTitle(), QStringLiteral("Tarvex  0.8"));
  EXPECT_EQ(Annot()->rowCount(), 0);
  EXPECT_FALSE(Annot()->isEnabled());
}

// No answer is queued, because without edits the close must go through unasked.
TEST_F(StartUpTest, ClosingRightAfterStartAsksNothing) {
  StartWindow();
  EXPECT_TRUE(form_->close());
  EXPECT_TRUE(platform_.messages.empty());
}

}  // namespace
}  // namespace tarvex
