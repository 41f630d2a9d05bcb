// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures of the user manual, made through the real window as a user gets there. They are
// written only where TARVEX_SCREENSHOT_DIR leads (the manual's build step points it into the
// build folder, which then copies them beside the pages); without it these tests skip. The
// item table's picture is its own test's (ItemTableTest.Screenshot).
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

#include "attach_fixture.h"
#include "gui/frame/messages.h"
#include "gui/frame/platform.h"
#include "modal_dialog.h"

namespace tarvex {
namespace {

class ManualScreenshots : public AttachWindowTest {
 protected:
  void SetUp() override {
    AttachWindowTest::SetUp();
    dir_ = qEnvironmentVariable("TARVEX_SCREENSHOT_DIR");
    if (dir_.isEmpty()) GTEST_SKIP() << "set TARVEX_SCREENSHOT_DIR to make the manual's pictures";
    QDir().mkpath(dir_);
  }

  // The game lies in a "Kordale" folder of the test's own; the pictures show it where a user
  // keeps it.
  static constexpr const char* kGameFolder = "Kordale";
  SyntheticGame StartWithUsersGame(const SyntheticGameOptions& options = {}) {
    return StartWithGame(options, kGameFolder);
  }
  void ShowUsersPaths(QWidget* widget) const {
    const QString ours = QStringFromPath(temp_.path()) + QLatin1Char('/');
    const QString users = QStringLiteral("/home/ivan/Игры/");
    for (auto* label : widget->findChildren<QLabel*>())
      if (label->text().contains(ours)) label->setText(label->text().replace(ours, users));
    for (auto* box : widget->findChildren<QLineEdit*>())
      if (box->text().contains(ours)) box->setText(box->text().replace(ours, users));
    for (auto* list : widget->findChildren<QComboBox*>()) {
      for (int i = 0; i < list->count(); ++i)
        list->setItemText(i, list->itemText(i).replace(ours, users));
    }
  }

  void Save(QWidget* widget, const char* name) {
    QApplication::processEvents();
    ShowUsersPaths(widget);
    const QString file = dir_ + QLatin1Char('/') + QLatin1String(name);
    EXPECT_TRUE(widget->grab().save(file)) << file.toStdString();
  }

  void ShowPage(int page) {
    QTabBar* bar = Find<QTabWidget>("PageControl1")->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
  }

  // Runs `open`, which shows a modal window; the window is saved once it has settled, then
  // closed by `close`.
  void SaveModal(const char* name, const std::function<void()>& open,
                 const std::function<void(QWidget*)>& close) {
    bool saved = false;
    QTimer::singleShot(0, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (modal == nullptr) return;
      QTest::qWait(300);  // the file dialog fills its list in the background
      Save(modal, name);
      saved = true;
      close(modal);
    });
    open();
    EXPECT_TRUE(saved) << name;
  }

  QString dir_;
};

TEST_F(ManualScreenshots, MainWindowAndItemPages) {
  StartWithUsersGame();
  ClickAnnotRow(13);
  Save(form_.get(), "main_window.png");
  ShowPage(1);
  Save(form_.get(), "weapon_page.png");
  ClickAnnotRow(171);
  ShowPage(3);
  Save(form_.get(), "armour_page.png");
  form_->resize(form_->size() + QSize(260, 220));
  Save(form_.get(), "main_window_large.png");
}

TEST_F(ManualScreenshots, AttachmentsAndDevices) {
  StartWithUsersGame({.build = kBukaBuild});
  EnterSecondView();
  ClickOtherRow(RowOf(AttachRowKind::kCombine2, 4));
  Save(form_.get(), "second_view.png");

  platform_.QueueAnswer(MessageAnswer::kYes);
  PatchMenuItem()->trigger();
  ReturnToItems();
  ClickAnnotRow(12);
  ChooseDevice("Silencer", 2);
  ChooseDevice("Bipod", 1);
  Save(form_.get(), "weapon_devices.png");
}

TEST_F(ManualScreenshots, FindAndChanges) {
  StartWithUsersGame();
  ClickAnnotRow(6);
  testing::TypeOver(Find<NumberBox>("Weight"), QStringLiteral("12"));
  TypeInto("LongName", QStringLiteral(" (новое)"));
  ClickAnnotRow(13);
  testing::TypeOver(Find<NumberBox>("Price"), QStringLiteral("650"));
  QApplication::processEvents();

  Find<QAction>("MI_E_Find")->trigger();
  auto* box = Find<QDialog>("FindBox");
  auto* text = box->findChild<QLineEdit*>(QStringLiteral("FindText"));
  text->setText(QStringLiteral("новое"));
  QTest::keyClick(text, Qt::Key_Return);
  Save(box, "find_box.png");
  box->hide();

  Find<QAction>("MI_E_Changes")->trigger();
  Save(form_->findChild<QWidget*>(QStringLiteral("ChangesWindow")), "changes.png");
}

TEST_F(ManualScreenshots, ToolsSettingsAndAboutBox) {
  StartWindow();
  DriveModal<QDialog>([this] { Find<QAction>("MI_TunTools")->trigger(); },
                      [this](QDialog& d) { Save(&d, "tools_settings.png"); });
  DriveModal<QDialog>([this] { Find<QAction>("N3")->trigger(); },
                      [this](QDialog& d) { Save(&d, "about_box.png"); });
}

// Qt's own dialogs as the program shows them, in Russian.
TEST_F(ManualScreenshots, OpenDialogAndQuitPrompt) {
  const SyntheticGame game = MakeGame({}, kGameFolder);
  const std::unique_ptr<Platform> qt = MakeQtPlatform();
  // The dialog starts in the current folder; the game's, for the picture.
  const QString before = QDir::currentPath();
  QDir::setCurrent(QStringFromPath(game.exe_path.parent_path()));
  SaveModal(
      "open_dialog.png", [&] { qt->PickOpenFile(QtNameFilter(msg::OpenFilter()), {}); },
      [](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
  QDir::setCurrent(before);

  SaveModal(
      "quit_prompt.png",
      [&] {
        qt->ShowMessage(msg::ExitCaption(), msg::ExitQuestion(), MessageButtons::kYesNoCancel,
                        MessageIcon::kQuestion);
      },
      [](QWidget* w) { qobject_cast<QMessageBox*>(w)->reject(); });
}

}  // namespace
}  // namespace tarvex
