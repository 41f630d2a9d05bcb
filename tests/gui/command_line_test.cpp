// Reading the editor's command line (the process itself is checked by the install test).
#include <gtest/gtest.h>

#include "gui/app/command_line.h"

namespace tarvex {
namespace {

using Action = CommandLine::Action;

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
    const CommandLine line = ParseCommandLine(QStringList{QStringLiteral("tarvex")} + c.arguments);
    EXPECT_EQ(line.action, c.action);
    EXPECT_EQ(line.game_path, c.game_path);
    EXPECT_EQ(line.error.isEmpty(), c.error_mentions.isEmpty());
    EXPECT_TRUE(line.error.contains(c.error_mentions)) << line.error.toStdString();
  }
}

TEST(CommandLineTest, LangChoosesTheInterfaceLanguageForTheRun) {
  const auto parse = [](QStringList arguments) {
    return ParseCommandLine(QStringList{QStringLiteral("tarvex")} + arguments);
  };
  EXPECT_EQ(parse({}).language, std::nullopt);
  EXPECT_EQ(parse({QStringLiteral("--lang"), QStringLiteral("en")}).language, InterfaceLanguage::kEnglish);
  const CommandLine russian = parse({QStringLiteral("--lang=ru"), QStringLiteral("kdl.exe")});
  EXPECT_EQ(russian.language, InterfaceLanguage::kRussian);
  EXPECT_EQ(russian.game_path, QStringLiteral("kdl.exe"));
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
