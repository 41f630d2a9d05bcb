// SPDX-License-Identifier: GPL-3.0-or-later
// Showing the row selected in Annot: an item's names, descriptions and pages, or, for a sound
// row, its path in LongName.
#include <QTableWidget>

#include "core/exe/records.h"
#include "gui/app/tform1.h"
#include "gui/attach/attach_editor.h"
#include "gui/editor/item_editor.h"
#include "gui/editor/name_editor.h"
#include "gui/frame/list_filling.h"

namespace tarvex {

void TForm1::AnnotClick() {
  edit_guard_ = false;
  selected_row_ = c_.Annot->currentRow() + 1;
  if (doc_ == nullptr || selected_row_ < 1) return;
  if (selected_row_ >= kFirstSoundRow) {
    // A sound has no item record: every item group is disabled, so nothing can be written
    // past the item tables while a sound row is selected.
    names_->ShowSoundRow();
    item_editor_->DisableItemGroups();
  } else {
    ShowItemRow(selected_row_ - 1);
  }
  ShowItemPictures();  // sound rows too, with the numbers the boxes still hold
  edit_guard_ = true;
}

void TForm1::ShowItemRow(int item) {
  names_->ShowItemRow(item);
  item_editor_->ShowCommon(item);
  item_editor_->ShowClassOf(item);
  if (ClassBandOf(item) == ClassBand::kWeapon) attach_editor_->ShowDeviceFits(item);
}

}  // namespace tarvex
