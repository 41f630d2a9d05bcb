// The real message boxes of the Qt platform layer: the question about unsaved edits offers Да,
// Нет and Отмена, and Escape or the box's own close box answer Отмена, so no single key loses
// the edits.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <functional>

#include "gui/frame/messages.h"
#include "gui/frame/platform.h"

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

}  // namespace
}  // namespace tarvex
