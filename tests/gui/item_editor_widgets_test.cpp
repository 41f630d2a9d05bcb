// SPDX-License-Identifier: GPL-3.0-or-later
// The number box's typing limit and the up-down control, driven by keys and clicks.
#include <gtest/gtest.h>

#include <ostream>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "gui/widgets/number_box.h"
#include "gui/widgets/up_down.h"

namespace tarvex {
namespace {

// Drives a number box and its up-down control with simulated keys, clicks and pastes, then checks
// the shown text and the number of textChanged signals. NumberBoxTest gives each test a fresh,
// focused box with a typing limit of four; its spy listens from the start, so tests that count
// changes clear it after their own setup. StepCase rows feed one parameterized test that replays
// presses against a range, and the separate UpDown tests cover read-only, disabled and typed
// input, which the rows cannot express.
class NumberBoxTest : public ::testing::Test {
 protected:
  NumberBoxTest() : spy(&box, &QLineEdit::textChanged) {
    box.SetTypedMaxLength(4);
    box.show();
    box.setFocus();
  }
  // Moves the cursor to the end without selecting, so the keys append instead of replacing text.
  void TypeAtEnd(const QString& keys) {
    box.end(false);
    QTest::keyClicks(&box, keys);
  }
  // Must stay declared before spy: members are built in declaration order, and the spy connects to
  // the box in its constructor.
  NumberBox box;
  QSignalSpy spy;
};

TEST_F(NumberBoxTest, ProgramTextIsShownWholeButTypingStopsAtTheLimit) {
  box.setText(QStringLiteral("-25536"));
  EXPECT_EQ(box.text(), QStringLiteral("-25536"));

  box.setText(QString());
  // setText raises textChanged as well, so counting starts only after the program's own changes.
  spy.clear();
  TypeAtEnd(QStringLiteral("123456"));
  EXPECT_EQ(box.text(), QStringLiteral("1234"));
  EXPECT_EQ(spy.count(), 4) << "a refused key raises no change";
}

TEST_F(NumberBoxTest, OverlongTextCanShrinkButNotGrow) {
  box.setText(QStringLiteral("-25536"));
  spy.clear();
  TypeAtEnd(QStringLiteral("7"));
  EXPECT_EQ(box.text(), QStringLiteral("-25536"));
  // Two deletions bring six characters down to four, which is exactly the limit, so the next 7 is
  // still refused. They are also the two changes counted below.
  QTest::keyClick(&box, Qt::Key_Backspace);
  QTest::keyClick(&box, Qt::Key_Backspace);
  EXPECT_EQ(box.text(), QStringLiteral("-255"));
  TypeAtEnd(QStringLiteral("7"));
  EXPECT_EQ(box.text(), QStringLiteral("-255"));
  EXPECT_EQ(spy.count(), 2);

  // Typing over a selection counts what stays, not what is replaced.
  box.setSelection(1, 2);
  // The selection covers "25" of "-255". Only "-" and "5" stay, so the 9 fits although the box was
  // full.
  QTest::keyClicks(&box, QStringLiteral("9"));
  EXPECT_EQ(box.text(), QStringLiteral("-95"));
  box.selectAll();
  QTest::keyClicks(&box, QStringLiteral("8"));
  EXPECT_EQ(box.text(), QStringLiteral("8"));
}

TEST_F(NumberBoxTest, PasteIsCutToTheRoomLeft) {
  QApplication::clipboard()->setText(QStringLiteral("987654"));
  box.setText(QStringLiteral("1"));
  box.end(false);
  spy.clear();
  // One character is present, so three of the six on the clipboard fit. They arrive as a single
  // change, not one per character.
  QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(box.text(), QStringLiteral("1987"));
  EXPECT_EQ(spy.count(), 1);

  QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(box.text(), QStringLiteral("1987")) << "no room, nothing pasted";
  EXPECT_EQ(spy.count(), 1);
}

TEST_F(NumberBoxTest, ContextMenuPasteIsCutToTheRoomLeft) {
  QApplication::clipboard()->setText(QStringLiteral("55555"));
  box.setText(QStringLiteral("12"));
  box.end(false);
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), box.mapToGlobal(QPoint(2, 2)));
  // sendEvent returns only when the box has handled the event, so the menu has to open without
  // blocking for the popup to be found below.
  QApplication::sendEvent(&box, &event);
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr);
  QAction* paste = nullptr;
  // Compared by prefix, since QLineEdit may append the shortcut to the entry's text.
  for (QAction* a : menu->actions())
    if (a->text().startsWith(QLineEdit::tr("&Paste"))) paste = a;
  ASSERT_NE(paste, nullptr);
  paste->trigger();
  menu->close();
  EXPECT_EQ(box.text(), QStringLiteral("1255"));
}

TEST_F(NumberBoxTest, NoLimitTakesAnyLength) {
  // Replaces the fixture's limit of 4; zero means unlimited, not that nothing may be typed.
  box.SetTypedMaxLength(0);
  TypeAtEnd(QStringLiteral("1234567890"));
  EXPECT_EQ(box.text(), QStringLiteral("1234567890"));
}

