// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/attach/second_view.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QToolButton>

#include "core/attach/relation_tables.h"
#include "core/game/document.h"
#include "gui/frame/attach_host.h"
#include "gui/frame/list_filling.h"
#include "gui/frame/widget_groups.h"
#include "gui/widgets/limited_line_edit.h"
#include "gui/frame/translated_text.h"
#include "gui/widgets/limited_memo.h"
#include "gui/widgets/number_box.h"
#include "gui/widgets/up_down.h"

namespace tarvex {
namespace {

// Keeps the number fields, the item pickers, the grid cells and the image in step for one selected
// grid row. The fields are the hub: ShowRow copies cells into them, a picker's choice is written
// into its field as text, and a field's textChanged leads to OtherChange, which moves the picker
// and, while the edit guard is set, writes the cell and the image. Filling in code runs with the
// guard clear, so it is not taken for an edit. Rows and fields count from 1 here, while Qt's rows
// and the component arrays count from 0.
constexpr int kFieldCount = 4;
constexpr int kPickerItems = 350;  // items 0..349: Annot rows 1..350

constexpr const char* kOther4Hint = QT_TRANSLATE_NOOP("tarvex::SecondView",
    "Определяет то, что напоминает предмет. Graphic1 - группа (оружие, предмет, и т. д...) "
    "№ рисунка – номер");

// Turns a field number into an array index, so field 4 is element 3. n must be at least 1: 0 would
// wrap to a huge unsigned index.
std::size_t At(int n) { return static_cast<std::size_t>(n - 1); }

QString CellText(const QTableWidget* grid, int row, int column) {
  // Only the row is shifted; the column is passed as it is. A QTableWidget returns null for a cell
  // that was never given an item, which reads as empty text here.
  const QTableWidgetItem* cell = grid->item(row - 1, column);
  return cell != nullptr ? cell->text() : QString();
}

}  // namespace

SecondView::SecondView(AttachHost& host, const MainWindowComponents& c) : host_(host), c_(c) {
  NumberBox* other4 = c_.OtherField[At(4)];
  KeepTranslated(other4, [other4] { other4->setToolTip(tr(kOther4Hint)); });
  for (QComboBox* picker : c_.Element) picker->setEditable(false);

  connect(c_.Other, &QToolButton::clicked, this, &SecondView::OtherClick);
  connect(c_.Items, &QToolButton::clicked, this, &SecondView::ItemsClick);
  connect(c_.AttachesAndOther, &QTableWidget::currentCellChanged, this,
          [this](int row, int, int previous_row, int) {
            // Qt reports row -1 when the current cell goes away, and also reports moves between
            // columns of one row; neither needs the editor filled again.
            if (row >= 0 && row != previous_row) AttachesAndOtherClick();
          });
  // A click on the row already selected shows it again too, as on the item list.
  connect(c_.AttachesAndOther, &QTableWidget::cellClicked, this, [this](int row, int) {
    if (row + 1 == host_.SelectedOtherRow()) AttachesAndOtherClick();
  });
  for (int n = 1; n <= kFieldCount; ++n) {
    // textChanged fires for setText in code as well as for typing. ElementSelect relies on that,
    // and it is why OtherChange has to test the edit guard.
    connect(c_.OtherField[At(n)], &QLineEdit::textChanged, this, [this, n] { OtherChange(n); });
    // Only the user's choice goes through the field; selecting in code raises no event.
    connect(c_.Element[At(n)], &QComboBox::activated, this,
            [this, n](int item) { ElementSelect(n, item); });
  }
}

// isHidden tells whether the widget itself was hidden, so the answer does not depend on the window
// being on screen, as isVisible would.
bool SecondView::Active() const { return c_.Annot->isHidden(); }

void SecondView::OtherClick() {
  host_.SetEditGuard(false);
  c_.Annot->hide();
  c_.Annot->setEnabled(false);
  c_.AttachesAndOther->show();
  c_.AttachesAndOther->setEnabled(true);
  SetShown(false, c_.DescWin, c_.MirandoDescWin, c_.DescLabel, c_.MirandoDescLabel, c_.MirandoName,
           c_.MirandoNameLabel);
  // The name boxes edit the ammunition-type names here, also when a sound row had put the
  // path editor in their place.
  SetShown(true, c_.ShNameLabel, c_.ShortName, c_.LNameLabel, c_.LongName);
  c_.SoundLabel->hide();
  // Must come before ShowRow, which selects picker entries by index. The names are read afresh on
  // each entry, so item names changed in the list meanwhile appear.
  FillPickers();
  for (int n = 1; n <= kFieldCount; ++n) {
    c_.Element[At(n)]->show();
    c_.Element[At(n)]->setEnabled(true);
    SetShown(true, c_.OtherField[At(n)], c_.OtherLabel[At(n)], c_.UpDnOther[At(n)]);
  }
  ShowRow(host_.SelectedOtherRow());
  host_.SetEditGuard(true);
}

void SecondView::ItemsClick() {
  c_.Annot->show();
  c_.Annot->setEnabled(true);
  c_.AttachesAndOther->hide();
  SetShown(true, c_.DescWin, c_.MirandoDescWin, c_.DescLabel, c_.MirandoDescLabel, c_.MirandoName,
           c_.MirandoNameLabel);
  for (int n = 1; n <= kFieldCount; ++n) {
    SetShown(false, c_.OtherField[At(n)], c_.OtherLabel[At(n)], c_.UpDnOther[At(n)],
             c_.Element[At(n)]);
    c_.Element[At(n)]->setEnabled(false);
  }
  host_.ReshowSelectedItem();
}

void SecondView::FillPickers() {
  item_names_.clear();
  // Entry index equals item number: row 1 gives item 0 and row 350 gives item 349. A missing cell
  // still adds an empty entry, because skipping it would shift the numbers after it.
  for (int row = 1; row <= kPickerItems; ++row) item_names_.append(CellText(c_.Annot, row, 1));
  for (QComboBox* picker : c_.Element) {
    picker->clear();
    picker->addItems(item_names_);
  }
}

// With no current row Qt gives -1, which becomes 0 here, and ShowRow then falls back to the first
// row.
void SecondView::AttachesAndOtherClick() { ShowRow(c_.AttachesAndOther->currentRow() + 1); }

void SecondView::ShowRow(int row) {
  host_.SetEditGuard(false);
  QTableWidget* grid = c_.AttachesAndOther;
  // Before the first choice, and past the end of a shorter list opened since, the first row.
  if (row < 1 || row > grid->rowCount()) row = grid->rowCount() > 0 ? 1 : 0;
  if (row > 0 && grid->currentRow() != row - 1) {
    // Without the blocker, moving the current cell would raise currentCellChanged and enter
    // ShowRow a second time from within itself.
    const QSignalBlocker quiet(grid);
    grid->setCurrentCell(row - 1, 1);
  }
  host_.SetSelectedOtherRow(row);

  const GameDocument* doc = host_.Document();
  const OtherRow r = doc != nullptr ? EntryOfOtherRow(doc->Build(), row) : OtherRow{};
  const int numbers = NumbersInRow(r.kind);
  // Each setText that changes a field runs OtherChange, which stops at the cleared guard after
  // moving the picker. Fields past the row's count keep their old text but are disabled below.
  for (int n = 1; n <= numbers; ++n) c_.OtherField[At(n)]->setText(CellText(grid, row, n));
  for (int n = 1; n <= kFieldCount; ++n) {
    SetFieldEnabled(n, n <= numbers);
    SetPickerEnabled(n, n <= numbers);
  }
  switch (r.kind) {
    case AttachRowKind::kCombine2:
      // The fourth number is no item.
      c_.Element[At(4)]->clear();
      SetPickerEnabled(4, false);
      break;
    case AttachRowKind::kCombine3:
      // Picker 4 may have been emptied by a Combine2 row since the pickers were filled.
      if (c_.Element[At(4)]->count() == 0) c_.Element[At(4)]->addItems(item_names_);
      break;
    case AttachRowKind::kAmmoType:
      c_.ShortName->setText(CellText(grid, row, 1));
      c_.LongName->setText(CellText(grid, row, 2));
      break;
    default:
      break;
  }
  // Needed although setText has already moved some pickers: a field given the text it already had
  // raises no signal, and a picker refilled since then has lost its selection.
  for (int n = 1; n <= numbers; ++n) SelectPickerFromField(n);
  host_.SetEditGuard(true);
}

void SecondView::SetFieldEnabled(int n, bool on) {
  SetEnabled(on, c_.OtherField[At(n)], c_.UpDnOther[At(n)]);
}

void SecondView::SetPickerEnabled(int n, bool on) { c_.Element[At(n)]->setEnabled(on); }

void SecondView::SelectPickerFromField(int n) {
  QComboBox* picker = c_.Element[At(n)];
  const std::optional<int> item = ParseBoxNumber(c_.OtherField[At(n)]->text());
  // With 350 entries, 349 selects the last one, while 350 or a text that does not parse clears the
  // selection. setCurrentIndex does not raise activated, so this never comes back through
  // ElementSelect.
  picker->setCurrentIndex(item && *item >= 0 && *item < picker->count() ? *item : -1);
}

void SecondView::OtherChange(int n) {
  // Done before the guard test, so the picker follows the field during filling too.
  SelectPickerFromField(n);
  if (!host_.EditGuard()) return;
  host_.CountEdit();
  GameDocument* doc = host_.Document();
  if (doc == nullptr) return;
  const int row = host_.SelectedOtherRow();
  const OtherRow r = EntryOfOtherRow(doc->Build(), row);
  // Fields 3 and 4 belong to the combinations only; on a row without the number, nothing.
  if (n > NumbersInRow(r.kind)) return;
  const QString text = c_.OtherField[At(n)]->text();
  SetListCell(c_.AttachesAndOther, row, n, text);
  const std::optional<int> number = ParseBoxNumber(text);
  // By now the grid cell already shows the typed text; the image keeps the number it had until a
  // text that parses is entered.
  if (!number) {
    host_.ReportStandardError(QLatin1Char('\'') + text +
                              QLatin1String("' is not a valid integer value"));
    return;
  }
  WriteOtherRowNumber(doc->ExeImage, doc->Build(), r, n - 1, *number);
}

void SecondView::ElementSelect(int n, int item) {
  if (item < 0) return;
  // The field's textChanged does the rest through OtherChange: the cell, the image and the edit
  // count. Choosing the item already in the field leaves the text unchanged, so no edit follows.
  c_.OtherField[At(n)]->setText(QString::number(item));
}

}  // namespace tarvex
