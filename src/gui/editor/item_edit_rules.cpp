#include "gui/editor/item_edit_rules.h"

#include "core/base/parse_int.h"
#include "core/game/document.h"
#include "gui/frame/edit_host.h"

namespace tarvex {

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
  const ItemField& f = FieldOf(box);
  if (!BeginNumberEdit(f.table, text, item, number)) return;
  host_.Document()->WriteField(f.table, item, f.offset, f.type, number);
}

void ItemEditRules::FireRateChange(const QString& text) {
  int item = 0;
  std::int32_t number = 0;
  const ItemField& f = FieldOf(*FindNumberBinding("FireRate"));
  if (!BeginNumberEdit(f.table, text, item, number)) return;
  host_.Document()->WriteField(f.table, item, f.offset, f.type, StoredFromShown(f, number, 0));
}

void ItemEditRules::PictureChange(const QString& text) {
  int item = 0;
  std::int32_t number = 0;
  const ItemField& f = FieldOf(*FindNumberBinding("Picture"));
  if (!BeginNumberEdit(f.table, text, item, number)) return;
  host_.Document()->WriteField(f.table, item, f.offset, f.type, number);
  host_.ReshowSelectedItem();
}

// The entry itself is not range-checked. The whole field is written (LocknLoadSound's high
// byte is cleared).
void ItemEditRules::ListSelect(const ListBinding& list, int entry) {
  const ItemField& f = FieldOf(list);
  int item = 0;
  if (!EditableItem(f.table, item)) return;
  host_.CountEdit();
  host_.Document()->WriteField(f.table, item, f.offset, f.type, StoredFromShown(f, entry, 0));
}

void ItemEditRules::FlagClick(const FlagBinding& flag, bool ticked) {
  const ItemField& f = FieldOf(flag);
  int item = 0;
  if (!EditableItem(f.table, item)) return;
  GameDocument& doc = *host_.Document();
  const std::optional<std::int64_t> flags = doc.ReadField(f.table, item, f.offset, f.type);
  if (flags) doc.WriteField(f.table, item, f.offset, f.type, StoredFromShown(f, ticked, *flags));
  host_.CountEdit();
}

void ItemEditRules::OnBoxChanged(const NumberBinding& box, const QString& text) {
  if (FieldOf(box).rule == FieldRule::kActionPoints) return FireRateChange(text);
  if (box.shows_item_again) return PictureChange(text);
  BoxChange(box, text);
}

}  // namespace tarvex
