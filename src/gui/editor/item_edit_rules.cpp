#include "gui/editor/item_edit_rules.h"

#include "core/exe/document.h"
#include "gui/editor/edit_host.h"

namespace tarvex {

namespace {

// Whether the item shows a record of `table` at all; class records only for their band.
bool ItemHasRecord(TableEntry table, int item) {
  if (item < 0 || item >= kItemCount) return false;
  switch (table) {
    case kWeaponsTable:
    case kShopFireRateTable:
      return ClassBandOf(item) == ClassBand::kWeapon;
    case kAmmoClipsTable:
      return ClassBandOf(item) == ClassBand::kMagazine;
    case kExplosivesTable:
      return ClassBandOf(item) == ClassBand::kExplosive;
    case kArmourTable:
      return ClassBandOf(item) == ClassBand::kArmour;
    default:
      return true;
  }
}

const ListBinding& List(std::string_view name) { return *FindListBinding(name); }

}  // namespace

bool ItemEditRules::EditableItem(TableEntry table, int& item) const {
  if (!host_.EditGuard() || host_.Document() == nullptr) return false;
  item = host_.SelectedRow() - 1;
  // A sound row or an item outside the table's band has no such record; the pages keep
  // those groups disabled, and this keeps a stray event from writing elsewhere.
  return ItemHasRecord(table, item);
}

bool ItemEditRules::BeginNumberEdit(TableEntry table, const QString& text, int& item,
                                    std::int32_t& number) {
  if (!EditableItem(table, item)) return false;
  host_.CountEdit();
  const QByteArray utf8 = text.toUtf8();
  const std::optional<std::int32_t> parsed =
      ParseInt32(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
  if (!parsed) {
    host_.ReportStandardError(QLatin1Char('\'') + text +
                              QLatin1String("' is not a valid integer value"));
    return false;
  }
  number = *parsed;
  return true;
}

void ItemEditRules::BoxChange(const NumberBinding& box, const QString& text) {
  int item = 0;
  std::int32_t number = 0;
  if (!BeginNumberEdit(box.table, text, item, number)) return;
  host_.Document()->WriteField(box.table, item, box.offset, box.type, number);
}

void ItemEditRules::FireRateChange(const QString& text) {
  int item = 0;
  std::int32_t number = 0;
  const NumberBinding& box = *FindNumberBinding("FireRate");
  if (!BeginNumberEdit(box.table, text, item, number)) return;
  host_.Document()->WriteField(box.table, item, box.offset, box.type, RateFromActionPoints(number));
}

void ItemEditRules::PictureChange(const QString& text) {
  int item = 0;
  std::int32_t number = 0;
  const NumberBinding& box = *FindNumberBinding("Picture");
  if (!BeginNumberEdit(box.table, text, item, number)) return;
  host_.Document()->WriteField(box.table, item, box.offset, box.type, number);
  host_.ReshowSelectedItem();
}

void ItemEditRules::StoreChoice(const ListBinding& list, std::int64_t value) {
  int item = 0;
  if (!EditableItem(list.table, item)) return;
  host_.CountEdit();
  host_.Document()->WriteField(list.table, item, list.offset, list.type, value);
}

void ItemEditRules::ListSelect(const ListBinding& list, int entry) { StoreChoice(list, entry); }

void ItemEditRules::ItemClassSelect(int entry) {
  StoreChoice(List("ItemClass"), ItemClassValueFromEntry(entry));
}

void ItemEditRules::CursorTypeSelect(int entry) {
  StoreChoice(List("CursorType"), CursorValueFromEntry(entry));
}

void ItemEditRules::ArmourTypeSelect(int entry) {
  StoreChoice(List("ArmourType"), ArmourTypeValueFromEntry(entry));
}

void ItemEditRules::ClipKindSelect(int entry) {
  StoreChoice(List("ClipKind"), ClipKindValueFromEntry(entry));
}

void ItemEditRules::ReloadSoundSelect(int entry) {
  StoreChoice(List("ReloadSound"), ReloadSoundValueFromEntry(entry));
}

// All 16 bits are written: the high byte of the field is cleared.
void ItemEditRules::LocknLoadSoundSelect(int entry) {
  StoreChoice(List("LocknLoadSound"), LocknLoadValueFromEntry(entry));
}

void ItemEditRules::FlagClick(const FlagBinding& flag, bool ticked) {
  int item = 0;
  if (!EditableItem(kAllItemsTable, item)) return;
  GameDocument& doc = *host_.Document();
  const std::optional<std::int64_t> flags =
      doc.ReadField(kAllItemsTable, item, kItemFlagsOffset, FieldType::kU16);
  if (flags) {
    const std::int64_t mask = std::int64_t{1} << flag.bit;
    doc.WriteField(kAllItemsTable, item, kItemFlagsOffset, FieldType::kU16,
                   ticked ? (*flags | mask) : (*flags & ~mask));
  }
  host_.CountEdit();
}

void ItemEditRules::OnBoxChanged(const NumberBinding& box, const QString& text) {
  switch (box.rule) {
    case BoxRule::kPlain:
      return BoxChange(box, text);
    case BoxRule::kFireRate:
      return FireRateChange(text);
    case BoxRule::kPicture:
      return PictureChange(text);
  }
}

void ItemEditRules::OnListChosen(const ListBinding& list, int entry) {
  switch (list.rule) {
    case ListRule::kEntryIsValue:
      return ListSelect(list, entry);
    case ListRule::kItemClass:
      return ItemClassSelect(entry);
    case ListRule::kCursor:
      return CursorTypeSelect(entry);
    case ListRule::kArmourType:
      return ArmourTypeSelect(entry);
    case ListRule::kClipKind:
      return ClipKindSelect(entry);
    case ListRule::kReloadSound:
      return ReloadSoundSelect(entry);
    case ListRule::kLocknLoadSound:
      return LocknLoadSoundSelect(entry);
  }
}

}  // namespace tarvex
