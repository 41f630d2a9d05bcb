// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/app/tools_menu.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QListView>
#include <system_error>

#include "core/gamedata/game_path.h"
#include "gui/app/interface_language.h"
#include "gui/app/taboutbox.h"
#include "gui/app/tool_settings.h"
#include "gui/app/ttuntoolsdlg.h"
#include "gui/frame/desktop_open.h"
#include "gui/frame/messages.h"
#include "gui/frame/path_text.h"
#include "gui/frame/platform.h"

namespace tarvex {

ToolsMenu::ToolsMenu(Platform& platform, const MainWindowComponents& c, QWidget* window)
    : platform_(platform), c_(c), window_(window) {
  tool_settings_ = std::make_unique<ToolSettings>(
      std::array<QAction*, 3>{c_.RunSLF, c_.RunSTI, c_.RunEDT}, config_lines_, c_.ListBox1);
  for (QAction* run : {c_.RunSLF, c_.RunSTI, c_.RunEDT, c_.RunManual}) {
    connect(run, &QAction::triggered, this, [this, run] { RunActionExecute(run); });
  }
  connect(c_.MI_TunTools, &QAction::triggered, this, &ToolsMenu::MI_TunToolsClick);
  connect(c_.N3, &QAction::triggered, this, &ToolsMenu::N3Click);
  connect(c_.N4, &QAction::triggered, this, &ToolsMenu::N4Click);
  connect(c_.MI_UserGuide, &QAction::triggered, this, &ToolsMenu::MI_UserGuideClick);
}

ToolsMenu::~ToolsMenu() = default;

void ToolsMenu::Load(const std::filesystem::path& start_folder) {
  loaded_ = true;
  config_path_ = start_folder / "edit_kdl.ini";
  Configuration configuration = ReadConfiguration(config_path_);
  config_lines_ = std::move(configuration.lines);
  keep_file_ = configuration.keep_file;
  tool_settings_->Load();
  manual_path_ = start_folder / "Manual.chm";
  c_.RunManual->setData(QStringFromPath(manual_path_));
}

void ToolsMenu::WriteConfigurationAtClose() {
  if (!loaded_) return;
  const bool written = !keep_file_ && WriteConfiguration(config_path_, config_lines_).ok();
  if (!written && tool_settings_->Changed()) {
    platform_.ShowMessage(msg::SmallError(), msg::CannotWrite(QStringFromPath(config_path_)),
                          MessageButtons::kOk, MessageIcon::kError);
  }
}

// The path is handed over untested, empty or not; a failure shows the system's text.
void ToolsMenu::RunActionExecute(QAction* run) {
  const QString failure = platform_.ShellOpen(run->data().toString());
  if (!failure.isEmpty()) platform_.ShowStandardError(failure);
}

void ToolsMenu::MI_TunToolsClick() {
  TTunToolsDlg dialog(*tool_settings_, platform_, window_);
  dialog.exec();
}

void ToolsMenu::N3Click() {
  TAboutBox box(platform_, window_);
  box.exec();
}

// The manual's name is matched without regard to letter case, as the game's files are.
// Without a Manual.chm in the start folder, the manual shipped with the program stands in.
void ToolsMenu::N4Click() {
  const std::filesystem::path manual = ResolveGamePath(manual_path_.parent_path(), "\\Manual.chm");
  std::error_code error;
  if (manual_path_.empty() || !std::filesystem::is_regular_file(manual, error)) {
    const QString shipped = ShippedManual();
    if (!shipped.isEmpty()) {
      OpenOrSayWhyNot(platform_, this, shipped, msg::CannotOpen(shipped));
      return;
    }
    platform_.ShowMessage(tr("Ошибочка!"), tr("Не нашёл файла Manual.chm"),
                          MessageButtons::kOk, MessageIcon::kError);
    return;
  }
  c_.RunManual->setData(QStringFromPath(manual));
  c_.RunManual->trigger();
}

// The pages in the interface language first; the Russian ones are there in any case.
QStringList ToolsMenu::ShippedManualPlaces() const {
  const QDir program(platform_.ProgramFolder());
  const QString english = CurrentInterfaceLanguage() == InterfaceLanguage::kEnglish ? QStringLiteral("en/")
                                                                                    : QString();
  QStringList places;
  for (const QString& pages : {english, QString()}) {
    for (const char* folder : {"manual/", "../share/doc/tarvex/manual/"})
      places << QDir::toNativeSeparators(
          QDir::cleanPath(program.filePath(QLatin1String(folder) + pages + QStringLiteral("index.html"))));
  }
  places.removeDuplicates();
  return places;
}

QString ToolsMenu::ShippedManual() const {
  for (const QString& page : ShippedManualPlaces())
    if (QFileInfo(page).isFile()) return page;
  return QString();
}

// The user manual: in manual/ beside the program in the build folder, or where it is installed
// beside bin/; opened with the desktop's browser.
void ToolsMenu::MI_UserGuideClick() {
  const QString page = ShippedManual();
  if (!page.isEmpty()) {
    OpenOrSayWhyNot(platform_, this, page, msg::CannotOpen(page));
    return;
  }
  platform_.ShowMessage(tr("Ошибочка!"),
                        tr("Не нашёл руководства пользователя:\n%1").arg(ShippedManualPlaces().join(QLatin1Char('\n'))),
                        MessageButtons::kOk, MessageIcon::kError);
}

}  // namespace tarvex
