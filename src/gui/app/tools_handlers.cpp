// The tools and help menus: the external tools' run actions (F5, F6, F7), their settings
// dialog, the manual (F1) and the about box.
#include <QAction>
#include <QListWidget>

#include "core/gamedata/game_path.h"
#include "gui/app/taboutbox.h"
#include "gui/app/tform1.h"
#include "gui/app/tool_settings.h"
#include "gui/app/ttuntoolsdlg.h"
#include "gui/frame/path_text.h"
#include "gui/frame/platform.h"

namespace tarvex {

void TForm1::ConnectToolHandlers() {
  tool_settings_ = std::make_unique<ToolSettings>(
      std::array<QAction*, 3>{c_.RunSLF, c_.RunSTI, c_.RunEDT}, config_lines_, c_.ListBox1);
  for (QAction* run : {c_.RunSLF, c_.RunSTI, c_.RunEDT, c_.RunManual}) {
    connect(run, &QAction::triggered, this, [this, run] { RunActionExecute(run); });
  }
  connect(c_.MI_TunTools, &QAction::triggered, this, &TForm1::MI_TunToolsClick);
  connect(c_.N3, &QAction::triggered, this, &TForm1::N3Click);
  connect(c_.N4, &QAction::triggered, this, &TForm1::N4Click);
}

// The path is handed over untested, empty or not; a failure shows the system's text.
void TForm1::RunActionExecute(QAction* run) {
  const QString failure = platform_->ShellOpen(run->data().toString());
  if (!failure.isEmpty()) platform_->ShowStandardError(failure);
}

void TForm1::MI_TunToolsClick() {
  TTunToolsDlg dialog(*tool_settings_, *platform_, this);
  dialog.exec();
}

void TForm1::N3Click() {
  TAboutBox box(*platform_, this);
  box.exec();
}

// The manual's name is matched without regard to letter case, as the game's files are.
void TForm1::N4Click() {
  const std::filesystem::path manual = ResolveGamePath(manual_path_.parent_path(), "\\Manual.chm");
  std::error_code error;
  if (manual_path_.empty() || !std::filesystem::is_regular_file(manual, error)) {
    platform_->ShowMessage(QStringLiteral("Ошибочка!"), QStringLiteral("Не нашёл файла Manual.chm"),
                           MessageButtons::kOk, MessageIcon::kError);
    return;
  }
  c_.RunManual->setData(QStringFromPath(manual));
  c_.RunManual->trigger();
}

}  // namespace tarvex
