// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/app/save_flow.h"

#include <QAction>
#include <QFileInfo>
#include <QToolButton>
#include <algorithm>
#include <ctime>

#include "core/base/file_io.h"
#include "core/base/writer_lock.h"
#include "core/game/document.h"
#include "core/game/files_on_disk.h"
#include "core/game/save_game.h"
#include "gui/app/recovery_message.h"
#include "gui/frame/messages.h"
#include "gui/frame/writer_messages.h"
#include "gui/frame/platform.h"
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

QString BackupFailed(const Status& failure) {
  const QString where = failure.path().empty() ? SaveFlow::tr("нет папки для данных пользователя")
                                               : QString::fromUtf8(failure.path().c_str());
  return SaveFlow::tr("Не могу сделать резервную копию: %1\nСохранение отменено, файлы игры не тронуты.")
      .arg(where);
}

}  // namespace

SaveFlow::SaveFlow(const std::unique_ptr<GameDocument>& doc, Platform& platform, EditMenu& history,
                   const MainWindowComponents& c)
    : doc_(doc), platform_(platform), history_(history), c_(c) {
  connect(c_.N7, &QAction::triggered, this, &SaveFlow::SaveClick);
  connect(c_.SaveBn, &QToolButton::clicked, this, &SaveFlow::SaveBnClick);
}

void SaveFlow::EditCounted() {
  c_.SaveBn->setEnabled(true);
  ++unsaved_edits_;
}

void SaveFlow::Reset() {
  unsaved_edits_ = 0;
  c_.SaveBn->setEnabled(false);
  backups_ = {};
}

void SaveFlow::MarkUnchanged() {
  unsaved_edits_ = 0;
  c_.SaveBn->setEnabled(false);
}

QString SaveFlow::SavedText() const {
  QStringList names;
  if (doc_ != nullptr) {
    std::vector<std::filesystem::path> files = FilesSavingReplaces(*doc_);
    // The executable first: it is what the user opened.
    std::stable_partition(files.begin(), files.end(),
                          [this](const std::filesystem::path& f) { return f == doc_->ExePath; });
    for (const std::filesystem::path& f : files) names << QString::fromUtf8(PathText(f.filename()).c_str());
  }
  return tr("Сохранено: %1").arg(names.join(QStringLiteral(", ")));
}

void SaveFlow::SaveClick() { SaveAndReset(); }

bool SaveFlow::SaveAndReset() {
  if (!SaveGameFilesReporting()) return false;
  unsaved_edits_ = 0;
  c_.SaveBn->setEnabled(false);
  return true;
}

// Yes saves (a failed save keeps everything as it was), No goes on without saving, Cancel keeps
// the file open with every edit.
bool SaveFlow::ConfirmDiscardOrSave() {
  if (unsaved_edits_ == 0) return true;
  switch (AskAboutUnsavedEdits()) {
    case MessageAnswer::kYes: return SaveAndReset();
    case MessageAnswer::kNo: return true;
    default: return false;
  }
}

// A save that failed keeps the window open, with everything still loaded.
bool SaveFlow::MayClose() {
  if (unsaved_edits_ == 0) return true;
  switch (AskAboutUnsavedEdits()) {
    case MessageAnswer::kYes: return SaveGameFilesReporting();
    case MessageAnswer::kNo: return true;
    default: return false;
  }
}

MessageAnswer SaveFlow::AskAboutUnsavedEdits() {
  return platform_.ShowMessage(msg::ExitCaption(), msg::ExitQuestion(),
                               MessageButtons::kYesNoCancel, MessageIcon::kQuestion);
}

// The originals not yet backed up are copied before anything is replaced; without the copy
// nothing is written.
bool SaveFlow::BackUpOriginalsReporting(const GameDocument& doc) {
  const Status backed_up = BackUpOriginals(backups_, BackupRootFromEnvironment(), doc.GameFolder,
                                           FilesSavingReplaces(doc), std::time(nullptr));
  if (backed_up.ok()) return true;
  platform_.ShowMessage(msg::SmallError(), BackupFailed(backed_up), MessageButtons::kOk,
                        MessageIcon::kError);
  return false;
}

// A file that another program changed since it was opened or saved is overwritten only when
// the user says so; a No writes nothing and keeps every edit.
bool SaveFlow::MayOverwriteChangedFiles(const GameDocument& doc) {
  for (const std::filesystem::path& changed : FilesChangedOnDisk(doc)) {
    const MessageAnswer answer =
        platform_.ShowMessage(msg::SaveTroubleCaption(), msg::ChangedOnDisk(QString::fromUtf8(PathText(changed).c_str())),
                              MessageButtons::kYesNo, MessageIcon::kQuestion);
    if (answer != MessageAnswer::kYes) return false;
  }
  return true;
}

void SaveFlow::ShowSaveFailure(const Status& failure) {
  const QString text = failure.code() == StatusCode::kBusy ? msg::GameBusy(QString::fromUtf8(failure.path().c_str()))
                                                           : SaveFailureText(failure);
  platform_.ShowMessage(msg::SmallError(), text, MessageButtons::kOk, MessageIcon::kNone);
}

bool SaveFlow::SaveGameFilesReporting() {
  if (doc_ == nullptr) {
    // Nothing is loaded: nothing is written; the message names no file.
    platform_.ShowMessage(msg::SmallError(), msg::CannotOpen(QString()), MessageButtons::kOk,
                          MessageIcon::kNone);
    return false;
  }
  if (!MayOverwriteChangedFiles(*doc_)) return false;
  // One writer at a time: held from before the originals are backed up until the files are in
  // place; another program holding it keeps every edit here for a later try.
  Result<WriterLock> lock = WriterLock::Take(doc_->GameFolder);
  if (!lock.ok()) {
    ShowSaveFailure(lock.status());
    return false;
  }
  history_.BeforeSave();
  if (!BackUpOriginalsReporting(*doc_)) return false;
  const SaveOutcome outcome = SaveGameFiles(*doc_);
  history_.AfterSave(outcome.failure.ok());
  if (const RecoveryMessage recovered = RecoveryMessageOf(outcome.recovered); !recovered.text.isEmpty()) {
    platform_.ShowMessage(msg::SaveTroubleCaption(), recovered.text, MessageButtons::kOk, recovered.icon);
  }
  if (outcome.fit_overflow) {
    platform_.ShowMessage(msg::OverflowCaption(), msg::OverflowWarning(), MessageButtons::kOk,
                          MessageIcon::kWarning);
  }
  if (!outcome.failure.ok()) {
    if (outcome.not_durable) {
      platform_.ShowMessage(msg::SmallError(),
                            msg::NotDurable(QString::fromUtf8(outcome.failure.path().c_str()),
                                            QString::fromUtf8(outcome.failure.detail().c_str())),
                            MessageButtons::kOk, MessageIcon::kWarning);
      return false;
    }
    ShowSaveFailure(outcome.failure);
    if (outcome.finished_later) {
      platform_.ShowMessage(msg::SmallError(),
                            msg::SaveIncomplete(PathList(outcome.replaced), PathList(outcome.not_replaced)),
                            MessageButtons::kOk, MessageIcon::kWarning);
    } else if (outcome.PartlyReplaced()) {
      platform_.ShowMessage(
          msg::SmallError(),
          msg::PartlySaved(PathList(outcome.replaced), PathList(outcome.not_replaced)),
          MessageButtons::kOk, MessageIcon::kNone);
    }
    return false;
  }
  emit Saved();
  return true;
}

}  // namespace tarvex
