// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/history/change_texts.h"

#include <QCoreApplication>
#include <QLabel>
#include <algorithm>
#include <QTableWidget>

#include "core/attach/attach_matrix.h"
#include "core/attach/relation_tables.h"
#include "core/game/pending_pictures.h"
#include "core/gamedata/shifted_text.h"
#include "gui/editor/field_binding.h"
#include "gui/frame/description_texts.h"
#include "gui/frame/list_filling.h"
#include "gui/widgets/cp1251_text.h"

namespace tarvex {
namespace {

// Turns one difference between the baseline and the document into the strings of a list row, and
// finds the control that shows it. Where, Field, Value and PlaceOf each switch on the change's
// place, which also decides what its index and part mean. Value takes the old side from baseline_
// or the change's before number, and the new side from doc_ or its after number. Texts are built
// at the call and not kept, so the two references must stay valid while rows are being shown.
constexpr int kShownBytes = 16;

// `row` is a list row with the header as row 0, so list row 1 is the grid's row 0. Row 0 asks the
// grid for row -1, which has no item and gives an empty text.
QString CellText(const QTableWidget* grid, int row, int column) {
  const QTableWidgetItem* cell = grid->item(row - 1, column);
  return cell != nullptr ? cell->text() : QString();
}

// The labels carry `&` as the mark of a keyboard shortcut, which would show as a plain character
// in a table cell.
QString LabelText(const QLabel* label) { return label->text().remove(QLatin1Char('&')); }

// Descriptions keep their line breaks as a visible mark in one line of the list.
QString OneLine(QString text) {
  text.replace(QLatin1Char('\n'), QStringLiteral(" ↵ "));
  return text;
}

// A text read as the window reads it, but not past its own record: a field without an ending
// unit would otherwise run on through the whole buffer, and the other records' texts have
// rows of their own.
QString RecordText(ByteSpan buffer, int item, DescText which) {
  // The cut keeps the start of the buffer, so the item number still finds its record: item 2 is
  // read from a view that ends at 3 * kDescRecordSize. The minimum keeps the view inside a buffer
  // shorter than that.
  const std::size_t end = (static_cast<std::size_t>(item) + 1) * kDescRecordSize;
  return ReadDescText(buffer.first(std::min(buffer.size(), end)), item, which);
}

// The texts of the device lists' entries and of the pages' captions, as the window shows them.
QString YesNo(bool on) {
  return on ? QCoreApplication::translate("DeviceFits", "Да") : QCoreApplication::translate("DeviceFits", "Нет");
}
// The source text is the lookup key in the "ItemPages" context; one without a translation comes
// back unchanged.
QString PageText(const char* source) { return QCoreApplication::translate("ItemPages", source); }

bool IsBigPictureFile(const std::string& game_path) { return game_path.starts_with(kBigItemsFolder); }

// The first item that shows the picture file, or -1.
int ItemShowing(const GameDocument& doc, const std::string& game_path) {
  // The folder settles the picture's size first, so each item's path is built for that same size.
  // Where several items share the picture, the lowest item number wins.
  const PictureKind kind = IsBigPictureFile(game_path) ? PictureKind::kBig : PictureKind::kSmall;
  for (int item = 0; item < kItemCount; ++item) {
    const ItemPicture p = ItemPictureOf(doc, item);
    if (PictureGamePath(doc, kind, p.group, p.picture) == game_path) return item;
  }
  return -1;
}

const char* ControlOfText(int part) {
  // The order is that of the change's part number, which Value also casts to DescText and Field
  // uses for its labels; the three must stay in step.
  constexpr const char* kControls[kItemTextCount] = {"ShortName", "LongName", "DescWin",
                                                     "MirandoName", "MirandoDescWin"};
  return kControls[part];
}

}  // namespace

ChangeTexts::ChangeTexts(const DocumentBytes& baseline, const GameDocument& doc,
                         const MainWindowComponents& c)
    : baseline_(baseline), doc_(doc), c_(c) {}

QString ChangeTexts::Where(const DocumentChange& ch) const {
  switch (ch.place) {
    case ChangePlace::kItemText:
    case ChangePlace::kItemField:
    case ChangePlace::kDeviceFit:
      // The index counts items from 0 and list rows start at 1: index 11 is labelled by list row
      // 12.
      return CellText(c_.Annot, ch.index + 1, 0) + QStringLiteral("  ") +
             RecordText(doc_.ItemDescBuffer, ch.index, DescText::kShortName);
    // The first sound row is already a list row, so the index is added without a further 1.
    case ChangePlace::kSoundName: return CellText(c_.Annot, kFirstSoundRow + ch.index, 0);
    case ChangePlace::kBurstSoundName: return CellText(c_.Annot, kFirstBurstSoundRow + ch.index, 0);
    case ChangePlace::kRelationEntry:
    case ChangePlace::kAmmoTypeName:
      // The row comes from PlaceOf, so the label shown and the row a jump goes to can't drift
      // apart.
      return CellText(c_.AttachesAndOther, PlaceOf(doc_, ch).row, 0);
    case ChangePlace::kOtherBytes:
      // A negative index means the bytes belong to no item; the row then carries the general label
      // below.
      if (ch.index >= 0) {
        return CellText(c_.Annot, ch.index + 1, 0) + QStringLiteral("  ") +
               RecordText(doc_.ItemDescBuffer, ch.index, DescText::kShortName);
      }
      return QCoreApplication::translate("ChangeTexts", "Екзешник");
    case ChangePlace::kPictureFile: return QString::fromUtf8(ch.file.c_str());
  }
  return {};
}

QString ChangeTexts::Field(const DocumentChange& ch) const {
  switch (ch.place) {
    case ChangePlace::kItemText: {
      const QLabel* labels[kItemTextCount] = {c_.ShNameLabel, c_.LNameLabel, c_.DescLabel,
                                              c_.MirandoNameLabel, c_.MirandoDescLabel};
      return LabelText(labels[ch.part]);
    }
    case ChangePlace::kItemField: {
      // The field's name doubles as the name of its control: it is sought among the number boxes,
      // then the lists, then the flags. A field bound to none of them shows its bare name.
      const std::string_view name = ch.field->name;
      if (const NumberBinding* box = FindNumberBinding(name)) return PageText(box->label);
      if (const ListBinding* list = FindListBinding(name)) return PageText(list->label);
      for (const FlagBinding& flag : FlagBindings()) {
        if (name == flag.box) return PageText(flag.caption);
      }
      return QString::fromUtf8(ch.field->name);
    }
    case ChangePlace::kDeviceFit:
      return QCoreApplication::translate("DeviceFits", FitDevices[static_cast<std::size_t>(ch.part)].caption);
    case ChangePlace::kSoundName:
    case ChangePlace::kBurstSoundName: return LabelText(c_.SoundLabel);
    case ChangePlace::kRelationEntry:
      // Relation parts count from 1 and the label array from 0: part 1 takes OtherLabel[0], while
      // PlaceOf names its control Other1.
      return LabelText(c_.OtherLabel[static_cast<std::size_t>(ch.part - 1)]);
    case ChangePlace::kAmmoTypeName: return LabelText(ch.part == 1 ? c_.ShNameLabel : c_.LNameLabel);
    case ChangePlace::kOtherBytes:
      // The offset is padded to six hex digits, so 8000 reads 0x001f40; the size in brackets is
      // decimal.
      return QCoreApplication::translate("ChangeTexts", "Байты с 0x%1 (%2)")
          .arg(static_cast<qulonglong>(ch.offset), 6, 16, QLatin1Char('0'))
          .arg(static_cast<qulonglong>(ch.size));
    case ChangePlace::kPictureFile:
      return IsBigPictureFile(ch.file) ? QCoreApplication::translate("ChangeTexts", "Большая картинка") : QCoreApplication::translate("ChangeTexts", "Маленькие картинки");
  }
  return {};
}

QString ChangeTexts::FieldValue(const ItemField& field, std::int64_t stored) const {
  // No shown value means the stored number has no counterpart in the control. A flag then reads as
  // off, a number shows as stored, and a list falls back to the stored number in brackets.
  const std::optional<std::int64_t> shown = ShownFromStored(field, stored);
  switch (KindOf(field.rule)) {
    case FieldKind::kFlag: return YesNo(shown.value_or(0) != 0);
    case FieldKind::kNumber: return QString::number(shown.value_or(stored));
    case FieldKind::kList: break;
  }
  const ListBinding* list = FindListBinding(field.name);
  if (!shown || list == nullptr) return QStringLiteral("(%1)").arg(stored);
  const std::int64_t entry = *shown;
  if (list->ammo_types) {
    // Entry 0 of an ammo type list is the blank choice, so names begin at entry 1: entry 3 reads
    // name 2.
    if (entry == 0) return QString();
    if (entry > 0 && entry <= AmmoTypeCount(doc_.Build())) {
      return Cp1251ToQString(ReadAmmoTypeName(doc_.ExeImage, doc_.Build(),
                                              RelationTable::kAmmoTypeLongNames,
                                              static_cast<int>(entry - 1)));
    }
  } else if (entry >= 0 && entry < static_cast<std::int64_t>(list->entries.size())) {
    return QCoreApplication::translate("ListEntries", list->entries[static_cast<std::size_t>(entry)]);
  }
  return QStringLiteral("(%1)").arg(stored);  // no entry of the list stands for it
}

QString ChangeTexts::Value(const DocumentChange& ch, bool before) const {
  const ByteSpan exe = before ? ByteSpan(baseline_[DocBuffer::kExe]) : ByteSpan(doc_.ExeImage);
  const GameBuild& b = doc_.Build();
  switch (ch.place) {
    case ChangePlace::kItemText: {
      // Parts 0 to 2 lie in the item descriptions and 3 and 4 in the shop descriptions; the same
      // choice serves both sides.
      const DocBuffer which = ch.part < 3 ? DocBuffer::kItemDesc : DocBuffer::kShopDesc;
      const ByteSpan buffer = before ? ByteSpan(baseline_[which])
                                     : ByteSpan(which == DocBuffer::kItemDesc ? doc_.ItemDescBuffer
                                                                              : doc_.ShopDescBuffer);
      return OneLine(RecordText(buffer, ch.index, static_cast<DescText>(ch.part)));
    }
    case ChangePlace::kItemField: return FieldValue(*ch.field, before ? ch.before : ch.after);
    case ChangePlace::kDeviceFit: {
      const std::int64_t choice = before ? ch.before : ch.after;
      // The choice has three states: 2 is integrated, 1 is yes, and anything else reads as no.
      return choice == 2 ? QCoreApplication::translate("DeviceFits", "Интегрирован") : YesNo(choice == 1);
    }
    case ChangePlace::kSoundName: return Cp1251ToQString(ReadSoundName(exe, b, ch.index));
    case ChangePlace::kBurstSoundName: return Cp1251ToQString(ReadBurstSoundName(exe, b, ch.index));
    case ChangePlace::kRelationEntry: return QString::number(before ? ch.before : ch.after);
    case ChangePlace::kAmmoTypeName:
      return Cp1251ToQString(ReadAmmoTypeName(
          exe, b, ch.part == 1 ? RelationTable::kAmmoTypeShortNames : RelationTable::kAmmoTypeLongNames,
          ch.index));
    case ChangePlace::kOtherBytes: {
      QStringList hex;
      // At most kShownBytes bytes are listed: a run of 20 shows 16 and then the ellipsis.
      for (std::size_t i = 0; i < ch.size && i < kShownBytes; ++i) {
        // A byte beyond the end of this side's image is left out instead of being read.
        if (InRange(exe.size(), ch.offset + i, 1)) {
          hex.append(QStringLiteral("%1").arg(static_cast<uint>(exe[ch.offset + i]), 2, 16, QLatin1Char('0')).toUpper());
        }
      }
      return hex.join(QLatin1Char(' ')) + (ch.size > kShownBytes ? QStringLiteral(" …") : QString());
    }
    case ChangePlace::kPictureFile: {
      // Only the presence of a replacement under this path is told, so a picture replaced both
      // before and after reads the same on both sides.
      const auto& files = before ? baseline_.pictures : doc_.PendingPictures;
      return files.contains(ch.file) ? QCoreApplication::translate("ChangeTexts", "заменена") : QCoreApplication::translate("ChangeTexts", "из файлов игры");
    }
  }
  return {};
}

ChangePlaceOnView ChangeTexts::PlaceOf(const GameDocument& doc, const DocumentChange& ch) {
  switch (ch.place) {
    case ChangePlace::kItemText: return {false, ch.index + 1, QLatin1String(ControlOfText(ch.part))};
    case ChangePlace::kItemField: return {false, ch.index + 1, QLatin1String(ch.field->name)};
    case ChangePlace::kDeviceFit:
      return {false, ch.index + 1,
              QLatin1String(FitDevices[static_cast<std::size_t>(ch.part)].combo_name)};
    case ChangePlace::kSoundName: return {false, kFirstSoundRow + ch.index, QStringLiteral("LongName")};
    case ChangePlace::kBurstSoundName:
      return {false, kFirstBurstSoundRow + ch.index, QStringLiteral("LongName")};
    case ChangePlace::kRelationEntry:
      // A relation entry's index is already its row in the second list, so nothing is added.
      return {true, ch.index, QStringLiteral("Other%1").arg(ch.part)};
    case ChangePlace::kAmmoTypeName:
      return {true, OtherRowOfEntry(doc.Build(), AttachRowKind::kAmmoType, ch.index),
              ch.part == 1 ? QStringLiteral("ShortName") : QStringLiteral("LongName")};
    case ChangePlace::kOtherBytes: return {false, ch.index >= 0 ? ch.index + 1 : 0, QString()};
    case ChangePlace::kPictureFile:
      // When no item shows the picture, -1 + 1 gives row 0, the same value that bytes outside the
      // items get.
      return {false, ItemShowing(doc, ch.file) + 1,
              IsBigPictureFile(ch.file) ? QStringLiteral("BigItem") : QStringLiteral("SmallItem")};
  }
  return {};
}

}  // namespace tarvex
