// SPDX-License-Identifier: GPL-3.0-or-later
// The tools and help menus: the external tools' run actions (F5, F6, F7), their settings
// dialog, the manual (F1), the user manual and the about box; and the configuration file that keeps the tools'
// paths, read at the window's first activation and written at its close.
#pragma once

#include <QObject>
#include <QStringList>
#include <filesystem>
#include <memory>

#include "core/config/config_lines.h"
#include "gui/frame/main_window_layout.h"

class QAction;
class QWidget;

namespace tarvex {

class Platform;
class ToolSettings;

class ToolsMenu : public QObject {
  Q_OBJECT

 public:
  // Connects the menus' entries of `c`; `window` owns the dialogs.
  ToolsMenu(Platform& platform, const MainWindowComponents& c, QWidget* window);
  ~ToolsMenu() override;

  // Reads the configuration and finds the manual in `start_folder`.
  void Load(const std::filesystem::path& start_folder);
  // Written on every close after a Load. A configuration that cannot be written is reported
  // only when this run changed it: otherwise nothing is lost, and a start folder without write
  // access (a desktop launcher's) would complain at every close.
  void WriteConfigurationAtClose();

  const std::filesystem::path& ConfigurationPath() const { return config_path_; }
  const std::filesystem::path& ManualPath() const { return manual_path_; }
  const ConfigLines& ConfigurationLines() const { return config_lines_; }

  void RunActionExecute(QAction* run);
  void MI_TunToolsClick();
  void N3Click();
  void N4Click();
  void MI_UserGuideClick();

 private:
  // Where the user manual shipped with the program is looked for, in order, and the first
  // that is there (empty for none).
  QStringList ShippedManualPlaces() const;
  QString ShippedManual() const;

  Platform& platform_;
  const MainWindowComponents& c_;
  QWidget* window_;
  bool loaded_ = false;
  std::filesystem::path config_path_;
  std::filesystem::path manual_path_;
  ConfigLines config_lines_;  // what is written back at close, bytes as read
  bool keep_file_ = false;    // a file stands there that was not read: it is not written over
  std::unique_ptr<ToolSettings> tool_settings_;
};

}  // namespace tarvex
