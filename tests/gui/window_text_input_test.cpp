// SPDX-License-Identifier: GPL-3.0-or-later
// The pieces under the name boxes: Windows-1251 texts, typed-length limits, and the
// conversions of the desktop's dialog filters and scaling arithmetic.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <vector>

#include "gui/frame/form_scaling.h"
#include "gui/frame/platform.h"
#include "gui/widgets/cp1251_text.h"
#include "gui/widgets/limited_line_edit.h"
#include "gui/widgets/limited_memo.h"
#include "gui/widgets/limited_text.h"

namespace tarvex {
namespace {

// Checks the text helpers and the two length-limited boxes on their own, without the main window.
// Conversion, filter, scaling and length functions are tested by comparing plain values, while the
// boxes are shown through ShownBox and receive simulated keys. Typing and pasting must respect the
// limit, but text set by the program must not be cut. The clipboard is shared by the whole
// application, so each paste sets its content just before the key press.
TEST(Cp1251Text, EveryByteSurvivesTheRoundTrip) {
  std::string all;
  for (int b = 1; b < 256; ++b) all.push_back(static_cast<char>(b));
  const QString text = Cp1251ToQString(all);
  ASSERT_EQ(text.size(), 255);
  bool lossy = true;
  EXPECT_EQ(QStringToCp1251(text, &lossy), all);
  EXPECT_FALSE(lossy);
}

TEST(Cp1251Text, CharactersMapToTheirBytes) {
  struct Case {
    char16_t unicode;
    std::uint8_t byte;
  };
  // Latin A and Cyrillic А look alike but must give 0x41 and 0xC0. Byte 0x98 has no character in
  // Windows-1251 and is paired with U+0098, so that it too can be converted both ways.
  const Case cases[] = {
      {u'A', 0x41},     {u'А', 0xC0},     {u'я', 0xFF},     {u'Ё', 0xA8}, {u'ё', 0xB8},
      {u'№', 0xB9},     {u'€', 0x88},     {u'Ђ', 0x80},     {u'—', 0x97}, {u'\u00A0', 0xA0},
      {u'Ґ', 0xA5},     {u'ї', 0xBF},     {u'\u0098', 0x98},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.byte));
    EXPECT_EQ(QStringToCp1251(QString(QChar(c.unicode))),
              std::string(1, static_cast<char>(c.byte)));
    EXPECT_EQ(Cp1251ToQString(std::string(1, static_cast<char>(c.byte))), QString(QChar(c.unicode)));
  }
}

TEST(Cp1251Text, UnrepresentableCharactersBecomeOneQuestionMarkEach) {
  bool lossy = false;
  // A Latin letter with accent, a CJK character and an emoji (a surrogate pair).
  EXPECT_EQ(QStringToCp1251(QStringLiteral("aé中😀b"), &lossy), "a???b");
  EXPECT_TRUE(lossy);
}

// The paired form alternates caption and masks, separated by bars. Semicolons between masks become
// spaces, pairs are joined by two semicolons, and an empty text stays empty.
TEST(DialogFilter, PairsBecomeQtFilters) {
  struct Case {
    const char* paired;
    const char* qt;
  };
  const Case cases[] = {
      {"Екзешник игры|kdl.exe;kdlub.exe;Wf*.exe|Все исполняемые файлы|*.exe",
       "Екзешник игры (kdl.exe kdlub.exe Wf*.exe);;Все исполняемые файлы (*.exe)"},
      {"Исполняемые файлы|*.exe", "Исполняемые файлы (*.exe)"},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(QtNameFilter(QString::fromUtf8(c.paired)), QString::fromUtf8(c.qt));
  }
}

TEST(Scaling, MulDivRoundsHalvesAwayFromZero) {
  struct Case {
    int value, num, den, result;
  };
  // 18 * 75 / 100 is 13.5 and gives 14, while -6 * 75 / 100 is -4.5 and gives -5, not -4. A zero
  // divisor returns -1 instead of dividing.
  const Case cases[] = {
      {13, 75, 100, 10}, {18, 75, 100, 14}, {2, 3, 4, 2},   {6, 75, 100, 5},
      {-6, 75, 100, -5}, {1019, 75, 100, 764}, {0, 75, 100, 0}, {5, 1, 0, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MulDiv(c.value, c.num, c.den), c.result) << c.value << "*" << c.num << "/" << c.den;
  }
}

// The box must be shown and focused for key events to act as typing.
template <typename W>
std::unique_ptr<W> ShownBox(int limit) {
  // The box has no parent, so the returned pointer is its only owner and the caller must keep it
  // while sending keys.
  auto box = std::make_unique<W>(limit);
  box->show();
  box->setFocus();
  return box;
}

TEST(LimitedLineEdit, TypingStopsAtTheLimitButProgramTextIsShownWhole) {
  auto box = ShownBox<LimitedLineEdit>(5);
  int changes = 0;
  QObject::connect(box.get(), &QLineEdit::textChanged, [&] { ++changes; });
  QTest::keyClicks(box.get(), QStringLiteral("abcdefg"));
  EXPECT_EQ(box->text(), QStringLiteral("abcde"));
  EXPECT_EQ(changes, 5);  // refused keys raise no change

  // Ten characters in a box limited to 5: the limit applies to typing, so a stored name that is
  // too long is still shown in full.
  box->setText(QStringLiteral("0123456789"));
  EXPECT_EQ(box->text(), QStringLiteral("0123456789"));
  box->end(false);
  QTest::keyClick(box.get(), Qt::Key_X);
  EXPECT_EQ(box->text(), QStringLiteral("0123456789"));
  // Deleting has to work above the limit, or an overlong text could never be shortened by hand.
  QTest::keyClick(box.get(), Qt::Key_Backspace);
  EXPECT_EQ(box->text(), QStringLiteral("012345678"));
  // Typing over a selection replaces it within the limit.
  box->setText(QStringLiteral("abcde"));
  box->selectAll();
  QTest::keyClick(box.get(), Qt::Key_Z);
  EXPECT_EQ(box->text(), QStringLiteral("z"));
}

