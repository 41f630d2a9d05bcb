// SPDX-License-Identifier: GPL-3.0-or-later
// A stand-in for the system services: questions are answered from a queue, the open and save
// dialogs "pick" queued paths, and every message is recorded.
#pragma once

#include <QRect>
#include <QString>
#include <QStringList>
#include <deque>
#include <vector>

#include "gui/frame/platform.h"

namespace tarvex {

struct ShownMessage {
  QString caption;
  QString text;
  MessageButtons buttons;
  MessageIcon icon;
};

class ScriptedPlatform : public Platform {
 public:
  void QueueAnswer(MessageAnswer answer) { answers_.push_back(answer); }
  void QueueFile(const QString& path) { files_.push_back(path); }  // empty: cancelled
  int PendingAnswers() const { return static_cast<int>(answers_.size()); }
  int PendingFiles() const { return static_cast<int>(files_.size()); }

  MessageAnswer ShowMessage(const QString& caption, const QString& text, MessageButtons buttons,
                            MessageIcon icon) override;
  QString PickOpenFile(const QString& filter, const QString& default_suffix) override;
  // Takes the next queued path too.
  QString PickSaveFile(const QString& filter, const QString& default_suffix) override;
  QString ShellOpen(const QString& target, const LateOpenFailure& late) override;
  QRect ScreenGeometry() const override { return screen; }
  void ShowStandardError(const QString& text) override { standard_errors.append(text); }
  QString CurrentFolder() const override { return current_folder; }
  QString ProgramFolder() const override { return program_folder; }

  std::vector<ShownMessage> messages;
  QStringList standard_errors;
  QStringList shell_opens;
  QString shell_error;       // what a scripted shell answers (empty: it worked)
  QString late_shell_error;  // what it reports afterwards to whoever asked to hear (empty: none)
  bool real_shell = false;  // hand the targets to the real shell-open instead
  QRect screen{0, 0, 1280, 1024};
  QString current_folder;
  QString program_folder;
  int dialogs_shown = 0;
  QString last_filter;
  QString last_default_suffix;

 private:
  std::deque<MessageAnswer> answers_;
  std::deque<QString> files_;
};

}  // namespace tarvex
