// SPDX-License-Identifier: GPL-3.0-or-later
// Opening a game executable: File → Open, Ctrl+O, OpenBn, the command line and drops.
// The new document replaces the loaded one only once it has been read and recognised, so a
// failed open leaves the previous file loaded, shown and editable.
#include <QAction>
#include <QTableWidget>
#include <QToolButton>

#include "core/attach/relation_tables.h"
#include "core/game/document.h"
#include "core/game/open_game.h"
#include "core/game/save_recovery.h"
#include "core/gamedata/item_pictures.h"
#include "gui/app/recovery_message.h"
#include "gui/app/save_flow.h"
#include "gui/app/tform1.h"
#include "gui/attach/attach_editor.h"
#include "gui/editor/item_editor.h"
#include "gui/editor/name_editor.h"
#include "gui/frame/list_filling.h"
#include "gui/frame/messages.h"
#include "gui/frame/path_text.h"
#include "gui/frame/platform.h"
#include "gui/frame/refusal_texts.h"
#include "gui/frame/widget_groups.h"
#include "gui/history/edit_menu.h"
#include "gui/table/item_table_window.h"
#include "gui/widgets/cp1251_text.h"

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
  QString text = msg::CannotOpen(path);
  // Beside the message that names the file: why, where the window can say it.
  QString cause;
  switch (outcome.cause) {
    case OpenCause::kNotAFile: cause = NotAFileText(outcome.kind); break;
    case OpenCause::kEntryDamaged: cause = EntryDamagedText(Cp1251ToQString(outcome.entry)); break;
    case OpenCause::kEntryTooLarge: cause = EntryTooLargeText(Cp1251ToQString(outcome.entry)); break;
    case OpenCause::kCopyNotWritten:
    case OpenCause::kUnspecified: break;
  }
  if (!cause.isEmpty()) text += QLatin1Char('\n') + cause;
  return {msg::SmallError(), text};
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

void TForm1::OpenPath(const QString& path) { OpenPath(PathFromQString(path)); }

void TForm1::OpenPath(const std::filesystem::path& path) {
  if (!save_flow_->ConfirmDiscardOrSave()) return;  // edits of the file loaded now
  // Each folder of the game is listed once for the whole open.
  FolderListings listings;
  // What a save that died half way left in the game's folder is settled before anything is read.
  const RecoveryMessage recovered =
      RecoveryMessageOf(RecoverGameFolder(path, SystemFileCalls(), kWriterLockWait, &listings));
  if (!recovered.text.isEmpty()) {
    platform_->ShowMessage(msg::SaveTroubleCaption(), recovered.text, MessageButtons::kOk, recovered.icon);
  }
  const bool guard_before = edit_guard_;
  edit_guard_ = false;
  OpenOutcome outcome = OpenGameDocument(path, ArchiveCopies::kWriteLoose, &listings);
  if (outcome.doc == nullptr) {
    const FailureMessage m = MessageOf(outcome);
    platform_->ShowMessage(m.caption, m.text, MessageButtons::kOk, MessageIcon::kError);
    edit_guard_ = guard_before;
    return;
  }
  doc_ = std::move(outcome.doc);
  ShowOpenedDocument(QString::fromUtf8(PathText(path).c_str()), &listings);
}

void TForm1::ShowOpenedDocument(const QString& chosen_path, FolderListings* listings) {
  const Status pictures =
      LoadSmallPictures(doc_->GameFolder, doc_->Build().name, doc_->SmallPictures, true, listings);
  // The shop texts of the file before go before a message can show them, and when the new
  // file has none; otherwise showing its first item replaces them.
  if (!pictures.ok() || doc_->NoShopTexts) names_->ClearShopTexts();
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

  names_->EnableFor(shop);
  SetEnabled(true, c_.Other, c_.Items);
  FillOtherList(c_.AttachesAndOther, *doc_);
  item_editor_->SetAmmoTypeNames(AmmoTypeLongNames(*doc_));
  attach_editor_->ReshowSecondView();
  edit_guard_ = true;
  setWindowTitle(msg::CaptionBase() + QStringLiteral(" - ") + ShownPath(chosen_path));
  if (!c_.Annot->isHidden()) c_.Annot->setFocus();
  UpdatePatchState();

  // The edits of the file before were saved or given up when the user answered.
  save_flow_->Reset();
  ShowStatus(QString());  // what was done to the game before
  edit_menu_->DocumentOpened();
  if (item_table_ != nullptr) item_table_->DocumentOpened();
}

void TForm1::UpdatePatchState() { attach_editor_->UpdatePatchState(); }

bool TForm1::PatchInstalled() const { return attach_editor_->PatchInstalled(); }

}  // namespace tarvex
