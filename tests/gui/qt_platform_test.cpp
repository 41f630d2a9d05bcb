// SPDX-License-Identifier: GPL-3.0-or-later
// The real services of the Qt platform layer: the question about unsaved edits offers Да,
// Нет and Отмена, and Escape or the box's own close box answer Отмена, so no single key loses
// the edits; the desktop's opener says why it did not open a file; the file dialog's dates
// and sizes are in the program's locale.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLocale>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>

#include "gui/frame/file_dialog_locale.h"
#include "gui/frame/messages.h"
#include "gui/frame/path_text.h"
#include "gui/frame/platform.h"
#include "gui/frame/shell_open.h"
#include "support/temp_dir.h"

namespace tarvex {
namespace {

// Asks the closing question through the Qt platform; `answer` acts on the box once it is up.
MessageAnswer AskTheClosingQuestion(const std::function<void(QMessageBox&)>& answer) {
  const std::unique_ptr<Platform> qt = MakeQtPlatform();
  bool reached = false;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return ADD_FAILURE() << "no question shown";
    reached = true;
    answer(*box);
  });
  const MessageAnswer given = qt->ShowMessage(msg::ExitCaption(), msg::ExitQuestion(),
                                              MessageButtons::kYesNoCancel, MessageIcon::kQuestion);
  EXPECT_TRUE(reached);
  return given;
}

TEST(QtPlatformQuestion, OffersYesNoCancelAndOnlyYesOrNoLeaveTheEdits) {
  const MessageAnswer yes = AskTheClosingQuestion([](QMessageBox& box) {
    const std::pair<QMessageBox::StandardButton, QString> buttons[] = {
        {QMessageBox::Yes, QStringLiteral("&Да")},
        {QMessageBox::No, QStringLiteral("&Нет")},
        {QMessageBox::Cancel, QStringLiteral("Отмена")}};
    for (const auto& [button, text] : buttons) {
      ASSERT_NE(box.button(button), nullptr);
      EXPECT_EQ(box.button(button)->text(), text);
    }
    EXPECT_EQ(box.windowTitle(), msg::ExitCaption());
    EXPECT_EQ(box.text(), msg::ExitQuestion());
    box.button(QMessageBox::Yes)->click();
  });
  EXPECT_EQ(yes, MessageAnswer::kYes);
  EXPECT_EQ(AskTheClosingQuestion([](QMessageBox& box) { box.button(QMessageBox::No)->click(); }),
            MessageAnswer::kNo);

  const std::pair<const char*, std::function<void(QMessageBox&)>> keeping[] = {
      {"Отмена", [](QMessageBox& box) { box.button(QMessageBox::Cancel)->click(); }},
      {"Escape", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); }},
      {"close box", [](QMessageBox& box) { box.close(); }},
  };
  for (const auto& [how, act] : keeping) {
    EXPECT_EQ(AskTheClosingQuestion(act), MessageAnswer::kCancel) << how;
  }
}

// PATH pointed at a folder of the test's own for the test's length.
class OwnPath {
 public:
  explicit OwnPath(const std::filesystem::path& folder) : before_(qgetenv("PATH")) {
    qputenv("PATH", QFile::encodeName(QStringFromPath(folder)));
  }
  ~OwnPath() { qputenv("PATH", before_); }

 private:
  QByteArray before_;
};

void WriteScript(const std::filesystem::path& path, const std::string& body) {
  std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
  std::filesystem::permissions(path, std::filesystem::perms::owner_all);
}

TEST(DesktopOpen, SaysWhyWhenTheDesktopsOpenerIsMissingOrGivesUp) {
#ifdef _WIN32
  GTEST_SKIP() << "xdg-open is the Linux desktop's opener; Windows opens through its shell";
#endif
  TempDir temp;
  const std::filesystem::path bin = temp.path() / "bin";
  std::filesystem::create_directories(bin);
  const std::filesystem::path page = temp.path() / "index.html";
  std::ofstream(page) << "<html></html>";
  const QString target = QStringFromPath(page);
  const OwnPath path(bin);
  // Shared: the opener's exit may be heard after the test has looked.
  const auto heard = std::make_shared<std::optional<QString>>();
  std::optional<QString>& late = *heard;
  const LateOpenFailure hear = [heard](const QString& why) { *heard = why; };

  // No opener at all: said at once, once.
  const QString missing = ShellOpenTarget(target, hear);
  EXPECT_TRUE(missing.contains(QStringLiteral("xdg-open"))) << missing.toStdString();

  // An opener that exits with an error: heard later, with what its status means.
  WriteScript(bin / "xdg-open", "exit 3");
  EXPECT_EQ(ShellOpenTarget(target, hear), QString());
  EXPECT_TRUE(QTest::qWaitFor([&] { return late.has_value(); }, 5000));
  EXPECT_EQ(late.value_or(QString()), DesktopOpenerFailure(3));

  // One that works is handed exactly the path, and nothing is heard.
  late.reset();
  const std::filesystem::path marker = temp.path() / "opened";
  WriteScript(bin / "xdg-open", "printf '%s' \"$1\" > '" + marker.string() + "'");
  EXPECT_EQ(ShellOpenTarget(target, hear), QString());
  EXPECT_TRUE(QTest::qWaitFor([&] { return std::filesystem::exists(marker); }, 5000));
  QTest::qWait(100);
  EXPECT_FALSE(late.has_value());
  std::ifstream in(marker);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), page.string());
}

TEST(FileDialogLocale, DatesAndSizesAreInTheProgramsLocale) {
  TempDir temp;
  const std::filesystem::path file = temp.path() / "kdl.exe";
  std::ofstream(file) << std::string(2048, 'x');
  const QDateTime when(QDate(2026, 12, 15), QTime(14, 3));
  QFile touched(QStringFromPath(file));
  ASSERT_TRUE(touched.open(QIODevice::ReadWrite));
  ASSERT_TRUE(touched.setFileTime(when, QFileDevice::FileModificationTime));
  touched.close();

  QFileDialog dialog(nullptr, QString(), QStringFromPath(temp.path()));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  ShowSizesAndDatesInProgramLocale(dialog);
  auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
  ASSERT_NE(view, nullptr);
  const QAbstractItemModel* shown = view->model();
  const auto row = [&]() -> QModelIndex {
    const QModelIndex folder = view->rootIndex();
    for (int r = 0; r < shown->rowCount(folder); ++r) {
      const QModelIndex name = shown->index(r, 0, folder);
      if (name.data().toString() == QStringLiteral("kdl.exe")) return name;
    }
    return {};
  };
  ASSERT_TRUE(QTest::qWaitFor([&] { return row().isValid(); }, 5000));
  const QModelIndex name = row();
  const QLocale program;
  EXPECT_EQ(program.language(), QLocale::Russian);
  EXPECT_EQ(name.siblingAtColumn(3).data().toString(), program.toString(when, QLocale::ShortFormat));
  EXPECT_EQ(name.siblingAtColumn(1).data().toString(), program.formattedDataSize(2048));
}

}  // namespace
}  // namespace tarvex
