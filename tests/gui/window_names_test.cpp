// SPDX-License-Identifier: GPL-3.0-or-later
// Names, descriptions and sound paths typed into the five text controls, asserted on the
// bytes of the buffers they write.
#include <QLabel>

#include "gui/widgets/cp1251_text.h"
#include "gui/widgets/limited_text.h"
#include "window_fixture.h"

namespace tarvex {
namespace {

enum class Rule { kShortName, kText, kShopName };

// The description files' encoding of typed text, unit by unit: line breaks end the text
// (except in shop names), a blank stays 32, other characters are stored one higher;
// control characters stay as they are in short names.
Bytes Encoded(const QString& text, Rule rule) {
  Bytes out;
  for (char ch : QStringToCp1251(text)) {
    const auto c = static_cast<std::uint8_t>(ch);
    int unit = c + 1;
    if ((c == 10 || c == 13) && rule != Rule::kShopName) unit = 0;
    else if (c == 32 || c == 0) unit = c;
    else if (c < 32 && rule == Rule::kShortName) unit = c;
    out.push_back(static_cast<std::uint8_t>(unit & 0xFF));
    out.push_back(static_cast<std::uint8_t>(unit >> 8));
  }
  return out;
}

Bytes Slice(const Bytes& b, std::size_t offset, std::size_t size) {
  return Bytes(b.begin() + static_cast<std::ptrdiff_t>(offset),
               b.begin() + static_cast<std::ptrdiff_t>(offset + size));
}

using NamesTest = WindowTest;

TEST_F(NamesTest, TypedTextsAreStoredInTheirFieldsAndCounted) {
  struct Case {
    const char* box;
    int row;
    QString typed;  // '\n' presses Enter
    bool shop;      // ShopDescBuffer, else ItemDescBuffer
    std::size_t field;
    std::size_t zero_end;  // the field is zeroed up to here after the text
    Rule rule;
  };
  const Case cases[] = {
      {"ShortName", 6, QStringLiteral("AK-47"), false, 0, 150, Rule::kShortName},
      {"LongName", 6, QStringLiteral("Нож Боуи, ё №1"), false, 160, 150, Rule::kText},
      {"DescWin", 10, QStringLiteral("Line one\ntwo"), false, 320, 470, Rule::kText},
      {"MirandoName", 10, QStringLiteral("Shop: Ствол"), true, 0, 150, Rule::kShopName},
      {"MirandoDescWin", 12, QStringLiteral("Описание\nв две строки"), true, 160, 470,
       Rule::kText},
      // A character Windows-1251 has no byte for is stored as '?'.
      {"LongName", 14, QStringLiteral("café"), false, 160, 150, Rule::kText},
  };
  StartWithGame();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box);
    ClickAnnotRow(c.row);
    const int item = c.row - 1;
    const Bytes& buffer = c.shop ? Doc().ShopDescBuffer : Doc().ItemDescBuffer;
    const std::size_t field = static_cast<std::size_t>(item) * 800 + c.field;
    const Bytes before = buffer;
    const int edits_before = form_->UnsavedEdits();
    QWidget* box = Find(c.box);
    const bool had_text = qobject_cast<QLineEdit*>(box) != nullptr
                              ? !qobject_cast<QLineEdit*>(box)->text().isEmpty()
                              : !qobject_cast<QPlainTextEdit*>(box)->toPlainText().isEmpty();
    ClearWithKeys(c.box);
    TypeInto(c.box, c.typed);

    EXPECT_EQ(form_->UnsavedEdits(), edits_before + (had_text ? 1 : 0) + c.typed.size());
    EXPECT_TRUE(Find("SaveBn")->isEnabled());
    Bytes expected = Encoded(QString(c.typed).replace(QLatin1Char('\n'), QStringLiteral("\r\n")),
                             c.rule);
    expected.resize(std::max(expected.size(), c.zero_end), 0);
    EXPECT_EQ(Slice(buffer, field, c.zero_end), expected);
    // Nothing else in the buffer changed: the rest of the field is kept.
    Bytes outside = buffer;
    std::copy(before.begin() + static_cast<std::ptrdiff_t>(field),
              before.begin() + static_cast<std::ptrdiff_t>(field + c.zero_end),
              outside.begin() + static_cast<std::ptrdiff_t>(field));
    EXPECT_TRUE(outside == before);
  }
  EXPECT_EQ(AnnotText(6, 1), QStringLiteral("AK-47"));
}

