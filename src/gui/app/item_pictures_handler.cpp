// SPDX-License-Identifier: GPL-3.0-or-later
// The window's side of the item pictures: showing them at the end of every display of a row,
// and the option Options → transparent picture background.
#include <QAction>
#include <QStatusBar>

#include "gui/app/item_picture_view.h"
#include "gui/app/tform1.h"
#include "gui/editor/item_editor.h"
#include "gui/frame/messages.h"
#include "gui/frame/platform.h"

namespace tarvex {

// A big-items archive that cannot be opened is reported at every display; the display goes
// on, so the guard is set afterwards as usual and the user's edits are still applied.
void TForm1::ShowItemPictures() {
  if (doc_ == nullptr) return;
  const Status failure = item_pictures_->Show(*doc_, item_editor_->Graphic1Text(),
                                              item_editor_->PictureText(), open_listings_);
  if (!failure.ok()) {
    platform_->ShowMessage(msg::SmallError(),
                           msg::CannotOpen(QString::fromUtf8(failure.path().c_str())),
                           MessageButtons::kOk, MessageIcon::kError);
  }
  // A picture that is not shown says why in the status bar, until the next item shows both.
  const QString& why = item_pictures_->NotShown();
  if (!why.isEmpty()) {
    statusBar()->showMessage(why);
  } else if (findChild<QStatusBar*>() != nullptr && statusBar()->currentMessage() == picture_status_) {
    statusBar()->clearMessage();
  }
  picture_status_ = why;
}

// The action is checkable: its check mark is already inverted when this runs.
void TForm1::MI_TransperentClick() {
  item_pictures_->SetTransparent(c_.MI_Transperent->isChecked());
}

}  // namespace tarvex
