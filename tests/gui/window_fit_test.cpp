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

}  // namespace
}  // namespace tarvex
