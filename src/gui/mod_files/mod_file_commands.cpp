#include "gui/mod_files/mod_file_commands.h"

#include <QAction>
#include <QMenu>
#include <algorithm>

#include "core/base/file_io.h"
#include "core/game/document_changes.h"
#include "gui/frame/messages.h"
#include "gui/frame/mod_file_host.h"
#include "gui/frame/path_text.h"
#include "gui/frame/platform.h"
#include "mods/apply_mods.h"
#include "mods/data_error.h"
#include "mods/game_changes.h"
#include "mods/mod_file.h"

namespace tarvex {
namespace {

QString SaveCaption() { return ModFileCommands::tr("Сохранить правки как мод"); }
QString ApplyCaption() { return ModFileCommands::tr("Применить мод"); }
QString ModFilter() { return QtNameFilter(ModFileCommands::tr("Мод|*.json|Все файлы|*")); }
QString ModSuffix() { return QStringLiteral("json"); }

// A message box holds this many conflicts; the rest are counted. tarvex-cli apply lists all.
constexpr int kConflictsShown = 30;

QString ConflictsText(const mods::ModConflicts& conflicts) {
  QString text = ModFileCommands::tr("Мод не применён, игра не изменена.\nКонфликтов: %1\n").arg(conflicts.size());
  const int shown = std::min<int>(kConflictsShown, static_cast<int>(conflicts.size()));
  for (int i = 0; i < shown; ++i) text += QLatin1Char('\n') + QString::fromStdString(conflicts[static_cast<std::size_t>(i)]);
  if (shown < static_cast<int>(conflicts.size())) {
    text += ModFileCommands::tr("\n… и ещё %1").arg(static_cast<int>(conflicts.size()) - shown);
  }
  return text;
}

QString BuildText(const mods::FileBuild& b) {
  return ModFileCommands::tr("«%1» (строка %2)").arg(QString::fromStdString(b.name)).arg(b.row);
}

// The items whose records or texts a change of the document's bytes touched, in order.
std::vector<int> ItemsChanged(const DocumentBytes& before, const GameDocument& doc) {
  std::vector<int> items;
  for (const DocumentChange& c : ListDocumentChanges(before, doc)) {
    const bool item = c.place == ChangePlace::kItemText || c.place == ChangePlace::kItemField;
    if (item && std::find(items.begin(), items.end(), c.index) == items.end()) items.push_back(c.index);
  }
  std::sort(items.begin(), items.end());
  return items;
}

}  // namespace

ModFileCommands::ModFileCommands(ModFileHost& host, Platform& platform, QAction* save_mod,
                                 QAction* apply_mod)
    : host_(host), platform_(platform) {
  connect(save_mod, &QAction::triggered, this, &ModFileCommands::MI_SaveModClick);
  connect(apply_mod, &QAction::triggered, this, &ModFileCommands::MI_ApplyModClick);
  for (QAction* action : {save_mod, apply_mod}) {
    for (QObject* holder : action->associatedObjects()) {
      if (auto* menu = qobject_cast<QMenu*>(holder)) {
        connect(menu, &QMenu::aboutToShow, this,
                [this, action] { action->setEnabled(host_.Document() != nullptr); });
      }
    }
  }
}

void ModFileCommands::Tell(const QString& caption, const QString& text, bool error) {
  platform_.ShowMessage(caption, text, MessageButtons::kOk,
                        error ? MessageIcon::kError : MessageIcon::kInformation);
}

void ModFileCommands::MI_SaveModClick() {
  GameDocument* doc = host_.Document();
  const DocumentBytes* baseline = host_.Baseline();
  if (doc == nullptr || baseline == nullptr) return;
  // The game as last opened or saved, against the game as edited.
  GameDocument original = *doc;
  for (DocBuffer b : kDocBuffers) WriteBufferBytes(original, b, 0, (*baseline)[b]);
  const std::vector<mods::Change> changes = mods::ChangesBetween(original, *doc);
  // A note (the fit table's bytes, which a save writes from the pairs) is no change of a mod.
  if (std::none_of(changes.begin(), changes.end(),
                   [](const mods::Change& c) { return c.table || !c.after.is_null(); })) {
    Tell(SaveCaption(), tr("С открытия или последнего сохранения игры правок нет: мод не записан."),
         false);
    return;
  }
  const QString path = platform_.PickSaveFile(ModFilter(), ModSuffix());
  if (path.isEmpty()) return;
  const std::string text = mods::ModFileJson(original, changes);
  const Status written = WriteFileAtomically(
      PathFromQString(path), ByteSpan(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  if (!written.ok()) {
    Tell(SaveCaption(), msg::CannotWrite(path) + QStringLiteral("\n\n") + QString::fromStdString(written.ToString()),
         true);
  }
}

void ModFileCommands::MI_ApplyModClick() {
  GameDocument* doc = host_.Document();
  if (doc == nullptr) return;
  const QString path = platform_.PickOpenFile(ModFilter(), ModSuffix());
  if (path.isEmpty()) return;
  const QString refused = tr("Мод не применён, игра не изменена.\n\n");
  mods::ModFile mod;
  try {
    mod = mods::ReadModFile(PathFromQString(path));
  } catch (const mods::DataError& e) {
    Tell(ApplyCaption(), refused + QString::fromStdString(e.what()), true);
    return;
  }
  if (mod.build && mod.build->row != doc->BuildIndex) {
    const mods::FileBuild game{doc->BuildIndex, doc->Build().name};
    const QString question = tr("Мод сделан для версии игры %1, а открыта версия %2.\n\n"
                                "Применить его по именам полей и номерам предметов?")
                                 .arg(BuildText(*mod.build), BuildText(game));
    if (platform_.ShowMessage(ApplyCaption(), question, MessageButtons::kYesNo, MessageIcon::kQuestion) !=
        MessageAnswer::kYes) {
      return;
    }
  }

  host_.CommitPendingEdits();
  const DocumentBytes before = SnapshotOf(*doc);
  mods::ModConflicts conflicts;
  try {
    // All or nothing: a conflict or a bad entry leaves the document as it was.
    conflicts = mods::ApplyMods(*doc, {mod});
  } catch (const mods::DataError& e) {
    Tell(ApplyCaption(), refused + QString::fromStdString(e.what()), true);
    return;
  }
  if (!conflicts.empty()) {
    platform_.ShowMessage(ApplyCaption(), ConflictsText(conflicts), MessageButtons::kOk, MessageIcon::kWarning);
    return;
  }
  if (ListDocumentChanges(before, *doc).empty()) {
    Tell(ApplyCaption(), tr("Игра уже такова, какой её делает мод: ничего не изменилось."), false);
    return;
  }
  host_.DocumentChangedFrom(before, ItemsChanged(before, *doc));
}

}  // namespace tarvex
