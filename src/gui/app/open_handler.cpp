// Opening a game executable: File → Open, Ctrl+O, OpenBn, the command line and drops.
#include <QTableWidget>

#include "gui/app/messages.h"
#include "gui/app/platform.h"
#include "gui/app/document_access.h"
#include "gui/app/tform1.h"

namespace tarvex {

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
  if (answer == MessageAnswer::kYes) return SaveGameFilesReporting();
  return true;
}

void TForm1::OpenPath(const QString& path) {
  if (!ConfirmDiscardOrSave()) return;
  (void)path;
}

}  // namespace tarvex
