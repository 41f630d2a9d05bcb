// SPDX-License-Identifier: GPL-3.0-or-later
// The window's status line, beside the specified components: what a save wrote, and what a
// number typed into an item page that its field cannot hold became. The line takes no room
// from the components.
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>

#include "core/exe/records.h"
#include "item_editor_actions.h"
#include "window_fixture.h"

namespace tarvex {
namespace {

using testing::TypeOver;
using StatusLineTest = WindowTest;

TEST_F(StatusLineTest, ASaveNamesTheFilesItWrote) {
  const SyntheticGame game = StartWithGame();
  ClickAnnotRow(6);
  TypeOver(Find<NumberBox>("Weight"), QStringLiteral("12"));
  SaveWithCtrlS();
  EXPECT_TRUE(platform_.messages.empty());
  EXPECT_EQ(StatusText(), QStringLiteral("Сохранено: %1, %2, %3")
                              .arg(QStringFromPath(game.exe_path.filename()),
                                   QStringFromPath(game.item_desc_path.filename()),
                                   QStringFromPath(game.shop_desc_path.filename())));
  // What was done to one game is not said of the next.
  OpenWithCtrlO(game.exe_path);
  EXPECT_EQ(StatusText(), QString());
}

// The specified rule stands (the low bits are stored); the line says so at once, and the next
// number that fits takes the line away.
TEST_F(StatusLineTest, ANumberTheFieldCannotHoldIsStoredAsItsLowBitsAndSaid) {
  StartWithGame();
  ClickAnnotRow(6);  // item 5
  const struct {
    const char* box;
    int offset;
    FieldType type;
    const char* typed;
    std::int64_t stored;
    const char* said;
  } cases[] = {
      {"Weight", 9, FieldType::kU8, "300", 44, "Вес: 300 не помещается в поле, записано 44"},
      {"Price", 12, FieldType::kU16, "70000", 4464, "Цена: 70000 не помещается в поле, записано 4464"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.box);
    TypeOver(Find<NumberBox>(c.box), QString::fromLatin1(c.typed));
    EXPECT_EQ(Doc().ReadField(kAllItemsTable, 5, c.offset, c.type), c.stored);
    EXPECT_EQ(StatusText(), QString::fromUtf8(c.said));
    TypeOver(Find<NumberBox>(c.box), QStringLiteral("7"));
    EXPECT_EQ(StatusText(), QString());
  }
  EXPECT_TRUE(platform_.standard_errors.isEmpty());
}

// At the design size, and at three quarters of it on a small screen, the line sits below the
// components' area, which shows every component where it was without scrolling.
TEST_F(StatusLineTest, TheLineTakesNoRoomFromTheComponents) {
  for (const int screen_width : {1000, 1280}) {
    SCOPED_TRACE(screen_width);
    platform_.screen = QRect(0, 0, screen_width, 1024);
    StartWindow();
    form_->statusBar()->showMessage(QStringLiteral("Сохранено: kdl.exe"));
    QApplication::processEvents();
    auto* scroll = form_->findChild<QScrollArea*>(QStringLiteral("qt_form_scroll"));
    EXPECT_FALSE(scroll->verticalScrollBar()->isVisible());
    EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());
    EXPECT_GE(form_->statusBar()->geometry().top(), scroll->geometry().bottom());
    if (screen_width >= 1024) {
      EXPECT_EQ(Find("Annot")->geometry(), QRect(16, 64, 337, 218));
      EXPECT_EQ(Find("PageControl1")->geometry(), QRect(425, 375, 578, 306));
    }
    form_->close();
    form_.reset();
  }
}

// The window at its design size after a save, as the status line shows it.
TEST_F(StatusLineTest, Screenshot) {
  const QString dir = qEnvironmentVariable("TARVEX_SCREENSHOT_DIR");
  if (dir.isEmpty()) GTEST_SKIP() << "set TARVEX_SCREENSHOT_DIR to save the window after a save";
  StartWithGame();
  ClickAnnotRow(6);
  TypeOver(Find<NumberBox>("Weight"), QStringLiteral("12"));
  SaveWithCtrlS();
  QTest::qWait(200);
  EXPECT_TRUE(form_->grab().save(dir + QStringLiteral("/status_after_save.png")));
}

}  // namespace
}  // namespace tarvex
