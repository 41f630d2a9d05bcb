// The application object: its title, Qt's texts in Russian, and the standard error box for
// exceptions that no handler caught, after which the program goes on.
#pragma once

#include <QApplication>

#include "gui/app/font_configuration_load.h"

namespace tarvex {

// The font configuration is a base before QApplication, so that it loads while the
// application object starts.
class TarvexApplication : private FontConfigurationLoad, public QApplication {
 public:
  TarvexApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};

// Makes Qt's own texts (standard buttons, file dialogs, context menus) and its default locale
// Russian, whatever the system's language: the interface is Russian throughout. False when
// Qt's Russian translation (Debian: qt6-translations-l10n) is not installed; the texts then
// stay Qt's English.
bool InstallRussianQtTexts();

// Runs the message loop; an exception that leaves it is shown and ends the program with 0.
int RunMessageLoop();

}  // namespace tarvex
