// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's own texts (standard buttons, the file dialog) are Russian whatever the system's language:
// Qt loads no translation by itself, the program installs its Russian one at start-up (the test
// program does the same).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace tarvex {
namespace {

TEST(QtTexts, StandardButtonsAndTheFileDialogSpeakRussian) {
  QMessageBox box(QMessageBox::Question, QStringLiteral("Выход"), QStringLiteral("?"),
                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
  const std::pair<QMessageBox::StandardButton, QString> buttons[] = {
      {QMessageBox::Yes, QStringLiteral("&Да")},
      {QMessageBox::No, QStringLiteral("&Нет")},
      {QMessageBox::Cancel, QStringLiteral("Отмена")}};
  for (const auto& [button, text] : buttons) {
    EXPECT_EQ(box.button(button)->text(), text)
        << "Qt's Russian translation (qtbase_ru, Debian: qt6-translations-l10n) is not loaded";
  }

  QFileDialog dialog;
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  const auto* look_in = dialog.findChild<QLabel*>(QStringLiteral("lookInLabel"));
  const auto* file_name = dialog.findChild<QLabel*>(QStringLiteral("fileNameLabel"));
  const auto* box_of_buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
  ASSERT_TRUE(look_in != nullptr && file_name != nullptr && box_of_buttons != nullptr);
  EXPECT_EQ(look_in->text(), QStringLiteral("Перейти к:"));
  EXPECT_EQ(file_name->text(), QStringLiteral("&Имя файла:"));
  EXPECT_EQ(box_of_buttons->button(QDialogButtonBox::Open)->text(), QStringLiteral("&Открыть"));
  EXPECT_EQ(box_of_buttons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Отмена"));
}

}  // namespace
}  // namespace tarvex
