// Opening a game executable: File → Open, Ctrl+O, OpenBn, the command line and drops.
// The new document replaces the loaded one only once it has been read and recognised, so a
// failed open leaves the previous file loaded, shown and editable.
#include <QAction>
#include <QLabel>
#include <QTableWidget>
#include <QToolButton>

#include "core/attach/relation_tables.h"
#include "core/game/document.h"
#include "core/game/open_game.h"
#include "core/gamedata/item_pictures.h"
#include "gui/app/item_table_link.h"
#include "gui/app/list_filling.h"
#include "gui/app/messages.h"
#include "gui/app/path_text.h"
#include "gui/app/platform.h"
#include "gui/app/tform1.h"
#include "gui/app/widget_groups.h"
#include "gui/attach/attach_editor.h"
#include "gui/editor/item_editor.h"
#include "gui/history/edit_menu.h"
#include "gui/widgets/cp1251_text.h"
#include "gui/widgets/limited_line_edit.h"
#include "gui/widgets/limited_memo.h"

namespace tarvex {
namespace {

struct FailureMessage {
  QString caption;
  QString text;
};

FailureMessage MessageOf(const OpenOutcome& outcome) {
  const QString path = QString::fromUtf8(outcome.path.c_str());
  switch (outcome.failure) {
    case OpenFailure::kUnknownBuild: return {msg::BigError(), msg::UnknownBuild()};
    case OpenFailure::kNoMemoryExe: return {msg::SmallError(), msg::NoMemoryExe()};
    case OpenFailure::kNoMemoryItemDesc: return {msg::SmallError(), msg::NoMemoryItemDesc()};
    case OpenFailure::kNoMemoryShopDesc: return {msg::SmallError(), msg::NoMemoryShopDesc()};
    case OpenFailure::kCannotOpenExe:
    case OpenFailure::kCannotOpenArchive:
    case OpenFailure::kCannotOpenItemDesc:
    case OpenFailure::kCannotOpenShopDesc:
    case OpenFailure::kNone: break;
  }
  return {msg::SmallError(), msg::CannotOpen(path)};
}

QStringList AmmoTypeLongNames(const GameDocument& doc) {
  QStringList names;
  for (int k = 0; k < AmmoTypeCount(doc.Build()); ++k) {
    names.append(Cp1251ToQString(
        ReadAmmoTypeName(doc.ExeImage, doc.Build(), RelationTable::kAmmoTypeLongNames, k)));
  }
  return names;
}

}  // namespace

void TForm1::MI_F_OpenClick() {
  const QString path = platform_->PickOpenFile(QtNameFilter(msg::OpenFilter()),
                                               msg::OpenDefaultExtension());
  if (path.isEmpty()) return;
  OpenPath(path);
}

// Edits of the file loaded now would be lost: ask as closing does. False cancels the open.
bool TForm1::ConfirmDiscardOrSave() {
  if (unsaved_edits_ == 0) return true;
  const MessageAnswer answer = platform_->ShowMessage(
      msg::ExitCaption(), msg::ExitQuestion(), MessageButtons::kYesNo, MessageIcon::kQuestion);
  return answer != MessageAnswer::kYes || SaveAndReset();
}

void TForm1::OpenPath(const QString& path) {
  if (!ConfirmDiscardOrSave()) return;
  const bool guard_before = edit_guard_;
  edit_guard_ = false;
  OpenOutcome outcome = OpenGameDocument(PathFromQString(path));
  if (outcome.doc == nullptr) {
    const FailureMessage m = MessageOf(outcome);
    platform_->ShowMessage(m.caption, m.text, MessageButtons::kOk, MessageIcon::kError);
    edit_guard_ = guard_before;
    return;
  }
  doc_ = std::move(outcome.doc);
  ShowOpenedDocument(path);
}

void TForm1::ShowOpenedDocument(const QString& chosen_path) {
  c_.MirandoDescWin->clear();
  c_.MirandoName->clear();  // a build without shop texts shows none, not the last file's

  const Status pictures = LoadSmallPictures(doc_->GameFolder, doc_->Build().name, doc_->SmallPictures);
  if (!pictures.ok()) {
    platform_->ShowMessage(msg::SmallError(),
                           msg::CannotOpen(QString::fromUtf8(pictures.path().c_str())),
                           MessageButtons::kOk, MessageIcon::kError);
  }

  const bool shop = !doc_->NoShopTexts;
  c_.Annot->setEnabled(true);
  FillItemList(c_.Annot, *doc_);
  {
    const QSignalBlocker quiet(c_.Annot);
    c_.Annot->setCurrentCell(0, 1);
  }
  AnnotClick();

  SetEnabled(shop, c_.MirandoDescWin, c_.MirandoDescLabel, c_.MirandoName, c_.MirandoNameLabel);
  SetEnabled(true, c_.DescWin, c_.ShortName, c_.LongName, c_.Other, c_.Items);
  FillOtherList(c_.AttachesAndOther, *doc_);
  item_editor_->SetAmmoTypeNames(AmmoTypeLongNames(*doc_));
  attach_editor_->ReshowSecondView();
  edit_guard_ = true;
  setWindowTitle(msg::CaptionBase() + QStringLiteral(" - ") + chosen_path);
  if (ItemView()) c_.Annot->setFocus();
  UpdatePatchState();

  // The edits of the file before were saved or given up when the user answered.
  unsaved_edits_ = 0;
  c_.SaveBn->setEnabled(false);
  edit_menu_->DocumentOpened();
  item_table_->DocumentOpened();
}

void TForm1::UpdatePatchState() { attach_editor_->UpdatePatchState(); }

bool TForm1::PatchInstalled() const { return attach_editor_->PatchInstalled(); }

}  // namespace tarvex
