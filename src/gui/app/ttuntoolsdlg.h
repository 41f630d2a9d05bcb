// SPDX-License-Identifier: GPL-3.0-or-later
// The tools settings dialog (Tools → Настройка): one row per external tool with its path and
// a browse button. OK takes a tool's path only when its box holds exactly the path last chosen
// with that tool's browse button; a path typed by hand is not taken.
#pragma once

#include <QDialog>
#include <array>

class QLineEdit;
class QPushButton;

namespace tarvex {

class Platform;
class ToolSettings;

class TTunToolsDlg : public QDialog {
  Q_OBJECT

 public:
  TTunToolsDlg(ToolSettings& tools, Platform& platform, QWidget* parent = nullptr);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FormActivate();
  void OpenPathClick(std::size_t row);  // OpenSLFPathClick, OpenSTIPathClick, OpenEDTPathClick
  void OKBtnClick();
  void CommitToolPaths();

  ToolSettings& tools_;
  Platform& platform_;
  std::array<QLineEdit*, 3> path_boxes_{};  // SLFPath, STIPath, EDTPath
  QPushButton* ok_ = nullptr;
  QString filter_;
  bool activated_ = false;
};

}  // namespace tarvex
