// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/frame/list_filling.h"

#include <QItemSelectionModel>
#include <QSignalBlocker>
#include <QTableWidget>
#include <array>
#include <iterator>

#include "core/attach/relation_tables.h"
#include "core/game/document.h"
#include "gui/frame/description_texts.h"
#include "gui/frame/main_window_layout.h"
#include "gui/widgets/cp1251_text.h"

namespace tarvex {
namespace {

// Turns an open document into the texts of the two tables. The item list has a fixed set of rows
// in three ranges (items, sounds, burst sounds), while the number and kinds of the second list's
// rows follow from the document's build. Both fillers count rows with the header as 0 and leave
// the step to table rows to SetListCell, which reuses cells left by an earlier file. They block
// the table's signals meanwhile, so its handlers do not run on a half-filled list.
constexpr int kOtherColumnCount = static_cast<int>(std::size(kOtherColumnWidths));

QString Decoded(const std::string& bytes) { return Cp1251ToQString(bytes); }

// The kind's word and the entry number: entry 5 of kind kAttach reads "Attach 5", while kNone
// leaves the bare number.
QString OtherRowLabel(const OtherRow& r) {
  const char* prefix = "";
  switch (r.kind) {
    case AttachRowKind::kAttach: prefix = "Attach "; break;
    case AttachRowKind::kAmmoAttach: prefix = "AmmoAttach "; break;
    case AttachRowKind::kExclude: prefix = "Exclude "; break;
    case AttachRowKind::kCombine2: prefix = "Combine2 "; break;
    case AttachRowKind::kCombine3: prefix = "Combine3 "; break;
    case AttachRowKind::kAmmoType: prefix = "AmmoType "; break;
    case AttachRowKind::kNone: break;
  }
  return QLatin1String(prefix) + QString::number(r.entry);
}

}  // namespace

QString AnnotRowLabel(int row) {
  // Row 1 is item 0 and row 351 item 350; row 352 is sound 0, row 642 sound 290 and row 643 burst
  // sound 0.
  if (row < kFirstSoundRow) return QStringLiteral("Item   %1").arg(row - 1);
  if (row < kFirstBurstSoundRow) return QStringLiteral("Sound   %1").arg(row - kFirstSoundRow);
  return QStringLiteral("BurstSound%1").arg(row - kFirstBurstSoundRow);
}

void SetListCell(QTableWidget* grid, int row, int column, const QString& text) {
  QTableWidgetItem* cell = grid->item(row - 1, column);
  if (cell == nullptr) {
    cell = new QTableWidgetItem(text);
    if (column == 0) {
      cell->setFlags(Qt::ItemIsEnabled);
      cell->setBackground(grid->palette().button());
    } else {
      cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    }
    grid->setItem(row - 1, column, cell);
  } else {
    cell->setText(text);
  }
}

// Rows and their cells are made once and then only given new texts: the row labels never
// change, and setting a cell's text to the one it has costs the list nothing.
void FillItemList(QTableWidget* annot, const GameDocument& doc) {
  // Only the table's own signals are held back; its model is another object and still tells the
  // view to repaint.
  const QSignalBlocker quiet(annot);
  annot->setRowCount(kAnnotRowCount - 1);
  for (int row = 1; row < kAnnotRowCount; ++row) {
    if (annot->item(row - 1, 0) == nullptr) SetListCell(annot, row, 0, AnnotRowLabel(row));
  }
  for (int row = 1; row < kFirstSoundRow; ++row) {
    SetListCell(annot, row, 1, ReadDescText(doc.ItemDescBuffer, row - 1, DescText::kShortName));
  }
  const GameBuild& build = doc.Build();
  for (int s = 0; s < kSoundCount; ++s) {
    SetListCell(annot, kFirstSoundRow + s, 1, Decoded(ReadSoundName(doc.ExeImage, build, s)));
  }
  for (int b = 0; b < kBurstSoundCount; ++b) {
    SetListCell(annot, kFirstBurstSoundRow + b, 1,
                Decoded(ReadBurstSoundName(doc.ExeImage, build, b)));
  }
}

// The cells of the file opened before are given the new texts; a cell the new file leaves
// empty loses its item, and, as when the list is emptied, no row stays selected or current.
void FillOtherList(QTableWidget* grid, const GameDocument& doc) {
  const QSignalBlocker quiet(grid);
  const GameBuild& build = doc.Build();
  const int rows = OtherRowCount(build);
  // The selection model is not covered by the blocker above, but its reset emits no signals.
  grid->selectionModel()->reset();
  // The count includes the header, so a count of 0 must not become -1.
  grid->setRowCount(std::max(rows - 1, 0));
  for (int row = 1; row < rows; ++row) {
    const OtherRow r = EntryOfOtherRow(build, row);
    std::array<QString, kOtherColumnCount> cells;
    int filled = 1;
    cells[0] = OtherRowLabel(r);
    if (r.kind == AttachRowKind::kAmmoType) {
      cells[1] = Decoded(
          ReadAmmoTypeName(doc.ExeImage, build, RelationTable::kAmmoTypeShortNames, r.entry));
      cells[2] = Decoded(
          ReadAmmoTypeName(doc.ExeImage, build, RelationTable::kAmmoTypeLongNames, r.entry));
      filled = 3;
    } else {
      const std::size_t offset = OtherRowEntryOffset(build, r);
      for (int i = 0; i < NumbersInRow(r.kind); ++i) {
        std::uint16_t value = 0;
        // The numbers are two bytes each, so the third lies 4 bytes after the entry's start. One
        // that cannot be read leaves an empty cell, not a 0.
        const bool read = offset != kNoRecord &&
                          ReadU16At(doc.ExeImage, offset + 2 * static_cast<std::size_t>(i), value);
        cells[static_cast<std::size_t>(i + 1)] = read ? QString::number(value) : QString();
      }
      filled = NumbersInRow(r.kind) + 1;
    }
    for (int column = 0; column < kOtherColumnCount; ++column) {
      if (column < filled) {
        SetListCell(grid, row, column, cells[static_cast<std::size_t>(column)]);
      } else {
        // takeItem hands the cell over to the caller, so it is deleted here; for a cell that was
        // never made this deletes null, which does nothing.
        delete grid->takeItem(row - 1, column);
      }
    }
  }
}

}  // namespace tarvex
