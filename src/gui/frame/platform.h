// SPDX-License-Identifier: GPL-3.0-or-later
// The system services the main window calls. The Qt implementation shows real dialogs;
// tests put a scripted stand-in in its place to answer questions, pick files and read
// every message shown.
#pragma once

#include <QRect>
#include <QString>
#include <functional>
#include <memory>

namespace tarvex {

enum class MessageIcon { kNone, kError, kQuestion, kWarning, kInformation };
// kYesNoCancel: Escape and the box's own close box answer kCancel.
enum class MessageButtons { kOk, kYesNo, kYesNoCancel };
enum class MessageAnswer { kOk, kYes, kNo, kCancel };

// Hears, with the system's text, of a failure to open that shows only after the open was
// handed over (the desktop's opener gave up later).
using LateOpenFailure = std::function<void(const QString& failure)>;

class Platform {
 public:
  virtual ~Platform() = default;

  // A modal message box without owner window.
  virtual MessageAnswer ShowMessage(const QString& caption, const QString& text,
                                    MessageButtons buttons, MessageIcon icon) = 0;
  // The file-open dialog. `filter` is in Qt's syntax (see QtNameFilter); empty when cancelled.
  virtual QString PickOpenFile(const QString& filter, const QString& default_suffix) = 0;
  // The file-save dialog (a file that exists is confirmed before it is chosen); empty when
  // cancelled.
  virtual QString PickSaveFile(const QString& filter, const QString& default_suffix) = 0;
  // The desktop's "open" on a path or an address (see ShellOpenTarget): empty when it
  // was handed over, otherwise the system's text for the failure; a failure found later goes
  // to `late`, when given.
  virtual QString ShellOpen(const QString& target, const LateOpenFailure& late = {}) = 0;
  // The desktop area the window is centred in; its width decides the scaled-down layout.
  virtual QRect ScreenGeometry() const = 0;
  // The application's standard error box: shown at once, not modal, without taking the
  // focus, one at a time (a new text replaces the one shown).
  virtual void ShowStandardError(const QString& text) = 0;
  // The process's current folder.
  virtual QString CurrentFolder() const = 0;
  // The folder of the running program (where the user manual is looked for).
  virtual QString ProgramFolder() const = 0;
};

std::unique_ptr<Platform> MakeQtPlatform();

// "Text|pat1;pat2|Text2|pat3" (the pairs of a desktop file filter) as Qt's
// "Text (pat1 pat2);;Text2 (pat3)".
QString QtNameFilter(const QString& paired_filter);

}  // namespace tarvex
