// Showing the row selected in Annot: an item's names, descriptions and pages, or, for a sound
// row, its path in LongName.
#include <QLabel>
#include <QTableWidget>

#include "core/game/document.h"
#include "gui/app/tform1.h"
#include "gui/attach/attach_editor.h"
#include "gui/editor/item_editor.h"
#include "gui/frame/description_texts.h"
#include "gui/frame/list_filling.h"
#include "gui/frame/widget_groups.h"
#include "gui/widgets/limited_line_edit.h"
#include "gui/widgets/limited_memo.h"

namespace tarvex {
void TForm1::AnnotClick() {
  edit_guard_ = false;
  selected_row_ = c_.Annot->currentRow() + 1;
  if (doc_ == nullptr || selected_row_ < 1) return;
  if (selected_row_ >= kFirstSoundRow) {
    ShowSoundRow();
  } else {
    ShowItemRow(selected_row_ - 1);
  }
  ShowItemPictures();  // sound rows too, with the numbers the boxes still hold
  edit_guard_ = true;
}

// A sound has no item record: every item group is disabled, so nothing can be written past
// the item tables while a sound row is selected.
void TForm1::ShowSoundRow() {
  SetEnabled(false, c_.DescWin, c_.MirandoDescWin, c_.DescLabel, c_.MirandoDescLabel,
             c_.MirandoNameLabel);
  SetShown(false, c_.ShNameLabel, c_.ShortName, c_.LNameLabel, c_.MirandoName,
           c_.MirandoNameLabel);
  c_.SoundLabel->show();
  const QTableWidgetItem* cell = c_.Annot->item(selected_row_ - 1, 1);
  c_.LongName->setText(cell != nullptr ? cell->text() : QString());
  item_editor_->DisableItemGroups();
}

void TForm1::ShowItemRow(int item) {
  const bool shop = !doc_->NoShopTexts;
  SetEnabled(true, c_.DescWin, c_.DescLabel);
  SetEnabled(shop, c_.MirandoDescWin, c_.MirandoDescLabel);
  SetShown(true, c_.MirandoNameLabel, c_.MirandoName, c_.ShNameLabel, c_.ShortName,
           c_.LNameLabel, c_.LongName);
  c_.SoundLabel->hide();

  const QTableWidgetItem* cell = c_.Annot->item(item, 1);
  c_.ShortName->setText(cell != nullptr ? cell->text() : QString());
  c_.LongName->setText(ReadDescText(doc_->ItemDescBuffer, item, DescText::kLongName));
  c_.DescWin->setPlainText(ReadDescText(doc_->ItemDescBuffer, item, DescText::kDescription));
  if (shop) {
    c_.MirandoName->setText(ReadDescText(doc_->ShopDescBuffer, item, DescText::kShopName));
    c_.MirandoDescWin->setPlainText(
        ReadDescText(doc_->ShopDescBuffer, item, DescText::kShopDescription));
  }
  item_editor_->ShowCommon(item);
  item_editor_->ShowClassOf(item);
  if (ClassBandOf(item) == ClassBand::kWeapon) attach_editor_->ShowDeviceFits(item);
}

}  // namespace tarvex
