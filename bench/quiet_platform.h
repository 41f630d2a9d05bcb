// SPDX-License-Identifier: GPL-3.0-or-later
// The window benchmarks' stand-in for the platform layer: answers every message and dialog
// at once and never shows anything.
#pragma once

#include <QRect>
#include <QString>

#include "gui/frame/platform.h"

namespace tarvex::bench_detail {

// Answers every message with OK or No and never shows anything.
class QuietPlatform : public Platform {
 public:
  MessageAnswer ShowMessage(const QString&, const QString&, MessageButtons buttons,
                            MessageIcon) override {
    ++messages;
    return buttons == MessageButtons::kOk ? MessageAnswer::kOk : MessageAnswer::kNo;
  }
  QString PickOpenFile(const QString&, const QString&) override { return {}; }
  QString PickSaveFile(const QString&, const QString&) override { return {}; }
  QString ShellOpen(const QString&, const LateOpenFailure&) override { return {}; }
  QRect ScreenGeometry() const override { return {0, 0, 1280, 1024}; }
  void ShowStandardError(const QString&) override { ++messages; }
  QString CurrentFolder() const override { return folder; }
  QString ProgramFolder() const override { return folder; }
  int messages = 0;
  QString folder;
};

}  // namespace tarvex::bench_detail
