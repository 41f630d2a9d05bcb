// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/history/shown_texts_refresh.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QTableWidget>

#include "core/attach/relation_tables.h"
#include "gui/frame/description_texts.h"
#include "gui/frame/list_filling.h"
#include "gui/widgets/cp1251_text.h"

namespace tarvex {
namespace {

// Brings the lists' texts back in line with the document's bytes after an edit step has changed
// them. RefreshShownTexts takes the step's runs one by one and sends each by its buffer:
// description runs to the item rows, executable runs to the sound rows and the second list. The
// helpers use a run only to find the records it touches; the text itself is read from the
// document, which must therefore hold the new bytes already. Cells are written through
// SetIfDifferent, which leaves a matching cell alone; its rows count from 1, the widget's from 0.
void SetIfDifferent(QTableWidget* grid, int row, int column, const QString& text) {
  const QTableWidgetItem* cell = grid->item(row - 1, column);
  if (cell == nullptr || cell->text() != text) SetListCell(grid, row, column, text);
}

// Both ranges are half-open: a run of 4 bytes at 10 covers 10 to 13, so it overlaps a field
// starting at 13 but not one starting at 14.
bool Overlaps(const ByteRun& r, std::size_t start, std::size_t end) {
  return r.offset < end && start < r.offset + r.after.size();
}

void RefreshItemNames(QTableWidget* annot, const GameDocument& doc, const ByteRun& r) {
  const std::size_t first = r.offset / kDescRecordSize;
  // The - 1 picks the last byte written, so a run ending exactly on a record's border does not
  // draw in the next record. It needs a run that is not empty.
  const std::size_t last = (r.offset + r.after.size() - 1) / kDescRecordSize;
  for (std::size_t item = first; item <= last && item < static_cast<std::size_t>(kItemCount); ++item) {
    const int n = static_cast<int>(item);
    SetIfDifferent(annot, n + 1, 1, ReadDescText(doc.ItemDescBuffer, n, DescText::kShortName));
  }
}

void RefreshSoundNames(QTableWidget* annot, const GameDocument& doc, const ByteRun& r) {
  const GameBuild& b = doc.Build();
  for (int s = 0; s < kSoundCount; ++s) {
    const std::size_t at = b.sound_names + static_cast<std::size_t>(s) * kSoundNameSize;
    if (Overlaps(r, at, at + kSoundNameSize)) {
      SetIfDifferent(annot, kFirstSoundRow + s, 1, Cp1251ToQString(ReadSoundName(doc.ExeImage, b, s)));
    }
  }
  for (int k = 0; k < kBurstSoundCount; ++k) {
    const std::size_t at = b.burst_sound_names + static_cast<std::size_t>(k) * kBurstSoundNameSize;
    if (Overlaps(r, at, at + kBurstSoundNameSize)) {
      SetIfDifferent(annot, kFirstBurstSoundRow + k, 1,
                     Cp1251ToQString(ReadBurstSoundName(doc.ExeImage, b, k)));
    }
  }
}

// The second list's rows whose entry the run touches.
void RefreshOtherRows(QTableWidget* grid, QWidget* window, const GameDocument& doc, const ByteRun& r) {
  const GameBuild& b = doc.Build();
  // Rewriting cells must not reach the grid's signal handlers as if the user had edited them; the
  // signals come back when this goes out of scope.
  const QSignalBlocker quiet(grid);
  for (int row = 1; row < OtherRowCount(b) && row <= grid->rowCount(); ++row) {
    const OtherRow o = EntryOfOtherRow(b, row);
    if (o.kind == AttachRowKind::kAmmoType) {
      const std::size_t entry = 2 * kAmmoTypeNameUnits;
      const std::size_t shrt = b.ammo_type_short_names + static_cast<std::size_t>(o.entry) * entry;
      const std::size_t lng = b.ammo_type_long_names + static_cast<std::size_t>(o.entry) * entry;
      // The two names lie in separate tables of equal stride; a hit on either rereads both.
      if (!Overlaps(r, shrt, shrt + entry) && !Overlaps(r, lng, lng + entry)) continue;
      const QString short_name = Cp1251ToQString(
          ReadAmmoTypeName(doc.ExeImage, b, RelationTable::kAmmoTypeShortNames, o.entry));
      const QString long_name = Cp1251ToQString(
          ReadAmmoTypeName(doc.ExeImage, b, RelationTable::kAmmoTypeLongNames, o.entry));
      SetIfDifferent(grid, row, 1, short_name);
      SetIfDifferent(grid, row, 2, long_name);
      for (const char* name : {"AmmoType", "ClipType"}) {
        auto* list = window->findChild<QComboBox*>(QLatin1String(name));
        // Type e stands at index e + 1 of the drop-down lists, so index 0 is never rewritten here.
        if (list != nullptr && o.entry + 1 < list->count()) list->setItemText(o.entry + 1, long_name);
      }
      continue;
    }
    const std::size_t offset = OtherRowEntryOffset(b, o);
    if (offset == kNoRecord) continue;
    // The count of 16-bit numbers the row shows: 4 make an 8-byte entry in columns 1 to 4, 2 a
    // 4-byte entry in columns 1 and 2.
    const int numbers = (o.kind == AttachRowKind::kCombine2 || o.kind == AttachRowKind::kCombine3) ? 4 : 2;
    if (!Overlaps(r, offset, offset + 2 * static_cast<std::size_t>(numbers))) continue;
    for (int i = 0; i < numbers; ++i) {
      std::uint16_t value = 0;
      // A number that cannot be read leaves its cell as it was.
      if (ReadU16At(doc.ExeImage, offset + 2 * static_cast<std::size_t>(i), value)) {
        SetIfDifferent(grid, row, i + 1, QString::number(value));
      }
    }
  }
}

}  // namespace

void RefreshShownTexts(const MainWindowComponents& c, QWidget* window, const GameDocument& doc,
                       const EditStep& step) {
  for (const ByteRun& r : step.runs) {
    // RefreshItemNames subtracts 1 from the run's length, which would wrap for an empty run at
    // offset 0.
    if (r.after.empty()) continue;
    if (r.buffer == DocBuffer::kItemDesc) RefreshItemNames(c.Annot, doc, r);
    if (r.buffer != DocBuffer::kExe) continue;
    RefreshSoundNames(c.Annot, doc, r);
    RefreshOtherRows(c.AttachesAndOther, window, doc, r);
  }
}

}  // namespace tarvex
