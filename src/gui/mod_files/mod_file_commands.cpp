// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/mod_files/mod_file_commands.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QMenu>
#include <algorithm>
#include <memory>

#include "core/base/file_io.h"
#include "core/game/document_changes.h"
#include "gui/frame/messages.h"
#include "gui/frame/description_texts.h"
#include "gui/frame/mod_file_host.h"
#include "gui/frame/path_text.h"
#include "gui/frame/platform.h"
#include "gui/frame/several_files.h"
#include "gui/mod_files/mod_conflict_dialog.h"
#include "mods/apply_mods.h"
#include "mods/data_error.h"
#include "mods/game_changes.h"
#include "mods/mod_file.h"

namespace tarvex {
namespace {

// Writes the edits of the open game as a mod file, and applies mod files to the open game. Saving
// rebuilds the game from the baseline bytes, compares it with the edited document and writes the
// differences as JSON. Applying reads all the files, asks about those made for another build, and
// works out the changes and conflicts before any of them is made. Without conflicts ApplyChosen
// runs at once; otherwise it runs when the conflict dialog is accepted, after the menu handler has
// returned.
QString SaveCaption() { return ModFileCommands::tr("Сохранить правки как мод"); }
QString ApplyCaption() { return ModFileCommands::tr("Применить мод"); }
QString ModFilter() { return QtNameFilter(ModFileCommands::tr("Мод|*.json|Все файлы|*")); }
QString ModSuffix() { return QStringLiteral("json"); }

// Where a conflict's field is: the item by its number and short name, or the table's row.
QString PlaceText(const GameDocument& doc, const mods::ModConflict& c) {
  // Without a table the conflict's row is a byte position in the executable.
  if (!c.table) return ModFileCommands::tr("Исполняемый файл, байт %1").arg(c.row);
  if (*c.table == mods::TableId::kItems) {
    // Without description texts the item is named by its number alone.
    const QString name = doc.ItemDescBuffer.empty() ? QString() : ReadDescText(doc.ItemDescBuffer, c.row, DescText::kShortName);
    return name.isEmpty() ? ModFileCommands::tr("Предмет %1").arg(c.row)
                          : ModFileCommands::tr("Предмет %1 «%2»").arg(c.row).arg(name);
  }
  return ModFileCommands::tr("Таблица %1, строка %2").arg(QString::fromLatin1(mods::TableOf(*c.table).name)).arg(c.row);
}

QString BuildText(const mods::FileBuild& b) {
  return ModFileCommands::tr("«%1» (строка %2)").arg(QString::fromStdString(b.name)).arg(b.row);
}

// The items whose records or texts a change of the document's bytes touched, in order.
std::vector<int> ItemsChanged(const DocumentBytes& before, const GameDocument& doc) {
  std::vector<int> items;
  for (const DocumentChange& c : ListDocumentChanges(before, doc)) {
    const bool item = c.place == ChangePlace::kItemText || c.place == ChangePlace::kItemField;
    // An item appears once however many of its fields changed, and changes in other places are
    // left out: changes to items 7, 3 and 7 give 3, 7 after the sort.
    if (item && std::find(items.begin(), items.end(), c.index) == items.end()) items.push_back(c.index);
  }
  std::sort(items.begin(), items.end());
  return items;
}

// The mods' changes made in the open game as one pending step, each conflict settled by its
// choice.
void ApplyChosen(ModFileHost& host, Platform& platform, const mods::ModApplication& application,
                 const std::vector<int>& choices) {
  GameDocument* doc = host.Document();
  // Taken before ApplyTo, since the count of changes, the list of items and the host's record of
  // the step all compare against these bytes.
  const DocumentBytes before = SnapshotOf(*doc);
  application.ApplyTo(*doc, choices);
  const std::size_t changes = ListDocumentChanges(before, *doc).size();
  // Choices that keep the game's values, or a mod already applied, can leave every byte as it was;
  // the host is then not told of a change.
  if (changes == 0) {
    platform.ShowMessage(ApplyCaption(), ModFileCommands::tr("Игра уже такова, какой её делает мод: ничего не изменилось."),
                         MessageButtons::kOk, MessageIcon::kInformation);
    return;
  }
  host.DocumentChangedFrom(before, ItemsChanged(before, *doc));
  host.ShowStatus(ModFileCommands::tr("Мод применён, правок: %n", nullptr, static_cast<int>(changes)));
}

}  // namespace

ModFileCommands::ModFileCommands(ModFileHost& host, Platform& platform, QAction* save_mod,
                                 QAction* apply_mod)
    : host_(host), platform_(platform) {
  connect(save_mod, &QAction::triggered, this, &ModFileCommands::MI_SaveModClick);
  connect(apply_mod, &QAction::triggered, this, &ModFileCommands::MI_ApplyModClick);
  for (QAction* action : {save_mod, apply_mod}) {
    // The entries are enabled or disabled each time a menu holding them is about to open. Only
    // menus that already contain the action are found here, so it must be added to its menu before
    // this object is made.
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
  // The copy keeps what the document holds besides its buffers; the baseline's bytes then replace
  // the contents of each buffer from offset 0.
  for (DocBuffer b : kDocBuffers) WriteBufferBytes(original, b, 0, (*baseline)[b]);
  const std::vector<mods::Change> changes = mods::ChangesBetween(original, *doc);
  // A note (the fit table's bytes, which a save writes from the pairs) is no change of a mod.
  if (std::none_of(changes.begin(), changes.end(),
                   [](const mods::Change& c) { return c.table || !c.after.is_null(); })) {
    // An empty list ends here too, as none_of is true for it, and the user is not asked for a file
    // name.
    Tell(SaveCaption(), tr("С открытия или последнего сохранения игры правок нет: мод не записан."),
         false);
    return;
  }
  const QString path = platform_.PickSaveFile(ModFilter(), ModSuffix());
  if (path.isEmpty()) return;
  // The notes left out of the test above are still passed on with the other changes.
  const std::string text = mods::ModFileJson(original, changes);
  const Status written = WriteFileAtomically(
      PathFromQString(path), ByteSpan(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  if (!written.ok()) {
    Tell(SaveCaption(), msg::CannotWrite(path) + QStringLiteral("\n\n") + QString::fromStdString(written.ToString()),
         true);
    return;
  }
  host_.ShowStatus(tr("Мод записан: %1").arg(path));
}

// The files are read and the questions answered before the pending edits are committed, so a
// return up to that point leaves both the game and its recorded edits alone.
void ModFileCommands::MI_ApplyModClick() {
  GameDocument* doc = host_.Document();
  if (doc == nullptr) return;
  const QStringList paths = PickOpenFiles(platform_, ModFilter(), ModSuffix());
  if (paths.isEmpty()) return;
  const QString refused = tr("Мод не применён, игра не изменена.\n\n");
  // Shared, because the dialog's handler needs the files and the application after this method has
  // returned.
  auto mod_files = std::make_shared<std::vector<mods::ModFile>>();
  try {
    // One file that cannot be read refuses them all; the mods are applied together or not at all.
    for (const QString& path : paths) mod_files->push_back(mods::ReadModFile(PathFromQString(path)));
  } catch (const mods::DataError& e) {
    Tell(ApplyCaption(), refused + QString::fromStdString(e.what()), true);
    return;
  }
  for (const mods::ModFile& mod : *mod_files) {
    // A mod that names no build, or the build that is open, raises no question.
    if (!mod.build || mod.build->row == doc->BuildIndex) continue;
    const mods::FileBuild game{doc->BuildIndex, doc->Build().name};
    const QString question = tr("Мод %1 сделан для версии игры %2, а открыта версия %3.\n\n"
                                "Применить его по именам полей и номерам предметов?")
                                 .arg(QString::fromStdString(mod.file), BuildText(*mod.build), BuildText(game));
    // Any answer but yes ends the whole command, including for mods already agreed to.
    if (platform_.ShowMessage(ApplyCaption(), question, MessageButtons::kYesNo, MessageIcon::kQuestion) !=
        MessageAnswer::kYes) {
      return;
    }
  }

  // Edits made so far are closed off first, so that they do not run together with the mods'
  // changes in one undo step.
  host_.CommitPendingEdits();
  std::shared_ptr<mods::ModApplication> application;
  try {
    // Compares the mods with the document as it stands now and may throw; the document is not
    // written until ApplyChosen.
    application = std::make_shared<mods::ModApplication>(*doc, *mod_files);
  } catch (const mods::DataError& e) {
    Tell(ApplyCaption(), refused + QString::fromStdString(e.what()), true);
    return;
  }
  if (application->Conflicts().empty()) {
    ApplyChosen(host_, platform_, *application, {});
    return;
  }
  // The choices are made in a dialog of its own; the game is changed only by Применить.
  std::vector<QString> places, names;
  // Places follow the order of the conflicts and names that of the files, as the dialog pairs them
  // by index.
  for (const mods::ModConflict& c : application->Conflicts()) places.push_back(PlaceText(*doc, c));
  for (const mods::ModFile& mod : *mod_files) names.push_back(QFileInfo(QString::fromStdString(mod.file)).fileName());
  auto* dialog = new ModConflictDialog(application->Conflicts(), places, names, QApplication::activeWindow());
  // The dialog outlives this method and frees itself. Deletion on close is deferred to the event
  // loop, so the accepted handler can still read its choices.
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  connect(dialog, &QDialog::accepted, this, [this, dialog, application, mod_files] {
    // The document is asked for again, not captured, as the game may have been closed while the
    // dialog was up.
    if (host_.Document() != nullptr) ApplyChosen(host_, platform_, *application, dialog->Choices());
  });
  dialog->open();
}

}  // namespace tarvex
