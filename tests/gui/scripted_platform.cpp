// SPDX-License-Identifier: GPL-3.0-or-later
#include "scripted_platform.h"

#include <gtest/gtest.h>

#include "gui/frame/shell_open.h"

namespace tarvex {

MessageAnswer ScriptedPlatform::ShowMessage(const QString& caption, const QString& text,
                                            MessageButtons buttons, MessageIcon icon) {
  messages.push_back({caption, text, buttons, icon});
  // A box with only an OK button takes nothing from the queue, so queued answers stay lined up
  // with the real questions.
  if (buttons == MessageButtons::kOk) return MessageAnswer::kOk;
  if (answers_.empty()) {
    ADD_FAILURE() << "unexpected question: " << text.toStdString();
    return MessageAnswer::kNo;
  }
  const MessageAnswer answer = answers_.front();
  answers_.pop_front();
  return answer;
}

QString ScriptedPlatform::PickSaveFile(const QString& filter, const QString& default_suffix) {
  // Sharing the body means a save also counts in `dialogs_shown` and overwrites the last filter
  // and suffix.
  return PickOpenFile(filter, default_suffix);
}

QString ScriptedPlatform::PickOpenFile(const QString& filter, const QString& default_suffix) {
  ++dialogs_shown;
  last_filter = filter;
  last_default_suffix = default_suffix;
  // An empty queue fails the test, whereas a queued empty path is returned quietly as a cancel.
  if (files_.empty()) {
    ADD_FAILURE() << "file dialog shown with no file queued";
    return {};
  }
  const QString path = files_.front();
  files_.pop_front();
  return path;
}

QString ScriptedPlatform::ShellOpen(const QString& target, const LateOpenFailure& late) {
  shell_opens.append(target);
  if (real_shell) return ShellOpenTarget(target, late);
  // The late failure is reported before this call returns, and only when `shell_error` is empty,
  // so one open never fails both ways.
  if (shell_error.isEmpty() && !late_shell_error.isEmpty() && late) late(late_shell_error);
  return shell_error;
}

}  // namespace tarvex
