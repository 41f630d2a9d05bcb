// The editor's command line: --help, --version, --lang, and one optional game executable to
// open.
// It is read before the window system is reached, so that --help and --version answer
// without a display.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "gui/app/interface_language.h"

namespace tarvex {

struct CommandLine {
  enum class Action { kRun, kHelp, kVersion, kError };
  Action action = Action::kRun;
  QString game_path;  // kRun: the game executable to open; empty: none
  QString error;      // kError: what is wrong, for standard error
  std::optional<InterfaceLanguage> language;  // --lang: for this run, over the remembered one
};

// `arguments` starts with the program's name. Qt's own options (-style, -platform, ...) are
// accepted and left for the application object to take.
CommandLine ParseCommandLine(const QStringList& arguments);

QString HelpText();     // for --help, on standard output
QString VersionText();  // for --version, on standard output
QString UsageText();    // after an error, on standard error

}  // namespace tarvex
