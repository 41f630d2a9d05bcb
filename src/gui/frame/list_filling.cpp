#include "gui/frame/list_filling.h"

#include <QSignalBlocker>
#include <QTableWidget>

#include "core/attach/relation_tables.h"
#include "core/game/document.h"
#include "gui/frame/description_texts.h"
#include "gui/widgets/cp1251_text.h"

namespace tarvex {
namespace {

QString Decoded(const std::string& bytes) { return Cp1251ToQString(bytes); }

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

void FillItemList(QTableWidget* annot, const GameDocument& doc) {
  const QSignalBlocker quiet(annot);
  annot->setRowCount(kAnnotRowCount - 1);
  for (int row = 1; row < kFirstSoundRow; ++row) {
    SetListCell(annot, row, 0, AnnotRowLabel(row));
    SetListCell(annot, row, 1, ReadDescText(doc.ItemDescBuffer, row - 1, DescText::kShortName));
  }
  const GameBuild& build = doc.Build();
  for (int s = 0; s < kSoundCount; ++s) {
    SetListCell(annot, kFirstSoundRow + s, 0, AnnotRowLabel(kFirstSoundRow + s));
    SetListCell(annot, kFirstSoundRow + s, 1, Decoded(ReadSoundName(doc.ExeImage, build, s)));
  }
  for (int b = 0; b < kBurstSoundCount; ++b) {
    SetListCell(annot, kFirstBurstSoundRow + b, 0, AnnotRowLabel(kFirstBurstSoundRow + b));
    SetListCell(annot, kFirstBurstSoundRow + b, 1,
                Decoded(ReadBurstSoundName(doc.ExeImage, build, b)));
  }
}

void FillOtherList(QTableWidget* grid, const GameDocument& doc) {
  const QSignalBlocker quiet(grid);
  const GameBuild& build = doc.Build();
  const int rows = OtherRowCount(build);
  grid->clearContents();
  grid->setRowCount(std::max(rows - 1, 0));
  for (int row = 1; row < rows; ++row) {
    const OtherRow r = EntryOfOtherRow(build, row);
    SetListCell(grid, row, 0, OtherRowLabel(r));
    if (r.kind == AttachRowKind::kAmmoType) {
      SetListCell(grid, row, 1,
                  Decoded(ReadAmmoTypeName(doc.ExeImage, build,
                                           RelationTable::kAmmoTypeShortNames, r.entry)));
      SetListCell(grid, row, 2,
                  Decoded(ReadAmmoTypeName(doc.ExeImage, build,
                                           RelationTable::kAmmoTypeLongNames, r.entry)));
      continue;
    }
    const std::size_t offset = OtherRowEntryOffset(build, r);
    for (int i = 0; i < NumbersInRow(r.kind); ++i) {
      std::uint16_t value = 0;
      const bool read = offset != kNoRecord &&
                        ReadU16At(doc.ExeImage, offset + 2 * static_cast<std::size_t>(i), value);
      SetListCell(grid, row, i + 1, read ? QString::number(value) : QString());
    }
  }
}

}  // namespace tarvex
