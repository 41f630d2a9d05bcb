// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's entry: the command line, then the application, its one main window, and the
// game executable to open when one was named.
#include <QApplication>
#include <QStringList>
#include <optional>

#include "gui/app/command_line.h"
#include "gui/app/console_text.h"
#include "gui/app/interface_language.h"
#include "gui/app/product_info.h"
#include "gui/app/tarvex_application.h"
#include "gui/app/tform1.h"

int main(int argc, char** argv) {
  using Action = tarvex::CommandLine::Action;
  tarvex::CommandLine command = tarvex::ParseCommandLine(tarvex::SystemArguments(argc, argv));
  // The language given for this run, else the one the user chose last (Russian at first).
  const tarvex::InterfaceLanguage language = command.language.value_or(tarvex::RememberedLanguage());
  // The answer on the terminal speaks that language too; it needs no window system.
  std::optional<QCoreApplication> terminal;
  if (command.action != Action::kRun) {
    terminal.emplace(argc, argv);
    tarvex::UseInterfaceLanguage(language);
    command = tarvex::ParseCommandLine(tarvex::SystemArguments(argc, argv));
  }
  switch (command.action) {
    case Action::kHelp:
      tarvex::WriteToTerminal(stdout, tarvex::HelpText());
      return 0;
    case Action::kVersion:
      tarvex::WriteToTerminal(stdout, tarvex::VersionText());
      return 0;
    case Action::kError:
      tarvex::WriteToTerminal(stderr, QString::fromUtf8(tarvex::product::kProgram) +
                                          QStringLiteral(": ") + command.error + QLatin1Char('\n') +
                                          tarvex::UsageText());
      return 2;
    case Action::kRun:
      break;
  }

  tarvex::TarvexApplication app(argc, argv, language);
  tarvex::TForm1 form;
  form.show();
  if (!command.game_path.empty()) form.OpenAfterActivation(command.game_path);
  return tarvex::RunMessageLoop();
}
