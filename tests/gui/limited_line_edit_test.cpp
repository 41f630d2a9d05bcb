// SPDX-License-Identifier: GPL-3.0-or-later
// Every way text reaches a limited line edit, against one rule: the limit minus what stays
// after the selection is replaced, the first line of a paste only, nothing into a read-only
// box, while text set by the program stays whole.
#include "gui/widgets/limited_line_edit.h"

#include <gtest/gtest.h>

#include <ostream>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QMenu>
#include <QTest>

#include "gui/widgets/number_box.h"

namespace tarvex {
namespace {

// Drives a LimitedLineEdit through key presses, its context menu and input method events, and
// compares the text it ends up with to a table of expected results. An InputCase row gives the
// starting state, the route and the input; the parameterised test builds the box from it and Put
// delivers the input. The clipboard routes read the application clipboard, so the test fills it
// before calling Put, while the input method carries its text inside the event. Two plain tests
// cover typing into a full box and the refusal of drops.
enum class Route { kCtrlV, kShiftInsert, kContextMenu, kInputMethod };

// With limit 4, "1234" and two characters selected from index 1, "14" stays, so there is room for
// two and "xyz" gives "1xy4". The length is ignored when selection_start is -1.
struct InputCase {
  const char* name;
  Route route;
  int limit;  // 0: no limit
  const char* start;
  int selection_start;  // -1: no selection, the cursor at the end
  int selection_length;
  bool read_only;
  const char* input;  // the clipboard, or the input method's commit
  const char* shown;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// InputCase; failures then print the case name instead of raw bytes.
void PrintTo(const InputCase& c, std::ostream* os) { *os << c.name; }

// Relies on the menu being open and active once sendEvent returns. A failed ASSERT leaves just
// this helper, and the calling test goes on to compare the text.
void PasteFromContextMenu(LimitedLineEdit* box) {
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), box->mapToGlobal(QPoint(2, 2)));
  QApplication::sendEvent(box, &event);
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr);
  for (QAction* a : menu->actions()) {
    // Matched by its beginning because Qt may append the shortcut to the text. With no enabled
    // match nothing is pasted, which suits the read-only case.
    if (a->text().startsWith(QLineEdit::tr("&Paste"))) a->trigger();
  }
  menu->close();
}

void Put(LimitedLineEdit* box, Route route, const QString& input) {
  switch (route) {
    case Route::kCtrlV:
      QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
      break;
    case Route::kShiftInsert:
      QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
      break;
    case Route::kContextMenu:
      PasteFromContextMenu(box);
      break;
    case Route::kInputMethod: {
      QInputMethodEvent event;
      event.setCommitString(input);
      QApplication::sendEvent(box, &event);
      break;
    }
  }
}

class LimitedInputTest : public ::testing::TestWithParam<InputCase> {};

TEST_P(LimitedInputTest, InputIsCutToTheRoomLeft) {
  const InputCase& c = GetParam();
  LimitedLineEdit box(c.limit);
  // Not cut by the limit: "-25536" has six characters against a limit of 4, and the negative room
  // must then count as none.
  box.setText(QString::fromUtf8(c.start));
  box.setReadOnly(c.read_only);
  box.show();
  box.setFocus();
  if (c.selection_start >= 0) {
    box.setSelection(c.selection_start, c.selection_length);
  } else {
    box.end(false);
  }
  const QString input = QString::fromUtf8(c.input);
  // Left alone for the input method, whose text must arrive through the event.
  if (c.route != Route::kInputMethod) QApplication::clipboard()->setText(input);
  Put(&box, c.route, input);
  EXPECT_EQ(box.text(), QString::fromUtf8(c.shown));
}

// In FirstLineOfLoneCr the whole input would fit the limit of 9, so the cut to "ab" is due to the
// line end. The names become test names and must be unique.
INSTANTIATE_TEST_SUITE_P(
    Cases, LimitedInputTest,
    ::testing::Values(
        InputCase{"CtrlV", Route::kCtrlV, 4, "1", -1, 0, false, "987654", "1987"},
        InputCase{"ShiftInsert", Route::kShiftInsert, 4, "12", -1, 0, false, "5555", "1255"},
        InputCase{"ContextMenu", Route::kContextMenu, 5, "ab", -1, 0, false, "xyzw", "abxyz"},
        InputCase{"InputMethod", Route::kInputMethod, 4, "12", -1, 0, false, "345", "1234"},
        InputCase{"PasteOverSelection", Route::kCtrlV, 4, "1234", 1, 2, false, "xyz", "1xy4"},
        InputCase{"InputMethodOverSelection", Route::kInputMethod, 4, "1234", 0, 4, false, "99999",
                  "9999"},
        InputCase{"OverlongProgramText", Route::kCtrlV, 4, "-25536", -1, 0, false, "7", "-25536"},
        InputCase{"OverlongProgramTextInputMethod", Route::kInputMethod, 4, "-25536", -1, 0, false,
                  "7", "-25536"},
        InputCase{"FirstLineOfCrLf", Route::kShiftInsert, 0, "", -1, 0, false, "ab\r\ncd", "ab"},
        InputCase{"FirstLineOfLoneCr", Route::kCtrlV, 9, "", -1, 0, false, "ab\rcd", "ab"},
        InputCase{"FirstLineOfParagraph", Route::kContextMenu, 0, "", -1, 0, false, "ab\u2029cd",
                  "ab"},
        InputCase{"NoLimit", Route::kCtrlV, 0, "1", -1, 0, false, "234567890", "1234567890"},
        InputCase{"ReadOnlyCtrlV", Route::kCtrlV, 4, "12", -1, 0, true, "3", "12"},
        InputCase{"ReadOnlyShiftInsert", Route::kShiftInsert, 0, "12", -1, 0, true, "3", "12"},
        InputCase{"ReadOnlyContextMenu", Route::kContextMenu, 4, "12", -1, 0, true, "3", "12"},
        InputCase{"ReadOnlyInputMethod", Route::kInputMethod, 4, "12", -1, 0, true, "3", "12"}),
    [](const ::testing::TestParamInfo<InputCase>& i) { return std::string(i.param.name); });

TEST(LimitedLineEdit, FullBoxStillTakesEditingKeysAndShortcuts) {
  LimitedLineEdit box(4);
  box.setText(QStringLiteral("1234"));
  box.show();
  box.setFocus();
  box.end(false);
  QTest::keyClick(&box, Qt::Key_5);
  EXPECT_EQ(box.text(), QStringLiteral("1234"));
  QTest::keyClick(&box, Qt::Key_Home);
  QTest::keyClick(&box, Qt::Key_Delete);
  EXPECT_EQ(box.text(), QStringLiteral("234"));
  QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(&box, QStringLiteral("9"));
  EXPECT_EQ(box.text(), QStringLiteral("9")) << "Ctrl+A selected all, typing replaced it";
}

// Qt offers drags to widgets that accept drops, so checking the flag is enough and no drop is
// simulated.
TEST(LimitedLineEdit, DropsAreRefusedByBothKindsOfBox) {
  // A drop would put in text that no limit was applied to.
  LimitedLineEdit line(4);
  NumberBox number;
  EXPECT_FALSE(line.acceptDrops());
  EXPECT_FALSE(number.acceptDrops());
}

}  // namespace
}  // namespace tarvex
