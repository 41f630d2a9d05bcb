// GoogleTest entry for the window tests: one QApplication for the whole run, on the
// offscreen platform unless the caller chose another, with Qt's texts in Russian as the
// program has them.
#include <gtest/gtest.h>

#include <QApplication>

#include "gui/app/tarvex_application.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  tarvex::InstallRussianQtTexts();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