TEST_F(NamesTest, TypingStopsAtTheControlsLimits) {
  StartWithGame();
  ClickAnnotRow(20);
  ClearWithKeys("ShortName");
  const int edits = form_->UnsavedEdits();
  TypeInto("ShortName", QString(75, QLatin1Char('w')));
  EXPECT_EQ(Find<QLineEdit>("ShortName")->text().size(), 70);
  EXPECT_EQ(form_->UnsavedEdits(), edits + 70);
  EXPECT_EQ(AnnotText(20, 1).size(), 70);

  ClearWithKeys("DescWin");
  TypeInto("DescWin", QString(120, QLatin1Char('d')) + QLatin1Char('\n') +
                          QString(140, QLatin1Char('e')));
  EXPECT_EQ(WindowsLength(Find<QPlainTextEdit>("DescWin")->toPlainText()), 256);
}

// A name longer than the box's typing limit, as another tool may leave it, is shown whole,
// cannot grow, and is written back unchanged by a save.
TEST_F(NamesTest, ALongerNameFromTheFileIsShownWholeAndKept) {
  const SyntheticGame game = MakeGame();
  Bytes desc = FileBytes(game.item_desc_path);
  const QString long_name = QString(78, QLatin1Char('L'));
  const Bytes units = Encoded(long_name, Rule::kText);
  const std::size_t field = 7 * 800 + 160;
  std::copy(units.begin(), units.end(), desc.begin() + static_cast<std::ptrdiff_t>(field));
  desc[field + units.size()] = 0;
  desc[field + units.size() + 1] = 0;
  ASSERT_TRUE(WriteFileAtomically(game.item_desc_path, desc).ok());

  StartWindow();
  OpenWithCtrlO(game.exe_path);
  ClickAnnotRow(8);
  EXPECT_EQ(Find<QLineEdit>("LongName")->text(), long_name);
  TypeInto("LongName", QStringLiteral("x"));
  EXPECT_EQ(Find<QLineEdit>("LongName")->text(), long_name);
  EXPECT_EQ(form_->UnsavedEdits(), 0);
  TypeInto("ShortName", QStringLiteral("y"));  // one edit, so that saving writes
  SaveWithCtrlS();
  EXPECT_EQ(Slice(FileBytes(game.item_desc_path), field, 160), Slice(desc, field, 160));
}

TEST_F(NamesTest, SoundAndBurstSoundPathsAreWrittenIntoTheExecutable) {
  struct Case {
    int row;
    QString typed;
    std::size_t entry_size;
    std::size_t stored;  // bytes of the text kept; the rest of the entry is zero
  };
  const Case cases[] = {
      {352, QStringLiteral("SOUNDS\\a.wav"), 255, 12},
      {400, QStringLiteral("Звуки\\выстрел.wav"), 255, 17},
      {643, QStringLiteral("burst"), 30, 5},
      // The seventeenth burst sound is editable with the others' 30-byte rule; a longer
      // path keeps its first 30 bytes and no zero, while the list shows it whole.
      {659, QString(35, QLatin1Char('b')), 30, 30},
  };
  const SyntheticGame game = StartWithGame();
  const GameBuild& build = BuildTable[2];
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    ClickAnnotRow(c.row);
    EXPECT_TRUE(Find("SoundLabel")->isVisible());
    ClearWithKeys("LongName");
    const int edits = form_->UnsavedEdits();
    TypeInto("LongName", c.typed);
    EXPECT_EQ(form_->UnsavedEdits(), edits + c.typed.size());
    EXPECT_EQ(AnnotText(c.row, 1), c.typed);
    const std::size_t offset = c.row < 643 ? build.sound_names + 255 * (c.row - 352)
                                           : build.burst_sound_names + 30 * (c.row - 643);
    Bytes expected(c.entry_size, 0);
    const std::string bytes = QStringToCp1251(c.typed);
    std::copy_n(bytes.begin(), c.stored, expected.begin());
    EXPECT_EQ(Slice(Doc().ExeImage, offset, c.entry_size), expected);
  }
  // The edits reach the file with the next save.
  SaveWithCtrlS();
  EXPECT_TRUE(FileBytes(game.exe_path) == Doc().ExeImage);
}

TEST_F(NamesTest, ShowingRowsNeitherWritesNorCounts) {
  StartWithGame();
  const Bytes items = Doc().ItemDescBuffer;
  const Bytes shop = Doc().ShopDescBuffer;
  const Bytes exe = Doc().ExeImage;
  for (int row : {2, 6, 70, 71, 72, 130, 131, 161, 200, 201, 351, 352, 500, 642, 643, 659, 1}) {
    ClickAnnotRow(row);
  }
  StepAnnot(Qt::Key_Down);
  StepAnnot(Qt::Key_Down);
  EXPECT_EQ(form_->UnsavedEdits(), 0);
  EXPECT_FALSE(Find("SaveBn")->isEnabled());
  EXPECT_TRUE(Doc().ItemDescBuffer == items);
  EXPECT_TRUE(Doc().ShopDescBuffer == shop);
  EXPECT_TRUE(Doc().ExeImage == exe);
}

}  // namespace
}  // namespace tarvex
