// SPDX-License-Identifier: GPL-3.0-or-later
// The window reads cleanly on every screen, and a larger window gives its room to the lists. On one narrower than 1024 pixels the geometry
// shrinks to three quarters but the 8-point font only to about nine tenths of the design's
// 12 pixels, so the dense groups, the tabs and the view buttons must be tightened to match.
#include <QGroupBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolButton>
#include <map>

#include "item_editor_actions.h"
#include "layout_fit.h"
#include "window_fixture.h"

namespace tarvex {
namespace {

using WindowFitTest = WindowTest;

TEST_F(WindowFitTest, ItemAreaAndViewButtonsFitOnEveryScreen) {
  SKIP_LAYOUT_WITHOUT_FONTS();
  const SyntheticGame game = MakeGame();
  for (const int screen_width : {1000, 1280}) {
    SCOPED_TRACE(screen_width);
    platform_.screen = QRect(0, 0, screen_width, 768);
    StartWindow();
    OpenWithCtrlO(game.exe_path);
    auto* pages = Find<QTabWidget>("PageControl1");
    testing::ExpectAllTabsInSight(pages);
    for (const char* name : testing::kLaidOutGroups) {
      auto* group = Find<QGroupBox>(name);
      testing::ClickTabOf(pages, group);
      EXPECT_TRUE(group->isVisible()) << name;
      testing::ExpectControlsFit(group);
    }
    // The view buttons draw their captions centred over their whole width, a frame pixel or
    // two clear each side: "Аттачи, комбинации и патроны" whole at the design size too.
    for (const char* name : {"Items", "Other"}) {
      auto* button = Find<QToolButton>(name);
      const int wide = button->fontMetrics().horizontalAdvance(button->text());
      EXPECT_LE(wide, button->width() - 4) << name;
    }
    form_->close();
    form_.reset();
  }
}

// A larger window gives its room to the item list and the second view; what lies right of
// them or below them moves along, and the window's design size gives the design bounds back.
TEST_F(WindowFitTest, ALargerWindowGrowsTheListsAndMovesTheRestAlong) {
  StartWithGame();
  const char* const names[] = {"Annot",    "AttachesAndOther", "ShortName", "LongName",
                               "DescWin",  "BigItem",          "CommonProp", "PageControl1",
                               "Items",    "Other"};
  std::map<std::string, QRect> design;
  for (const char* name : names) design[name] = Find(name)->geometry();

  form_->resize(kDesignWindowSize + QSize(240, 160));
  QApplication::processEvents();
  const int dx = 240, dy = 160;
  EXPECT_EQ(Annot()->geometry(), design["Annot"].adjusted(0, 0, dx, dy));
  EXPECT_EQ(Find("AttachesAndOther")->geometry(), Annot()->geometry());
  const struct {
    const char* name;
    int right, down;  // how far it moves, in dx and dy
  } moves[] = {{"ShortName", 0, 1}, {"LongName", 0, 1},    {"DescWin", 1, 0}, {"BigItem", 1, 0},
               {"CommonProp", 0, 1}, {"PageControl1", 1, 1}, {"Items", 0, 0},  {"Other", 0, 0}};
  for (const auto& m : moves) {
    EXPECT_EQ(Find(m.name)->geometry(), design[m.name].translated(m.right * dx, m.down * dy))
        << m.name;
  }
  auto* scroll = form_->findChild<QScrollArea*>(QStringLiteral("qt_form_scroll"));
  EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());
  EXPECT_FALSE(scroll->verticalScrollBar()->isVisible());
  EXPECT_EQ(Annot()->columnWidth(1), 247 + dx) << "the names take the width";

  form_->resize(kDesignWindowSize);
  QApplication::processEvents();
  for (const char* name : names) EXPECT_EQ(Find(name)->geometry(), design[name]) << name;
  EXPECT_EQ(Annot()->columnWidth(1), 247);
}

// The one-line boxes draw the item's values: where the design's font is missing (Wine without
// Windows' fonts) a face in which such boxes draw nothing must not stand in for it.
TEST_F(WindowFitTest, OneLineBoxesDrawTheirValues) {
  StartWithGame();
  ClickAnnotRow(1);
  for (const char* name : {"ShortName", "LongName", "MirandoName", "Weight", "Price"}) {
    auto* box = Find(name);
    // Inside the frame only: what is dark there is the text.
    const QImage drawn = box->grab(box->rect().adjusted(3, 3, -3, -3)).toImage();
    int dark = 0;
    for (int y = 0; y < drawn.height(); ++y) {
      for (int x = 0; x < drawn.width(); ++x) dark += qGray(drawn.pixel(x, y)) < 96 ? 1 : 0;
    }
    EXPECT_GT(dark, 10) << name << " draws no text";
  }
}

}  // namespace
}  // namespace tarvex
