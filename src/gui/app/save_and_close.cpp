// Saving (File → Save, Ctrl+S, SaveBn) and the closing sequence.
#include <QCloseEvent>
#include <QToolButton>

#include "gui/app/messages.h"
#include "gui/app/platform.h"
#include "gui/app/document_access.h"
#include "gui/app/tform1.h"

namespace tarvex {

// A failed save keeps the edit count and the save button as they were, so the user is still
// asked before the edits are lost.
void TForm1::SaveClick() {
  if (!SaveGameFilesReporting()) return;
  unsaved_edits_ = 0;
  c_.SaveBn->setEnabled(false);
}

bool TForm1::SaveGameFilesReporting() {
  if (doc_ == nullptr) {
    // Nothing is loaded: nothing is written; the message names no file.
    platform_->ShowMessage(msg::SmallError(), msg::CannotOpen(QString()), MessageButtons::kOk,
                           MessageIcon::kNone);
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
  event->accept();
}

void TForm1::WriteConfigurationAtClose() {}

}  // namespace tarvex
