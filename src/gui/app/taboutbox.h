// SPDX-License-Identifier: GPL-3.0-or-later
// The about box (Help → О программе): the product's picture, name and version, its makers,
// and two links, the e-mail address and the web site, opened through the desktop without
// closing the box.
#pragma once

#include <QDialog>

class QLabel;

namespace tarvex {

class Platform;

class TAboutBox : public QDialog {
  Q_OBJECT

 public:
  explicit TAboutBox(Platform& platform, QWidget* parent = nullptr);
  ~TAboutBox() override;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormActivate();
  void OKButtonClick() { accept(); }
  // MailToMouseMove, SyteMouseMove / MailToMouseLeave, SyteMouseLeave.
  void LinkMouseMove(QLabel* link);
  void LinkMouseLeave(QLabel* link);
  void MailToClick();
  void SyteClick();

  Platform& platform_;
  QLabel* mail_to_ = nullptr;
  QLabel* syte_ = nullptr;
  bool hand_cursor_ = false;  // the application-wide cursor is the pointing hand
  bool activated_ = false;
};

}  // namespace tarvex
