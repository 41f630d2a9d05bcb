// SPDX-License-Identifier: GPL-3.0-or-later
// The application object: its title, the interface language, and the standard error box for
// exceptions that no handler caught, after which the program goes on.
#pragma once

#include <QApplication>

#include "gui/app/font_configuration_load.h"
#include "gui/app/interface_language.h"

namespace tarvex {

// The font configuration is a base before QApplication, so that it loads while the
// application object starts.
class TarvexApplication : private FontConfigurationLoad, public QApplication {
 public:
  // The window's texts and Qt's own are in `language` from the start.
  TarvexApplication(int& argc, char** argv, InterfaceLanguage language = InterfaceLanguage::kRussian);
  bool notify(QObject* receiver, QEvent* event) override;
};

// Runs the message loop; an exception that leaves it is shown and ends the program with 0.
int RunMessageLoop();

}  // namespace tarvex
