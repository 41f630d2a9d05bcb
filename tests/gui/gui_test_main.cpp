// SPDX-License-Identifier: GPL-3.0-or-later
// GoogleTest entry for the window tests: one QApplication for the whole run, on the
// offscreen platform unless the caller chose another, in Russian as the program starts (the
// manual's English pictures are made with TARVEX_TEST_LANGUAGE=en).
#include <gtest/gtest.h>

#include <QApplication>

#include "gui/app/interface_language.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  tarvex::UseInterfaceLanguage(tarvex::LanguageFromCode(qEnvironmentVariable("TARVEX_TEST_LANGUAGE"))
                                   .value_or(tarvex::InterfaceLanguage::kRussian));
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
