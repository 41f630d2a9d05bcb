// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/app/tool_settings.h"

#include <QAction>
#include <QListView>

#include "gui/widgets/cp1251_text.h"

namespace tarvex {

// Keeps each tool's path in two forms, Unicode in its run action and CP1251 bytes in the shared
// configuration lines: Load copies from lines to actions, Commit sets both, and each then reloads
// the list's model.
ToolSettings::ToolSettings(std::array<QAction*, 3> run_actions, ConfigLines& lines,
                           QListView* line_list)
    : actions_(run_actions), lines_(lines), model_(new ConfigLinesModel(lines, line_list)) {
  line_list->setModel(model_);
}

ToolSettings::~ToolSettings() = default;

void ToolSettings::Load() {
  changed_ = false;
  ShowLines();
  for (ToolKey key : kToolKeys) {
    if (const auto path = ToolPath(lines_, key)) actions_[Index(key)]->setData(Cp1251ToQString(*path));
  }
}

QString ToolSettings::Path(ToolKey key) const { return actions_[Index(key)]->data().toString(); }

void ToolSettings::Commit(ToolKey key, const QString& path) {
  actions_[Index(key)]->setData(path);
  const std::string bytes = QStringToCp1251(path);
  // Rewriting the last line of the key with its own value changes nothing.
  changed_ = changed_ || ToolPath(lines_, key) != bytes;
  // Must follow the comparison, which needs the old value. A missing key line differs even from an
  // empty path, so its first Commit counts as a change.
  CommitToolPath(lines_, key, bytes);
  ShowLines();
}

void ToolSettings::ShowLines() { model_->Reload(); }

}  // namespace tarvex
