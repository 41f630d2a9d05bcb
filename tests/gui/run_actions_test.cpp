// SPDX-License-Identifier: GPL-3.0-or-later
// The tools menu's run actions (F5, F6, F7) and the manual (F1), with the scripted shell and
// with the real one starting a program the test writes.
#include <QAction>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "gui/widgets/cp1251_text.h"
#include "window_fixture.h"

namespace tarvex {
namespace {

class RunActionsTest : public WindowTest {
 public:
  void WriteToolLines(const std::string& cp1251_lines) {
    ASSERT_TRUE(WriteFileAtomically(start_folder_ / "edit_kdl.ini",
                                    Bytes(cp1251_lines.begin(), cp1251_lines.end()))
                    .ok());
  }

  // An executable shell script that writes its argument count and folder to `marker`.
  static void WriteRecordingProgram(const std::filesystem::path& program,
                                    const std::filesystem::path& marker) {
    std::ofstream(program) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$PWD\" > '" << marker.string()
                           << "'\n";
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
  }

  static std::string Contents(const std::filesystem::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

// Qt's wording, translated once the application has its translation.
QString NoSuchFile() { return qt_error_string(ENOENT); }

TEST_F(RunActionsTest, EachKeyHandsItsToolPathToTheShellAndShowsItsFailure) {
  WriteToolLines("SLF=slf path\r\nSTI=\r\nEDT= edt\r\n");
  StartWindow();
  struct Case {
    Qt::Key key;
    const char* menu_entry;  // the same through the menu
    QString path;
  };
  const Case cases[] = {
      {Qt::Key_F5, "MI_SLF", QStringLiteral("slf path")},
      {Qt::Key_F6, "MI_STI", QString()},
      {Qt::Key_F7, "MI_EDT1", QStringLiteral(" edt")},
  };
  platform_.shell_error = QStringLiteral("the shell's own text");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.menu_entry);
    platform_.shell_opens.clear();
    platform_.standard_errors.clear();
    PressKey(c.key);
    Find<QAction>(c.menu_entry)->trigger();
    EXPECT_EQ(platform_.shell_opens, QStringList({c.path, c.path}));
    EXPECT_EQ(platform_.standard_errors, QStringList({platform_.shell_error, platform_.shell_error}));
  }
  EXPECT_TRUE(platform_.messages.empty());
  EXPECT_TRUE(form_->isVisible()) << "the editor goes on";
}

TEST_F(RunActionsTest, RealShellStartsExactlyTheConfiguredProgram) {
#ifdef _WIN32
  GTEST_SKIP() << "the recording program is a POSIX shell script, and its name holds a '\"', "
                  "which Windows file names cannot";
#endif
  // Blanks, quotes and Cyrillic in the path; a program named like the part before the first
  // blank would catch a path split as a command interpreter splits it.
  const std::filesystem::path folder = temp_.path() / "tools";
  std::filesystem::create_directories(folder);
  const std::filesystem::path program =
      folder / QStringLiteral("my tool 'x' \"Редактор\" $HOME.sh").toStdString();
  WriteRecordingProgram(program, temp_.path() / "started");
  WriteRecordingProgram(folder / "my", temp_.path() / "decoy");
  WriteToolLines("SLF=" + QStringToCp1251(QString::fromStdString(program.string())) +
                 "\r\nSTI=" + (temp_.path() / "missing").string() + "\r\n");
  platform_.real_shell = true;
  StartWindow();

  PressKey(Qt::Key_F5);
  ASSERT_TRUE(QTest::qWaitFor([&] { return std::filesystem::exists(temp_.path() / "started"); }, 5000));
  EXPECT_TRUE(QTest::qWaitFor([&] { return Contents(temp_.path() / "started").find('\n') != std::string::npos; }, 5000));
  EXPECT_EQ(Contents(temp_.path() / "started"),
            "0\n" + std::filesystem::current_path().string() + "\n")
      << "no arguments, the editor's current folder";
  EXPECT_FALSE(std::filesystem::exists(temp_.path() / "decoy"));
  EXPECT_TRUE(platform_.standard_errors.isEmpty());

  // A missing program and an empty path: the system's own text.
  PressKey(Qt::Key_F6);
  PressKey(Qt::Key_F7);
  EXPECT_EQ(platform_.standard_errors, QStringList({NoSuchFile(), NoSuchFile()}));

  // A program the system cannot start says why.
  std::ofstream(folder / "broken") << "#!/no/such/interpreter\n";
  std::filesystem::permissions(folder / "broken", std::filesystem::perms::owner_all);
  platform_.standard_errors.clear();
  Find<QAction>("RunSLF")->setData(QString::fromStdString((folder / "broken").string()));
  PressKey(Qt::Key_F5);
  ASSERT_EQ(platform_.standard_errors.size(), 1);
  EXPECT_TRUE(platform_.standard_errors[0].contains(NoSuchFile()))
      << platform_.standard_errors[0].toStdString();
}

TEST_F(RunActionsTest, F1OpensTheManualOrSaysItIsMissing) {
  const std::filesystem::path shipped = temp_.path() / "bin" / "manual" / "index.html";
  platform_.program_folder = QStringFromPath(shipped.parent_path().parent_path());  // no manual yet
  StartWindow();
  PressKey(Qt::Key_F1);
  ASSERT_EQ(platform_.messages.size(), 1u);
  EXPECT_EQ(platform_.messages[0].caption, QStringLiteral("Ошибочка!"));
  EXPECT_EQ(platform_.messages[0].text, QStringLiteral("Не нашёл файла Manual.chm"));
  EXPECT_EQ(platform_.messages[0].icon, MessageIcon::kError);
  EXPECT_TRUE(platform_.shell_opens.isEmpty());

  // Without a Manual.chm, the user manual shipped with the program stands in.
  std::filesystem::create_directories(shipped.parent_path());
  std::ofstream(shipped) << "<html></html>";
  PressKey(Qt::Key_F1);
  EXPECT_EQ(platform_.messages.size(), 1u);
  EXPECT_EQ(platform_.shell_opens, QStringList({QStringFromPath(shipped)}));

  // Found in the start folder (also spelled in another case), and opened through the shell.
  platform_.shell_opens.clear();
  std::ofstream(start_folder_ / "manual.CHM") << "help";
  Find<QAction>("N4")->trigger();
  EXPECT_EQ(platform_.messages.size(), 1u);
  EXPECT_EQ(platform_.shell_opens, QStringList({QStringFromPath(start_folder_ / "manual.CHM")}));
}

// The user manual opens with the desktop's browser from beside the program (the build folder)
// or from where it is installed beside bin/; F1 stays the specified Manual.chm.
TEST_F(RunActionsTest, UserGuideOpensTheManualBesideTheProgramOrSaysWhereItLooked) {
  const std::filesystem::path bin = temp_.path() / "usr" / "bin";
  const std::filesystem::path installed = temp_.path() / "usr/share/doc/tarvex/manual/index.html";
  const std::filesystem::path built = bin / "manual" / "index.html";
  std::filesystem::create_directories(bin);
  platform_.program_folder = QStringFromPath(bin);
  StartWindow();
  QAction* guide = Find<QAction>("MI_UserGuide");

  guide->trigger();
  ASSERT_EQ(platform_.messages.size(), 1u);
  EXPECT_EQ(platform_.messages[0].text,
            QStringLiteral("Не нашёл руководства пользователя:\n") + QStringFromPath(built) +
                QLatin1Char('\n') + QStringFromPath(installed));
  EXPECT_TRUE(platform_.shell_opens.isEmpty());

  for (const std::filesystem::path& page : {installed, built}) {  // the build's comes first
    std::filesystem::create_directories(page.parent_path());
    std::ofstream(page) << "<html></html>";
    platform_.shell_opens.clear();
    guide->trigger();
    EXPECT_EQ(platform_.shell_opens, QStringList{QStringFromPath(page)});
  }
  // Whether the desktop fails at once or its opener gives up later: one message, with the page
  // and the reason.
  for (const bool at_once : {true, false}) {
    platform_.messages.clear();
    (at_once ? platform_.shell_error : platform_.late_shell_error) = QStringLiteral("no browser");
    guide->trigger();
    ASSERT_EQ(platform_.messages.size(), 1u);
    EXPECT_EQ(platform_.messages[0].text,
              QStringLiteral("Не могу открыть файл ") + QStringFromPath(built) + QStringLiteral("\nno browser"));
    platform_.shell_error.clear();
    platform_.late_shell_error.clear();
  }
  EXPECT_EQ(Find<QAction>("N4")->shortcut(), QKeySequence(Qt::Key_F1));
}

}  // namespace
}  // namespace tarvex
