// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's command line: --help, --version, --lang, and one optional game executable to
// open.
// It is read before the window system is reached, so that --help and --version answer
// without a display.
#pragma once

#include <QString>
#include <QStringList>
#include <filesystem>
#include <optional>

#include "gui/app/interface_language.h"

namespace tarvex {

struct CommandLine {
  enum class Action { kRun, kHelp, kVersion, kError };
  Action action = Action::kRun;
  std::filesystem::path game_path;  // kRun: the game executable to open; empty: none
  QString error;      // kError: what is wrong, for standard error
  std::optional<InterfaceLanguage> language;  // --lang: for this run, over the remembered one
};

// The program's arguments as the system gave them, each in a QString that gives the argument
// back exactly: on Windows the wide command line (argv is in the 8-bit code page there, which
// cannot name every folder); elsewhere argv's bytes, one character per byte, since a file name
// need not be text in the locale's encoding.
QStringList SystemArguments(int argc, char** argv);
// The path an argument of SystemArguments names, byte for byte.
std::filesystem::path ArgumentPath(const QString& argument);
// The argument as text, for messages.
QString ArgumentText(const QString& argument);

// `arguments` (as SystemArguments gives them) starts with the program's name. Qt's own options (-style, -platform, ...) are
// accepted and left for the application object to take.
CommandLine ParseCommandLine(const QStringList& arguments);

QString HelpText();     // for --help, on standard output
QString VersionText();  // for --version, on standard output
QString UsageText();    // after an error, on standard error

}  // namespace tarvex
