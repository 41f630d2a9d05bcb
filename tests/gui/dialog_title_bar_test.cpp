// SPDX-License-Identifier: GPL-3.0-or-later
// The dialogs the menus open name their title-bar buttons: a close box, no minimise or
// maximise (a window manager offers every button to a window that names none).
#include <QDialog>

#include "modal_dialog.h"
#include "window_fixture.h"

namespace tarvex {
namespace {

using DialogTitleBarTest = WindowTest;

void ExpectDialogTitleBar(const QWidget& dialog) {
  const Qt::WindowFlags flags = dialog.windowFlags();
  const std::string name = dialog.objectName().toStdString();
  EXPECT_TRUE(flags & Qt::CustomizeWindowHint) << name << ": buttons not named";
  EXPECT_TRUE(flags & Qt::WindowTitleHint) << name;
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint) << name;
  EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)) << name;
}

TEST_F(DialogTitleBarTest, AboutToolsAndFindOfferNoMinimiseOrMaximise) {
  StartWindow();
  for (const char* entry : {"N3", "MI_TunTools"}) {
    DriveModal<QDialog>([&] { Find<QAction>(entry)->trigger(); },
                        [](QDialog& d) { ExpectDialogTitleBar(d); });
  }
  Find<QAction>("MI_E_Find")->trigger();
  ExpectDialogTitleBar(*Find<QDialog>("FindBox"));
}

}  // namespace
}  // namespace tarvex