// With a limit of 6 and "ab" already there, four of the nine pasted characters fit. The second
// paste has enough room for "xy" and is cut by its line break instead.
TEST(LimitedLineEdit, PasteIsCutToTheRoomLeftAndToItsFirstLine) {
  auto box = ShownBox<LimitedLineEdit>(6);
  box->setText(QStringLiteral("ab"));
  box->end(false);
  QApplication::clipboard()->setText(QStringLiteral("123456789"));
  QTest::keyClick(box.get(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(box->text(), QStringLiteral("ab1234"));

  box->setText(QString());
  QApplication::clipboard()->setText(QStringLiteral("xy\r\nzz"));
  QTest::keyClick(box.get(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(box->text(), QStringLiteral("xy"));
}

TEST(LimitedMemo, LineBreaksCountTwoAndTextComesBackWithCrLf) {
  auto memo = ShownBox<LimitedMemo>(6);
  QTest::keyClicks(memo.get(), QStringLiteral("ab"));
  QTest::keyClick(memo.get(), Qt::Key_Return);
  // "ab" takes 2, the line break 2 and "cd" 2, which fills the limit of 6; "e" and "f" are
  // refused.
  QTest::keyClicks(memo.get(), QStringLiteral("cdef"));
  EXPECT_EQ(memo->WindowsText(), QStringLiteral("ab\r\ncd"));
  QTest::keyClick(memo.get(), Qt::Key_Return);  // no room for two more characters
  EXPECT_EQ(memo->WindowsText(), QStringLiteral("ab\r\ncd"));

  // A longer text put in by the program stays whole, no-break spaces included.
  const QString long_text = QStringLiteral("one\u00A0two\nthree four");
  memo->setPlainText(long_text);
  // Qt's toPlainText() turns no-break spaces into ordinary ones, so this expectation fails if
  // WindowsText() merely passes that result on.
  EXPECT_EQ(memo->WindowsText(), QStringLiteral("one\u00A0two\r\nthree four"));

  memo->clear();
  QApplication::clipboard()->setText(QStringLiteral("12\r\n34567"));
  QTest::keyClick(memo.get(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(memo->WindowsText(), QStringLiteral("12\r\n34"));
}

// Where each line of the memo's first paragraph starts.
std::vector<int> LineStarts(const LimitedMemo& memo) {
  // Line starts count from the beginning of their paragraph. The first paragraph begins at 0, so
  // the numbers can index the whole text directly.
  const QTextLayout* layout = memo.document()->firstBlock().layout();
  std::vector<int> starts;
  for (int i = 0; i < layout->lineCount(); ++i) starts.push_back(layout->lineAt(i).textStart());
  return starts;
}

TEST(LimitedMemo, ShownTextsStayWholeAndWrapAtWordsUnlessAWordOutrunsEveryLine) {
  auto memo = ShownBox<LimitedMemo>(256);
  memo->resize(200, 80);
  QString words;
  // Gives 10 words of 6 characters and 50 of 7, spaces included: 410 in all, well above the limit
  // of 256, so ShowText must not cut.
  for (int i = 0; i < 60; ++i) words += QStringLiteral("word%1 ").arg(i);
  const QString overlong = words + QString(5000, QLatin1Char('B')) + QStringLiteral("\ntail");
  // A text of ordinary words, one with a word longer than any line, then ordinary words again:
  // the mode the long word needs must not stay behind.
  for (const QString& text : {words, overlong, words}) {
    memo->ShowText(text);
    // Works on a copy, because replace() changes the string in place and text is const here.
    EXPECT_EQ(memo->WindowsText(), QString(text).replace(QLatin1Char('\n'), QStringLiteral("\r\n")));
    const std::vector<int> starts = LineStarts(*memo);
    ASSERT_GT(starts.size(), 10u) << "the text is wrapped to the memo's width";
    // Only the ordinary text is checked for word wrapping; the run of 5000 letters has to be
    // broken inside the word.
    if (text == words) {
      for (int start : starts) {
        EXPECT_TRUE(start == 0 || text[start - 1] == QLatin1Char(' ')) << "a line starts inside a word at " << start;
      }
    }
  }
}

TEST(LimitedText, WindowsLengthAndCutCountLineBreaksAsTwo) {
  EXPECT_EQ(WindowsLength(QStringLiteral("a\nb")), 4);
  EXPECT_EQ(WindowsLength(QStringLiteral("a\r\nb")), 4);
  // Three letters and two breaks of 2 each give 7: a paragraph separator and a lone \r count like
  // a full line break.
  EXPECT_EQ(WindowsLength(QStringLiteral("a\u2029b\rc")), 7);
  // After "ab" one place is left, but a break needs two, so it is dropped whole and never halved.
  // With 5 the break and one letter fit, and the break comes back as a single \n.
  EXPECT_EQ(CutToWindowsLength(QStringLiteral("ab\r\ncd"), 3), QStringLiteral("ab"));
  EXPECT_EQ(CutToWindowsLength(QStringLiteral("ab\r\ncd"), 5), QStringLiteral("ab\nc"));
}

}  // namespace
}  // namespace tarvex
