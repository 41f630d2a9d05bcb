#include "gui/app/tool_settings.h"

#include <QAction>
#include <QListWidget>

#include "gui/widgets/cp1251_text.h"

namespace tarvex {

ToolSettings::ToolSettings(std::array<QAction*, 3> run_actions, ConfigLines& lines,
                           QListWidget* line_list)
    : actions_(run_actions), lines_(lines), line_list_(line_list) {}

void ToolSettings::Load() {
  ShowLines();
  for (ToolKey key : kToolKeys) {
    if (const auto path = ToolPath(lines_, key)) actions_[Index(key)]->setData(Cp1251ToQString(*path));
  }
}

QString ToolSettings::Path(ToolKey key) const { return actions_[Index(key)]->data().toString(); }

void ToolSettings::Commit(ToolKey key, const QString& path) {
  actions_[Index(key)]->setData(path);
  CommitToolPath(lines_, key, QStringToCp1251(path));
  ShowLines();
}

void ToolSettings::ShowLines() {
  line_list_->clear();
  for (const std::string& line : lines_) line_list_->addItem(Cp1251ToQString(line));
}

}  // namespace tarvex
