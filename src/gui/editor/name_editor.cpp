// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/editor/name_editor.h"

#include <QLabel>
#include <QTableWidget>

#include "core/attach/relation_tables.h"
#include "core/game/document.h"
#include "gui/editor/item_editor.h"
#include "gui/frame/description_texts.h"
#include "gui/frame/edit_host.h"
#include "gui/frame/list_filling.h"
#include "gui/frame/widget_groups.h"
#include "gui/widgets/cp1251_text.h"
#include "gui/widgets/limited_line_edit.h"
#include "gui/widgets/limited_memo.h"

namespace tarvex {

// Shows the names and descriptions of the selected row and writes each change back at once. Item
// texts go to the document's description buffers, while sound names and ammunition type names go
// into ExeImage. The same text boxes serve both the item list and the other list, so the handlers
// first find out which view is open and what kind of row is selected. Setting a text in code also
// raises textChanged, so the edit guard must be off while the show and clear methods run.
NameEditor::NameEditor(EditHost& host, const MainWindowComponents& c, ItemEditor& items)
    : host_(host), c_(c), items_(items) {
  connect(c_.ShortName, &QLineEdit::textChanged, this, &NameEditor::ShortNameChange);
  connect(c_.LongName, &QLineEdit::textChanged, this, &NameEditor::LongNameChange);
  connect(c_.MirandoName, &QLineEdit::textChanged, this, &NameEditor::MirandoNameChange);
  connect(c_.DescWin, &QPlainTextEdit::textChanged, this, &NameEditor::DescWinChange);
  connect(c_.MirandoDescWin, &QPlainTextEdit::textChanged, this, &NameEditor::MirandoDescWinChange);
}

void NameEditor::ShowSoundRow() {
  SetEnabled(false, c_.DescWin, c_.MirandoDescWin, c_.DescLabel, c_.MirandoDescLabel,
             c_.MirandoNameLabel);
  SetShown(false, c_.ShNameLabel, c_.ShortName, c_.LNameLabel, c_.MirandoName, c_.MirandoNameLabel);
  c_.SoundLabel->show();
  // A sound has a single name, shown in the LongName box and taken from the list cell;
  // LongNameChange writes it back.
  const QTableWidgetItem* cell = c_.Annot->item(host_.SelectedRow() - 1, 1);
  c_.LongName->setText(cell != nullptr ? cell->text() : QString());
}

void NameEditor::ShowItemRow(int item) {
  // Dereferenced without a check, so a document must be open before this is called.
  const GameDocument& doc = *host_.Document();
  const bool shop = !doc.NoShopTexts;
  SetEnabled(true, c_.DescWin, c_.DescLabel);
  SetEnabled(shop, c_.MirandoDescWin, c_.MirandoDescLabel);
  SetShown(true, c_.MirandoNameLabel, c_.MirandoName, c_.ShNameLabel, c_.ShortName, c_.LNameLabel,
           c_.LongName);
  c_.SoundLabel->hide();

  // The short name comes from the list cell, not from the buffer; ShortNameChange updates both,
  // which keeps them equal.
  const QTableWidgetItem* cell = c_.Annot->item(item, 1);
  c_.ShortName->setText(cell != nullptr ? cell->text() : QString());
  c_.LongName->setText(ReadDescText(doc.ItemDescBuffer, item, DescText::kLongName));
  c_.DescWin->ShowText(ReadDescText(doc.ItemDescBuffer, item, DescText::kDescription));
  // Without shop texts the two shop boxes keep their content here; emptying them is left to
  // ClearShopTexts.
  if (shop) {
    c_.MirandoName->setText(ReadDescText(doc.ShopDescBuffer, item, DescText::kShopName));
    c_.MirandoDescWin->ShowText(
        ReadDescText(doc.ShopDescBuffer, item, DescText::kShopDescription));
  }
}

void NameEditor::ClearShopTexts() {
  // With the edit guard on, these clears would reach the change handlers and overwrite the
  // selected item's shop texts with empty ones.
  c_.MirandoDescWin->clear();
  c_.MirandoName->clear();
}

void NameEditor::EnableFor(bool shop_texts) {
  SetEnabled(shop_texts, c_.MirandoDescWin, c_.MirandoDescLabel, c_.MirandoName,
             c_.MirandoNameLabel);
  SetEnabled(true, c_.DescWin, c_.ShortName, c_.LongName);
}

// isHidden looks at the table's own state and not at its parents, so the answer does not depend on
// the window being visible.
bool NameEditor::ItemView() const { return !c_.Annot->isHidden(); }

// Item rows run from 1 to kFirstSoundRow - 1, and row - 1 is the item number. A true result also
// proves that a document is open, which the handlers rely on when they dereference it.
bool NameEditor::ItemRowSelected() const {
  const int row = host_.SelectedRow();
  return host_.Document() != nullptr && row >= 1 && row < kFirstSoundRow;
}

int NameEditor::SelectedAmmoType() const {
  const GameDocument* doc = host_.Document();
  if (doc == nullptr) return -1;
  const OtherRow r = EntryOfOtherRow(doc->Build(), host_.SelectedOtherRow());
  // -1 stands for a missing document as well as for a selected row of another kind, so callers
  // need one test, k >= 0.
  return r.kind == AttachRowKind::kAmmoType ? r.entry : -1;
}

void NameEditor::ShortNameChange() {
  if (!host_.EditGuard()) return;
  host_.CountEdit();
  const QString text = c_.ShortName->text();
  // May be null at this point. Both ItemRowSelected and SelectedAmmoType refuse without a
  // document, so the writes below are not reached then.
  GameDocument* doc = host_.Document();
  if (ItemView()) {
    if (!ItemRowSelected()) return;
    const int row = host_.SelectedRow();
    SetListCell(c_.Annot, row, 1, text);
    WriteDescText(doc->ItemDescBuffer, row - 1, DescText::kShortName, text);
  } else if (const int k = SelectedAmmoType(); k >= 0) {
    SetListCell(c_.AttachesAndOther, host_.SelectedOtherRow(), 1, text);
    WriteAmmoTypeName(doc->ExeImage, doc->Build(), RelationTable::kAmmoTypeShortNames, k,
                      QStringToCp1251(text));
  }
}

void NameEditor::LongNameChange() {
  if (!host_.EditGuard()) return;
  host_.CountEdit();
  GameDocument* doc = host_.Document();
  if (doc == nullptr) return;
  const QString text = c_.LongName->text();
  const std::string bytes = QStringToCp1251(text);
  if (!ItemView()) {
    if (const int k = SelectedAmmoType(); k >= 0) {
      SetListCell(c_.AttachesAndOther, host_.SelectedOtherRow(), 2, text);
      // The item pages list the ammunition types by their long names, so the matching entry is
      // renamed there too.
      items_.SetAmmoTypeName(k, text);
      WriteAmmoTypeName(doc->ExeImage, doc->Build(), RelationTable::kAmmoTypeLongNames, k, bytes);
    }
    return;
  }
  const int row = host_.SelectedRow();
  if (ItemRowSelected()) {
    // No list cell is updated for an item, since column 1 shows its short name.
    WriteDescText(doc->ItemDescBuffer, row - 1, DescText::kLongName, text);
  } else if (row >= kFirstSoundRow && row < kFirstBurstSoundRow) {
    SetListCell(c_.Annot, row, 1, text);
    // Sounds are numbered from their first row, so row kFirstSoundRow is sound 0. Burst sounds
    // below start again from 0 at kFirstBurstSoundRow.
    WriteSoundName(doc->ExeImage, doc->Build(), row - kFirstSoundRow, bytes);
  } else if (row >= kFirstBurstSoundRow && row < kAnnotRowCount) {
    // All 17 burst sounds are editable, the last one too, each with the 30-byte rule.
    SetListCell(c_.Annot, row, 1, text);
    WriteBurstSoundName(doc->ExeImage, doc->Build(), row - kFirstBurstSoundRow, bytes);
  }
}

void NameEditor::DescWinChange() {
  if (!host_.EditGuard()) return;
  host_.CountEdit();
  // On a sound row there is no item to write to, though the edit has already been counted.
  if (!ItemRowSelected()) return;
  WriteDescText(host_.Document()->ItemDescBuffer, host_.SelectedRow() - 1, DescText::kDescription,
                c_.DescWin->WindowsText());
}

void NameEditor::MirandoNameChange() {
  if (!host_.EditGuard()) return;
  host_.CountEdit();
  // The order matters: ItemRowSelected proves that the document exists before NoShopTexts is read
  // from it.
  if (!ItemRowSelected() || host_.Document()->NoShopTexts) return;
  WriteDescText(host_.Document()->ShopDescBuffer, host_.SelectedRow() - 1, DescText::kShopName,
                c_.MirandoName->text());
}

void NameEditor::MirandoDescWinChange() {
  if (!host_.EditGuard()) return;
  host_.CountEdit();
  if (!ItemRowSelected() || host_.Document()->NoShopTexts) return;
  WriteDescText(host_.Document()->ShopDescBuffer, host_.SelectedRow() - 1,
                DescText::kShopDescription, c_.MirandoDescWin->WindowsText());
}

}  // namespace tarvex
