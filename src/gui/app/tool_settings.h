// SPDX-License-Identifier: GPL-3.0-or-later
// The three external tools of the tools menu: their paths (the file names of the run actions
// RunSLF, RunSTI and RunEDT), the paths last chosen with the settings dialog's browse buttons
// during this run, and how a path the dialog takes goes into the configuration lines.
#pragma once

#include <QString>
#include <array>

#include "core/config/config_lines.h"
#include "gui/app/config_lines_model.h"

class QAction;
class QListView;

namespace tarvex {

// In the order the settings dialog handles them.
inline constexpr std::array<ToolKey, 3> kToolKeys = {ToolKey::kSlf, ToolKey::kSti, ToolKey::kEdt};

class ToolSettings {
 public:
  // `lines` is the window's copy of the configuration file, `line_list` the hidden list that
  // shows it; the run actions are in the order of kToolKeys. None is owned.
  ToolSettings(std::array<QAction*, 3> run_actions, ConfigLines& lines, QListView* line_list);
  ~ToolSettings();

  // After the lines were read: shows them, and sets each tool whose key has a line.
  void Load();

  QString Path(ToolKey key) const;
  const QString& Browsed(ToolKey key) const { return browsed_[Index(key)]; }
  void SetBrowsed(ToolKey key, const QString& path) { browsed_[Index(key)] = path; }

  // The tool takes `path`; its key line is replaced in place or inserted.
  void Commit(ToolKey key, const QString& path);
  // Whether a Commit changed the lines since they were loaded.
  bool Changed() const { return changed_; }

 private:
  static std::size_t Index(ToolKey key) { return static_cast<std::size_t>(key); }
  void ShowLines();

  std::array<QAction*, 3> actions_;
  ConfigLines& lines_;
  ConfigLinesModel* model_;  // owned by the list
  bool changed_ = false;
  std::array<QString, 3> browsed_;  // never stored
};

}  // namespace tarvex