// One row of the stepping test. `changes` counts textChanged signals, so a press that leaves the
// text as it was adds nothing.
struct StepCase {
  const char* name;
  int minimum, maximum, step;
  const char* start;
  const char* presses;  // u = up arrow, d = down arrow, U / D = the Up / Down key in the box
  const char* shown;
  int changes;
};

// GoogleTest finds this by argument lookup and prints the row's name in failures instead of its
// raw bytes.
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

class UpDownTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(UpDownTest, StepsTheBoxNumberWithinTheRange) {
  const StepCase& c = GetParam();
  NumberBox box;
  box.setText(QString::fromLatin1(c.start));
  UpDown spin(&box, c.minimum, c.maximum, c.step);
  box.show();
  spin.show();
  // Created after the start text and the control, so only the presses are counted.
  QSignalSpy spy(&box, &QLineEdit::textChanged);
  for (const char* p = c.presses; *p != '\0'; ++p) {
    switch (*p) {
      case 'u':
        QTest::mouseClick(spin.UpButton(), Qt::LeftButton);
        break;
      case 'd':
        QTest::mouseClick(spin.DownButton(), Qt::LeftButton);
        break;
      case 'U':
        QTest::keyClick(&box, Qt::Key_Up);
        break;
      case 'D':
        QTest::keyClick(&box, Qt::Key_Down);
        break;
    }
  }
  EXPECT_EQ(box.text(), QString::fromLatin1(c.shown));
  EXPECT_EQ(spy.count(), c.changes);
}

// A step is clamped to the range: 5995 + 10 gives 6000, and 300 is pulled to 250. Text that is no
// number steps from the start position, here the minimum: empty goes from 1 to 2, while "x"
// stepped down stays at 0 but still counts one change, because the text becomes "0".
INSTANTIATE_TEST_SUITE_P(
    Cases, UpDownTest,
    ::testing::Values(StepCase{"Up", 0, 100, 1, "5", "uu", "7", 2},
                      StepCase{"Increment", 0, 6000, 10, "5995", "u", "6000", 1},
                      StepCase{"StopsAtMaximum", 0, 6000, 10, "6000", "uu", "6000", 0},
                      StepCase{"DownToNegativeMinimum", -10, 999, 1, "-9", "ddd", "-10", 1},
                      StepCase{"OutsideRangeIsPulledIn", 0, 250, 1, "300", "u", "250", 1},
                      StepCase{"Keys", 0, 100, 1, "5", "UUD", "6", 3},
                      StepCase{"LeadingZeros", 0, 100, 1, "007", "u", "8", 1},
                      StepCase{"EmptyUsesStartPosition", 1, 10, 1, "", "u", "2", 1},
                      StepCase{"TextNotANumberUsesStartPosition", 0, 100, 1, "x", "d", "0", 1}),
    [](const ::testing::TestParamInfo<StepCase>& i) { return std::string(i.param.name); });

TEST(UpDown, NotANumberStepsFromTheLastPosition) {
  NumberBox box;
  box.setText(QStringLiteral("40"));
  UpDown spin(&box, 0, 100, 1);
  box.show();
  QTest::mouseClick(spin.UpButton(), Qt::LeftButton);
  box.setText(QStringLiteral("4x"));
  // The first click left the position at 41. "4x" cannot be read, so this step starts from 41 and
  // gives 42.
  QTest::mouseClick(spin.UpButton(), Qt::LeftButton);
  EXPECT_EQ(box.text(), QStringLiteral("42"));
}

TEST(UpDown, ReadOnlyBoxChangesThroughArrowsAndKeysOnly) {
  NumberBox box;
  box.setText(QStringLiteral("0"));
  box.setReadOnly(true);
  UpDown spin(&box, -99, 99, 1);
  box.show();
  box.setFocus();
  QTest::keyClicks(&box, QStringLiteral("12"));
  EXPECT_EQ(box.text(), QStringLiteral("0"));
  // The key and the arrow each take one off, 0 to -1 to -2, although typing was refused just
  // before.
  QTest::keyClick(&box, Qt::Key_Down);
  QTest::mouseClick(spin.DownButton(), Qt::LeftButton);
  EXPECT_EQ(box.text(), QStringLiteral("-2"));
}

TEST(UpDown, TypedNumbersAreNotLimitedByTheRange) {
  NumberBox box;
  UpDown spin(&box, 0, 8, 1);
  box.show();
  box.setFocus();
  // The range bounds steps only: 20 stays in the box although the maximum is 8.
  QTest::keyClicks(&box, QStringLiteral("20"));
  EXPECT_EQ(box.text(), QStringLiteral("20"));
}

TEST(UpDown, DisabledControlDoesNotStep) {
  NumberBox box;
  box.setText(QStringLiteral("3"));
  UpDown spin(&box, 0, 8, 1);
  box.show();
  spin.show();
  // The box itself stays enabled, so the ignored Up key shows that the control's own state is what
  // blocks stepping.
  spin.setEnabled(false);
  QTest::keyClick(&box, Qt::Key_Up);
  QTest::mouseClick(spin.UpButton(), Qt::LeftButton);
  EXPECT_EQ(box.text(), QStringLiteral("3"));
}

}  // namespace
}  // namespace tarvex
