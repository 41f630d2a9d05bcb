// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the editor's command line (the process itself is checked by the install test).
#include <gtest/gtest.h>

#include "gui/app/command_line.h"

#include <string>
#include <vector>

#include "gui/frame/path_text.h"

namespace tarvex {
namespace {

using Action = CommandLine::Action;

// The arguments as SystemArguments gives them for a process started with `texts` (UTF-8).
QStringList AsSystemGives(const QStringList& texts) {
#ifdef _WIN32
  return texts;
#else
  std::vector<std::string> bytes;
  for (const QString& t : texts) bytes.push_back(t.toStdString());
  std::vector<char*> argv;
  for (std::string& b : bytes) argv.push_back(b.data());
  return SystemArguments(static_cast<int>(argv.size()), argv.data());
#endif
}

TEST(CommandLineTest, ArgumentsGiveTheirAction) {
  struct Case {
    QStringList arguments;  // after the program's name
    Action action;
    QString game_path;
    QString error_mentions;
  };
  const Case cases[] = {
      {{}, Action::kRun, {}, {}},
      {{QStringLiteral("/games/Кордейл/kdl.exe")}, Action::kRun,
       QStringLiteral("/games/Кордейл/kdl.exe"), {}},
      {{QStringLiteral("--"), QStringLiteral("-odd name.exe")}, Action::kRun,
       QStringLiteral("-odd name.exe"), {}},
      {{QStringLiteral("--help")}, Action::kHelp, {}, {}},
      {{QStringLiteral("-h"), QStringLiteral("kdl.exe")}, Action::kHelp, {}, {}},
      {{QStringLiteral("--version")}, Action::kVersion, {}, {}},
      {{QStringLiteral("-v")}, Action::kVersion, {}, {}},
      // Qt's own options are left to the application object, with their values.
      {{QStringLiteral("-style"), QStringLiteral("fusion"), QStringLiteral("kdl.exe")},
       Action::kRun, QStringLiteral("kdl.exe"), {}},
      {{QStringLiteral("--platform=offscreen"), QStringLiteral("-reverse")}, Action::kRun, {}, {}},
      {{QStringLiteral("--frobnicate"), QStringLiteral("kdl.exe")}, Action::kError, {},
       QStringLiteral("--frobnicate")},
      {{QStringLiteral("-x")}, Action::kError, {}, QStringLiteral("-x")},
      {{QStringLiteral("a.exe"), QStringLiteral("b.exe")}, Action::kError, {}, QStringLiteral("2")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
    const CommandLine line =
        ParseCommandLine(AsSystemGives(QStringList{QStringLiteral("tarvex")} + c.arguments));
    EXPECT_EQ(line.action, c.action);
    EXPECT_EQ(line.game_path, PathFromQString(c.game_path));
    EXPECT_EQ(line.error.isEmpty(), c.error_mentions.isEmpty());
    EXPECT_TRUE(line.error.contains(c.error_mentions)) << line.error.toStdString();
  }
}

#ifndef _WIN32
// A folder named in another 8-bit encoding ("Игра" in Windows-1251 under a UTF-8 locale) is no
// text in the locale: its bytes reach the path unchanged, and an unknown option is quoted as text.
TEST(CommandLineTest, PathBytesThatAreNoTextArriveUnchanged) {
  std::string program = "tarvex", path = "/games/\xC8\xE3\xF0\xE0/kdl.exe", odd = "--\xC8";
  char* argv[] = {program.data(), path.data()};
  EXPECT_EQ(ParseCommandLine(SystemArguments(2, argv)).game_path.native(), path);
  char* bad[] = {program.data(), odd.data()};
  const CommandLine refused = ParseCommandLine(SystemArguments(2, bad));
  EXPECT_EQ(refused.action, Action::kError);
  EXPECT_TRUE(refused.error.contains(QStringLiteral("--"))) << refused.error.toStdString();
}
#endif

TEST(CommandLineTest, LangChoosesTheInterfaceLanguageForTheRun) {
  const auto parse = [](QStringList arguments) {
    return ParseCommandLine(QStringList{QStringLiteral("tarvex")} + arguments);
  };
  EXPECT_EQ(parse({}).language, std::nullopt);
  EXPECT_EQ(parse({QStringLiteral("--lang"), QStringLiteral("en")}).language, InterfaceLanguage::kEnglish);
  const CommandLine russian = parse({QStringLiteral("--lang=ru"), QStringLiteral("kdl.exe")});
  EXPECT_EQ(russian.language, InterfaceLanguage::kRussian);
  EXPECT_EQ(russian.game_path, std::filesystem::path("kdl.exe"));
  const CommandLine unknown = parse({QStringLiteral("--lang"), QStringLiteral("de")});
  EXPECT_EQ(unknown.action, Action::kError);
  EXPECT_TRUE(unknown.error.contains(QStringLiteral("de"))) << unknown.error.toStdString();
}

TEST(CommandLineTest, TextsNameTheProgramAndItsVersion) {
  EXPECT_EQ(VersionText(), QStringLiteral("tarvex 0.8\n"));
  EXPECT_TRUE(HelpText().startsWith(QStringLiteral("Использование: tarvex ")));
  for (const char* option : {"--help", "--version"}) {
    EXPECT_TRUE(HelpText().contains(QLatin1String(option))) << option;
  }
  EXPECT_TRUE(UsageText().contains(QStringLiteral("tarvex --help")));
}

}  // namespace
}  // namespace tarvex
