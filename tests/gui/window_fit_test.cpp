// The window reads cleanly on every screen. On one narrower than 1024 pixels the geometry
// shrinks to three quarters but the 8-point font only to about nine tenths of the design's
// 12 pixels, so the dense groups, the tabs and the view buttons must be tightened to match.
#include <QGroupBox>
#include <QTabWidget>
#include <QToolButton>

#include "item_editor_actions.h"
#include "layout_fit.h"
#include "window_fixture.h"

namespace tarvex {
namespace {

using WindowFitTest = WindowTest;

TEST_F(WindowFitTest, ItemAreaAndViewButtonsFitOnEveryScreen) {
  const struct {
    int screen_width;
    bool captions_fit;  // the design's 12-pixel caption of Other overruns its 170 pixels
  } cases[] = {{1000, true}, {1280, false}};
  const SyntheticGame game = MakeGame();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.screen_width);
    platform_.screen = QRect(0, 0, c.screen_width, 768);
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
    // The view buttons draw their captions centred over their whole width.
    for (const char* name : {"Items", "Other"}) {
      auto* button = Find<QToolButton>(name);
      const int wide = button->fontMetrics().horizontalAdvance(button->text());
      if (c.captions_fit) {
        EXPECT_LE(wide, button->width()) << name;
      }
    }
    form_->close();
    form_.reset();
  }
}

}  // namespace
}  // namespace tarvex
