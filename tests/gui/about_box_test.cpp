// SPDX-License-Identifier: GPL-3.0-or-later
// The about box through Help → О программе: its components and texts, and the two links'
// colours, cursor and clicks.
#include <QAction>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include "gui/app/taboutbox.h"
#include "modal_dialog.h"
#include "window_fixture.h"

namespace tarvex {
namespace {

// Opens the about box by triggering the N3 action of a started window, then inspects and drives it
// from a callback while it is open. StartWindow has to come before InAboutBox, which looks the
// action up in that window. The helpers send events straight to a label and read the effect back
// from its palette and from the application's override cursor, while platform_ records what a
// click on a link opens.
class AboutBoxTest : public WindowTest {
 public:
  void InAboutBox(const std::function<void(TAboutBox&)>& drive) {
    DriveModal<TAboutBox>([this] { Find<QAction>("N3")->trigger(); }, drive);
    // findChild searches the form's whole subtree, so a box that was only hidden but still belongs
    // to the form fails here.
    EXPECT_EQ(form_->findChild<TAboutBox*>(), nullptr) << "the box outlives its closing";
  }

  // ASSERT_NE needs a void function, so a missing label is only recorded as a failure and null is
  // returned; callers use the result unchecked.
  static QLabel* Label(QDialog& box, const char* name) {
    auto* label = box.findChild<QLabel*>(QLatin1String(name));
    EXPECT_NE(label, nullptr) << name;
    return label;
  }

  // sendEvent delivers before it returns, so callers can check the effect on the next line, and
  // the real pointer stays where it is.
  static void MoveOver(QLabel* label) {
    QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), label->mapToGlobal(QPointF(3, 3)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(label, &move);
  }

  static void Leave(QLabel* label) {
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(label, &leave);
  }

  static QColor TextColour(QLabel* label) { return label->palette().color(QPalette::WindowText); }

  // The override cursor belongs to the application, not the label, and is null when none is set,
  // hence the test before reading its shape.
  static bool HandCursor() {
    return QApplication::overrideCursor() != nullptr &&
           QApplication::overrideCursor()->shape() == Qt::PointingHandCursor;
  }
};

TEST_F(AboutBoxTest, ShowsTheProductItsMakersAndOk) {
  StartWindow();
  InAboutBox([](TAboutBox& box) {
    EXPECT_EQ(box.windowTitle(), QStringLiteral("О программе"));
    EXPECT_TRUE(box.isModal());
    EXPECT_EQ(box.size(), QSize(298, 256));
    // Equal limits mean the user cannot resize the box.
    EXPECT_EQ(box.minimumSize(), box.maximumSize());
    // The title bar: a title and a close box only (see DialogTitleBars).
    EXPECT_EQ(box.palette().color(QPalette::Window), QColor(231, 234, 241));

    const std::pair<const char*, QString> texts[] = {
        {"ProductName", QStringLiteral("Tarvex")},
        {"Version", QStringLiteral("Версия   0.8")},
        {"Label3", QStringLiteral("Tarvex")},
        {"Label1", QStringLiteral("Команда Tarvex")},
        {"MailTo", QStringLiteral("team@tarvex.example")},
        {"Syte", QStringLiteral("www.tarvex.example")},
    };
    for (const auto& [name, text] : texts) EXPECT_EQ(Label(box, name)->text(), text) << name;
    EXPECT_TRUE(Label(box, "Label3")->wordWrap());
    EXPECT_TRUE(Label(box, "Label3")->alignment() & Qt::AlignHCenter);

    QLabel* icon = Label(box, "ProgramIcon");
    EXPECT_EQ(icon->size(), QSize(95, 87));
    EXPECT_EQ(icon->pixmap().size(), QSize(100, 100));
    // Scaling fits the 100 by 100 picture into the 95 by 87 label instead of cropping it.
    EXPECT_TRUE(icon->hasScaledContents());

    const QString dir = qEnvironmentVariable("TARVEX_SCREENSHOT_DIR");
    if (!dir.isEmpty()) box.grab().save(dir + QStringLiteral("/about_box.png"));

    auto* ok = box.findChild<QPushButton*>(QStringLiteral("OKButton"));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), QStringLiteral("OK"));
    EXPECT_TRUE(ok->isDefault());
    ok->click();
    EXPECT_FALSE(box.isVisible());
  });
}

TEST_F(AboutBoxTest, LinksLightUpAndOpenWithoutClosingTheBox) {
  StartWindow();
  struct Case {
    const char* name;
    QString opened;
  };
  const Case links[] = {{"MailTo", QStringLiteral("mailto:team@tarvex.example")},
                        {"Syte", QStringLiteral("http://www.tarvex.example")}};
  platform_.shell_error = QStringLiteral("no browser");  // not looked at: nothing is shown
  InAboutBox([&](TAboutBox& box) {
    for (const Case& c : links) {
      SCOPED_TRACE(c.name);
      QLabel* link = Label(box, c.name);
      EXPECT_EQ(TextColour(link), Label(box, "Label1")->palette().color(QPalette::WindowText))
          << "untouched: the panel's text colour";
      MoveOver(link);
      // Override cursors stack: if each move pushed one, two moves and one leave would leave one
      // behind, and the null check below would fail.
      MoveOver(link);
      EXPECT_EQ(TextColour(link), QColor(0, 0, 255));
      EXPECT_TRUE(HandCursor());
      // Without this the second link's pass would also see the first link's address.
      platform_.shell_opens.clear();
      QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(3, 3));
      EXPECT_EQ(platform_.shell_opens, QStringList({c.opened}));
      EXPECT_TRUE(box.isVisible());
      Leave(link);
      EXPECT_EQ(TextColour(link), QColor(0, 0, 0));
      EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "one leave undoes any number of moves";
    }
    // Closed while the pointer is on a link: the cursor comes back all the same.
    MoveOver(Label(box, "Syte"));
    // No leave event is sent first, so closing itself has to restore the cursor.
    box.accept();
  });
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_TRUE(platform_.messages.empty());
  EXPECT_TRUE(platform_.standard_errors.isEmpty());
}

}  // namespace
}  // namespace tarvex
