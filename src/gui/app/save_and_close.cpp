// Saving (File → Save, Ctrl+S, SaveBn) and the closing sequence.
#include <QCloseEvent>
#include <QFileInfo>
#include <QToolButton>

#include <filesystem>
#include <system_error>

#include "core/base/file_io.h"
#include "core/game/document.h"
#include "core/game/save_game.h"
#include "gui/app/item_table_link.h"
#include "gui/app/messages.h"
#include "gui/app/path_text.h"
#include "gui/app/platform.h"
#include "gui/app/tform1.h"
#include "gui/history/edit_menu.h"

namespace tarvex {
namespace {

// A file that is missing, is no file or may not be written could not be opened for writing;
// one that could be opened but not replaced (a full disk, a folder that takes no new file)
// could not be written.
QString SaveFailureText(const Status& failure) {
  const QString path = QString::fromUtf8(failure.path().c_str());
  const QFileInfo file(path);
  if (failure.code() != StatusCode::kIoError || path.isEmpty() || !file.isFile() ||
      !file.isWritable())
    return msg::CannotOpen(path);
  return msg::CannotWrite(path);
}

QStringList PathList(const std::vector<std::string>& paths) {
  QStringList list;
  for (const std::string& p : paths) list << QString::fromUtf8(p.c_str());
  return list;
}

}  // namespace

void TForm1::SaveClick() { SaveAndReset(); }

// A failed save keeps the edit count and the save button as they were, so the user is still
// asked before the edits are lost.
bool TForm1::SaveAndReset() {
  if (!SaveGameFilesReporting()) return false;
  unsaved_edits_ = 0;
  c_.SaveBn->setEnabled(false);
  return true;
}

bool TForm1::SaveGameFilesReporting() {
  if (doc_ == nullptr) {
    // Nothing is loaded: nothing is written; the message names no file.
    platform_->ShowMessage(msg::SmallError(), msg::CannotOpen(QString()), MessageButtons::kOk,
                           MessageIcon::kNone);
    return false;
  }
  if (!edit_menu_->BeforeSave()) return false;  // the backup failed: nothing is written
  const SaveOutcome outcome = SaveGameFiles(*doc_);
  edit_menu_->AfterSave(outcome.failure.ok());
  item_table_->Saved();
  if (outcome.fit_overflow) {
    platform_->ShowMessage(msg::OverflowCaption(), msg::OverflowWarning(), MessageButtons::kOk,
                           MessageIcon::kWarning);
  }
  if (!outcome.failure.ok()) {
    platform_->ShowMessage(msg::SmallError(), SaveFailureText(outcome.failure),
                           MessageButtons::kOk, MessageIcon::kNone);
    if (outcome.PartlyReplaced()) {
      platform_->ShowMessage(msg::SmallError(),
                             msg::PartlySaved(PathList(outcome.replaced), PathList(outcome.not_replaced)),
                             MessageButtons::kOk, MessageIcon::kNone);
    }
    return false;
  }
  return true;
}

void TForm1::closeEvent(QCloseEvent* event) { FormClose(event); }

void TForm1::FormClose(QCloseEvent* event) {
  WriteConfigurationAtClose();
  if (unsaved_edits_ != 0) {
    const MessageAnswer answer = platform_->ShowMessage(
        msg::ExitCaption(), msg::ExitQuestion(), MessageButtons::kYesNo, MessageIcon::kQuestion);
    // A save that failed keeps the window open, with everything still loaded.
    if (answer == MessageAnswer::kYes && !SaveGameFilesReporting()) {
      event->ignore();
      return;
    }
  }
  doc_.reset();
  item_table_->GameClosed();
  event->accept();
}

// Written on every close. A configuration that cannot be written is reported only when this
// run changed it: otherwise nothing is lost, and a start folder without write access (a
// desktop launcher's) would complain at every close.
void TForm1::WriteConfigurationAtClose() {
  if (!activated_) return;
  const Status written = WriteConfiguration(config_path_, config_lines_);
  if (!written.ok() && config_lines_ != config_lines_read_) {
    platform_->ShowMessage(msg::SmallError(), msg::CannotWrite(QStringFromPath(config_path_)),
                           MessageButtons::kOk, MessageIcon::kError);
  }
}

}  // namespace tarvex
