// The five change handlers of the name and description controls. Each rewrites its whole
// field from the control's full text on every change; the texts are Windows-1251 bytes.
#include <QTableWidget>

#include "core/attach/relation_tables.h"
#include "core/game/document.h"
#include "gui/app/tform1.h"
#include "gui/editor/item_editor.h"
#include "gui/frame/description_texts.h"
#include "gui/frame/list_filling.h"
#include "gui/widgets/cp1251_text.h"
#include "gui/widgets/limited_line_edit.h"
#include "gui/widgets/limited_memo.h"

namespace tarvex {

// Annot is hidden while the second list is on view, so its visibility tells which list the name
// controls belong to.
bool TForm1::ItemView() const { return !c_.Annot->isHidden(); }

// Also covers the missing document, so handlers may use doc_ once this is true. Item rows start at
// 1, and row 1 is item 0.
bool TForm1::ItemRowSelected() const {
  return doc_ != nullptr && selected_row_ >= 1 && selected_row_ < kFirstSoundRow;
}

// The ammunition type of the second list's selected row, or -1.
int TForm1::SelectedAmmoType() const {
  if (doc_ == nullptr) return -1;
  // Which entry a row stands for depends on the build, so the row number itself must not be used
  // as the type's index.
  const OtherRow r = EntryOfOtherRow(doc_->Build(), selected_other_row_);
  return r.kind == AttachRowKind::kAmmoType ? r.entry : -1;
}

void TForm1::ShortNameChange() {
  // The guard is off while a document is being opened, so filling the controls is not taken for an
  // edit by the user.
  if (!edit_guard_) return;
  CountEdit();
  const QString text = c_.ShortName->text();
  if (ItemView()) {
    if (!ItemRowSelected()) return;
    SetListCell(c_.Annot, selected_row_, 1, text);
    // The bytes go to the item description buffer; the list cell above is only the display and has
    // to be kept in step by hand.
    WriteDescText(doc_->ItemDescBuffer, selected_row_ - 1, DescText::kShortName, text);
  } else if (const int k = SelectedAmmoType(); k >= 0) {
    // The list is addressed by row and the executable by the type index k; the two numbers are not
    // interchangeable.
    SetListCell(c_.AttachesAndOther, selected_other_row_, 1, text);
    WriteAmmoTypeName(doc_->ExeImage, doc_->Build(), RelationTable::kAmmoTypeShortNames, k,
                      QStringToCp1251(text));
  }
}

void TForm1::LongNameChange() {
  if (!edit_guard_) return;
  CountEdit();
  if (doc_ == nullptr) return;
  const QString text = c_.LongName->text();
  const std::string bytes = QStringToCp1251(text);
  if (!ItemView()) {
    if (const int k = SelectedAmmoType(); k >= 0) {
      SetListCell(c_.AttachesAndOther, selected_other_row_, 2, text);
      // The item editor was given its own list of these names when the file was opened, so it has
      // to be told of each change.
      item_editor_->SetAmmoTypeName(k, text);
      WriteAmmoTypeName(doc_->ExeImage, doc_->Build(), RelationTable::kAmmoTypeLongNames, k,
                        bytes);
    }
    return;
  }
  if (ItemRowSelected()) {
    // No cell is set here: the item's cell in column 1 holds the short name, as ShortNameChange
    // writes it.
    WriteDescText(doc_->ItemDescBuffer, selected_row_ - 1, DescText::kLongName, text);
  } else if (selected_row_ >= kFirstSoundRow && selected_row_ < kFirstBurstSoundRow) {
    SetListCell(c_.Annot, selected_row_, 1, text);
    // Sounds are numbered from their first row, so row kFirstSoundRow is sound 0. Burst sounds
    // below are counted the same way from kFirstBurstSoundRow.
    WriteSoundName(doc_->ExeImage, doc_->Build(), selected_row_ - kFirstSoundRow, bytes);
  } else if (selected_row_ >= kFirstBurstSoundRow && selected_row_ < kAnnotRowCount) {
    // All 17 burst sounds are editable, the last one too, each with the 30-byte rule.
    SetListCell(c_.Annot, selected_row_, 1, text);
    WriteBurstSoundName(doc_->ExeImage, doc_->Build(), selected_row_ - kFirstBurstSoundRow, bytes);
  }
}

void TForm1::DescWinChange() {
  if (!edit_guard_) return;
  CountEdit();
  if (!ItemRowSelected()) return;
  // WindowsText() supplies CR LF breaks and keeps no-break spaces, which toPlainText() would turn
  // into blanks.
  WriteDescText(doc_->ItemDescBuffer, selected_row_ - 1, DescText::kDescription,
                c_.DescWin->WindowsText());
}

void TForm1::MirandoNameChange() {
  if (!edit_guard_) return;
  CountEdit();
  // ItemRowSelected() has to come first, as it is what keeps a null doc_ from being read for
  // NoShopTexts.
  if (!ItemRowSelected() || doc_->NoShopTexts) return;
  WriteDescText(doc_->ShopDescBuffer, selected_row_ - 1, DescText::kShopName,
                c_.MirandoName->text());
}

void TForm1::MirandoDescWinChange() {
  if (!edit_guard_) return;
  CountEdit();
  // A file without shop texts has no shop description to write, so its buffer is left untouched.
  if (!ItemRowSelected() || doc_->NoShopTexts) return;
  WriteDescText(doc_->ShopDescBuffer, selected_row_ - 1, DescText::kShopDescription,
                c_.MirandoDescWin->WindowsText());
}

}  // namespace tarvex
