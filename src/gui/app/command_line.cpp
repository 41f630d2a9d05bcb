// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/app/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>

#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>
#endif

#include "gui/app/product_info.h"

namespace tarvex {
namespace {

// The options the Qt application object reads itself; they are taken here only so that they
// are not refused as unknown. Those with a value take the next argument (or "=value").
const char* const kQtValueOptions[] = {
    "platform", "platformpluginpath", "platformtheme", "plugin",  "qwindowgeometry",
    "qwindowicon", "qwindowtitle",    "geometry",      "title",   "icon",
    "display",  "name",               "style",         "stylesheet", "session",
    "qmljsdebugger"};
// Declared without a value, so in "-reverse game.exe" the second argument is still taken as the
// game's path.
const char* const kQtFlagOptions[] = {"reverse", "widgetcount", "testability", "nograb", "dograb"};

QString Program() { return QString::fromUtf8(product::kProgram); }

// The argument that named an unknown option, as the user wrote it.
QString AsWritten(const QStringList& arguments, const QString& name) {
  // Skips the program's name, which is not an option.
  for (const QString& argument : arguments.mid(1)) {
    // Cuts off "=value" and then the leading dashes, so that "-colour=red" and "--colour" both
    // compare as "colour", the form in which the parser reports names.
    QString bare = argument.section(QLatin1Char('='), 0, 0);
    while (bare.startsWith(QLatin1Char('-'))) bare.remove(0, 1);
    // The dash is required so that a file with the same name as the option is not quoted instead.
    // The result keeps the dashes and any value.
    if (argument.startsWith(QLatin1Char('-')) && bare == name) return ArgumentText(argument);
  }
  return ArgumentText(name);
}

}  // namespace

#ifdef _WIN32
// The parameters are ignored: the list is built from the process's wide command line.
QStringList SystemArguments(int, char**) {
  QStringList arguments;
  int count = 0;
  wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (wide == nullptr) return arguments;
  // fromWCharArray copies each string, which is needed because the array and its strings are one
  // block, released by the single LocalFree that follows.
  for (int i = 0; i < count; ++i) arguments.append(QString::fromWCharArray(wide[i]));
  ::LocalFree(wide);
  return arguments;
}

// Windows paths are wide internally, so no code page conversion takes place.
std::filesystem::path ArgumentPath(const QString& argument) {
  return std::filesystem::path(argument.toStdWString());
}

QString ArgumentText(const QString& argument) { return argument; }
#else
QStringList SystemArguments(int argc, char** argv) {
  QStringList arguments;
  // Latin-1 maps each byte to the character of the same number. The UTF-8 bytes C3 A9 become two
  // characters here, and toLatin1 in ArgumentPath turns them back into the same two bytes.
  for (int i = 0; i < argc; ++i) arguments.append(QString::fromLatin1(argv[i]));
  return arguments;
}

std::filesystem::path ArgumentPath(const QString& argument) {
  const QByteArray bytes = argument.toLatin1();
  return std::filesystem::path(std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

// Decodes the original bytes as a file name, for display only: bytes that are not valid text may
// not survive this, so paths go through ArgumentPath instead.
QString ArgumentText(const QString& argument) { return QFile::decodeName(argument.toLatin1()); }
#endif

// The checks run in a fixed order: parse errors, then the language, then help, version and the
// number of files. So "--lang xx --help" is an error, while --help with two files still shows the
// help.
CommandLine ParseCommandLine(const QStringList& arguments) {
  QCommandLineParser parser;
  // By default Qt reads "-style" as a cluster of one-letter options; this mode makes it the option
  // "style". It also lets "-lang" work like "--lang".
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  // Help and version are ordinary options here, so parsing only records them, and printing and
  // exiting are left to the caller.
  const QCommandLineOption help(
      QStringList{QStringLiteral("h"), QStringLiteral("help"), QStringLiteral("?")});
  const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
  // A non-empty value name is what makes the option take a value. "ru|en" is only a label and
  // restricts nothing; the code is checked after parsing.
  const QCommandLineOption language(QStringLiteral("lang"), QString(), QStringLiteral("ru|en"));
  parser.addOption(help);
  parser.addOption(version);
  parser.addOption(language);
  // Without a value name, "-platform offscreen" would leave "offscreen" as a positional argument,
  // to be opened as the game file.
  for (const char* name : kQtValueOptions) {
    parser.addOption(QCommandLineOption(QLatin1String(name), QString(), QStringLiteral("value")));
  }
  for (const char* name : kQtFlagOptions) parser.addOption(QCommandLineOption(QLatin1String(name)));

  CommandLine result;
  if (!parser.parse(arguments)) {
    result.action = CommandLine::Action::kError;
    // Only the first unknown option is reported. The list is empty for other failures, such as
    // --lang without its value, and then Qt's own message is used.
    const QStringList unknown = parser.unknownOptionNames();
    result.error = unknown.isEmpty() ? parser.errorText()
                                     : QCoreApplication::translate("CommandLine", "неизвестный параметр «%1»")
                                           .arg(AsWritten(arguments, unknown.constFirst()));
    return result;
  }
  // Stored before the action is chosen, so that help and version results carry the language too.
  // If --lang is repeated, the last one counts.
  if (parser.isSet(language)) {
    result.language = LanguageFromCode(parser.value(language));
    if (!result.language) {
      result.action = CommandLine::Action::kError;
      result.error = QCoreApplication::translate("CommandLine", "неизвестный язык «%1»: --lang ru или --lang en")
                         .arg(parser.value(language));
      return result;
    }
  }
  if (parser.isSet(help)) {
    result.action = CommandLine::Action::kHelp;
  } else if (parser.isSet(version)) {
    result.action = CommandLine::Action::kVersion;
  } else if (parser.positionalArguments().size() > 1) {
    result.action = CommandLine::Action::kError;
    result.error = QCoreApplication::translate("CommandLine", "можно открыть только один файл, а указано %1")
                       .arg(parser.positionalArguments().size());
  } else if (!parser.positionalArguments().isEmpty()) {
    // Whether the file exists is not checked here. Without a positional argument the path stays
    // empty and the action stays kRun.
    result.game_path = ArgumentPath(parser.positionalArguments().constFirst());
  }
  return result;
}

QString HelpText() {
  // The text is looked up on each call, so a translator has to be installed beforehand; otherwise
  // the Russian source text is returned.
  return QCoreApplication::translate("CommandLine", "Использование: %1 [параметры] [исполняемый файл игры]\n"
            "\n"
             "%2 — редактор предметов игры Kordale, записанных в её исполняемом файле.\n"
             "Исполняемый файл игры, если он указан, открывается сразу после запуска.\n"
             "\n"
             "Параметры:\n"
             "  -h, --help     показать эту справку и выйти\n"
             "  -v, --version  показать версию и выйти\n"
             "  --lang ru|en   язык окна на этот запуск (русский или английский)\n"
             "\n"
             "Принимаются и стандартные параметры Qt (-style, -platform и другие).\n")
      .arg(Program(), QString::fromUtf8(product::kName));
}

QString VersionText() {
  // Not passed through translation, so the line is the same in either language.
  return Program() + QLatin1Char(' ') + QString::fromUtf8(product::kVersion) + QLatin1Char('\n');
}

QString UsageText() {
  // One arg call fills both places marked %1.
  return QCoreApplication::translate("CommandLine", "Использование: %1 [параметры] [исполняемый файл игры]\n"
            "Подробнее: %1 --help\n")
      .arg(Program());
}

}  // namespace tarvex
