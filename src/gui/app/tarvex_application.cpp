// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/app/tarvex_application.h"

#include <QMessageBox>
#include <exception>

#include "gui/app/product_info.h"
#include "gui/frame/standard_error_box.h"

namespace tarvex {
namespace {

// Sets up the application object and catches exceptions at two levels: notify() guards each event
// delivery, so the loop can continue, and RunMessageLoop() guards the loop itself.
QString ExceptionText(const std::exception& e) { return QString::fromLocal8Bit(e.what()); }

}  // namespace

TarvexApplication::TarvexApplication(int& argc, char** argv, InterfaceLanguage language)
    : QApplication(argc, argv) {
  setApplicationName(QStringLiteral("TARVEX"));
  setApplicationVersion(QString::fromUtf8(product::kVersion));
  // Ties the windows to the installed desktop entry (its name and icon).
  setDesktopFileName(QString::fromUtf8(product::kProgram));
  UseInterfaceLanguage(language);
  FontConfigurationLoad::Wait();
}

bool TarvexApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    ShowApplicationError(ExceptionText(e));
  } catch (...) {
    ShowApplicationError(QStringLiteral("Unknown exception"));
  }
  // Reached only after an exception: the sender is told that the event was not handled.
  return false;
}

int RunMessageLoop() {
  try {
    return TarvexApplication::exec();
  } catch (const std::exception& e) {
    // The box runs an event loop of its own, so it works although exec() has been left. A normal
    // exit returns exec()'s code instead.
    QMessageBox::critical(nullptr, QApplication::applicationName(), ExceptionText(e));
  } catch (...) {
  }
  return 0;
}

}  // namespace tarvex
