// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/editor/item_edit_rules.h"

#include <utility>

#include "core/base/parse_int.h"
#include "core/game/document.h"
#include "gui/frame/description_texts.h"
#include "gui/frame/edit_host.h"

namespace tarvex {

// Turns what a user types, picks or ticks for an item into a stored field of the open document.
// The page handlers take the selected item through EditableItem, which asks for the edit guard,
// while the four functions at the end take the item from their caller and skip the guard. Number,
// entry and flag edits meet in Store, which applies the field's rule and writes at once. Typed
// numbers from the pages go on to NoteFit, which compares them with RangeOf and tells the user
// when the field kept something else.
std::optional<std::int32_t> BoxNumber(const QString& text) {
  // The byte array needs a name because the string view points into its buffer during the parse.
  const QByteArray utf8 = text.toUtf8();
  return ParseInt32(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

NumberRange RangeOf(const ItemField& f) {
  if (f.rule == FieldRule::kActionPoints) return {0, 99};
  switch (f.type) {
    case FieldType::kU8: return {0, 0xFF};
    case FieldType::kI8: return {-0x80, 0x7F};
    case FieldType::kU16: return {0, 0xFFFF};
    case FieldType::kI16: return {-0x8000, 0x7FFF};
    case FieldType::kU32: return {0, 0xFFFFFFFF};
  }
  // Reached only by a type value outside the listed ones, where 0 is then the only number that
  // fits.
  return {0, 0};
}

bool ItemEditRules::EditableItem(TableEntry table, int& item) const {
  if (!host_.EditGuard() || host_.Document() == nullptr) return false;
  // List rows count from 1 and items from 0, so row 1 is item 0. `item` is set even when the
  // result is false, so callers use it only after true.
  item = host_.SelectedRow() - 1;
  // A sound row or an item outside the table's band has no such record; the pages keep
  // those groups disabled, and this keeps a stray event from writing elsewhere.
  return ItemHasRecord(table, item);
}

std::optional<std::int32_t> ItemEditRules::Convert(const QString& text) {
  const std::optional<std::int32_t> number = BoxNumber(text);
  if (!number) {
    host_.ReportStandardError(QLatin1Char('\'') + text +
                              QLatin1String("' is not a valid integer value"));
  }
  return number;
}

// Needs an open document, which the callers check first.
bool ItemEditRules::Store(const ItemField& f, int item, std::int64_t shown) {
  GameDocument& doc = *host_.Document();
  std::int64_t stored = 0;
  // A flag shares its field with other flags, so the current value is read first and only then
  // merged with the tick. Other rules get 0 as the stored value. If the read fails, nothing is
  // written.
  if (f.rule == FieldRule::kFlag) {
    const std::optional<std::int64_t> flags = doc.ReadField(f.table, item, f.offset, f.type);
    if (!flags) return false;
    stored = *flags;
  }
  return doc.WriteField(f.table, item, f.offset, f.type, StoredFromShown(f, shown, stored));
}

void ItemEditRules::NumberEdit(const ItemField& f, const QString& text) {
  int item = 0;
  if (!EditableItem(f.table, item)) return;
  // Counted before the conversion, so a text that is not a number also counts here, unlike in
  // EditNumber.
  host_.CountEdit();
  const std::optional<std::int32_t> number = Convert(text);
  if (number && Store(f, item, *number)) NoteFit(f, item, *number);
}

void ItemEditRules::NoteFit(const ItemField& f, int item, std::int32_t number) {
  // A number that fits clears the status line only if this class wrote the last note there.
  // Clearing it each time would wipe messages put there by others.
  if (RangeOf(f).Holds(number)) {
    if (std::exchange(fit_noted_, false)) host_.ShowStatus(QString());
    return;
  }
  // Read back after the write, so the message gives what the field really holds. For example, 300
  // typed for a kU8 field is above 255, keeps its low eight bits and is reported as 44.
  const std::optional<std::int64_t> stored = host_.Document()->ReadField(f.table, item, f.offset, f.type);
  const std::optional<std::int64_t> shown = stored ? ShownFromStored(f, *stored) : std::nullopt;
  const NumberBinding* box = FindNumberBinding(f.name);
  const QString label = box != nullptr ? QString::fromUtf8(box->label) : QString::fromLatin1(f.name);
  host_.ShowStatus(tr("%1: %2 не помещается в поле, записано %3")
                       .arg(label)
                       .arg(number)
                       .arg(shown ? QString::number(*shown) : QString()));
  fit_noted_ = true;
}

void ItemEditRules::BoxChange(const NumberBinding& box, const QString& text) {
  NumberEdit(FieldOf(box), text);
}

void ItemEditRules::FireRateChange(const QString& text) {
  // The lookup result is dereferenced unchecked, so the binding table must keep a "FireRate"
  // entry.
  NumberEdit(FieldOf(*FindNumberBinding("FireRate")), text);
}

void ItemEditRules::PictureChange(const QString& text) {
  const ItemField& f = FieldOf(*FindNumberBinding("Picture"));
  int item = 0;
  if (!EditableItem(f.table, item)) return;
  host_.CountEdit();
  const std::optional<std::int32_t> number = Convert(text);
  // A text that is not a number ends here, before the item is shown again.
  if (!number) return;
  if (Store(f, item, *number)) NoteFit(f, item, *number);
  host_.ReshowSelectedItem();
}

// The entry itself is not range-checked.
void ItemEditRules::ListSelect(const ListBinding& list, int entry) {
  const ItemField& f = FieldOf(list);
  int item = 0;
  if (!EditableItem(f.table, item)) return;
  host_.CountEdit();
  Store(f, item, entry);
}

// The flag boxes write first and count after.
void ItemEditRules::FlagClick(const FlagBinding& flag, bool ticked) {
  const ItemField& f = FieldOf(flag);
  int item = 0;
  if (!EditableItem(f.table, item)) return;
  Store(f, item, ticked ? 1 : 0);
  host_.CountEdit();
}

void ItemEditRules::OnBoxChanged(const NumberBinding& box, const QString& text) {
  // Tested first, so a box with this rule goes to FireRateChange even if it also asks to show the
  // item again. FireRateChange writes the "FireRate" field whichever box came in.
  if (FieldOf(box).rule == FieldRule::kActionPoints) return FireRateChange(text);
  if (box.shows_item_again) return PictureChange(text);
  BoxChange(box, text);
}

bool ItemEditRules::EditNumber(const ItemField& f, int item, const QString& text) {
  if (host_.Document() == nullptr || !ItemHasRecord(f.table, item)) return false;
  const std::optional<std::int32_t> number = Convert(text);
  if (!number) return false;
  host_.CountEdit();
  // No NoteFit here: a number too large for the field returns true without a status message.
  return Store(f, item, *number);
}

bool ItemEditRules::ChooseEntry(const ItemField& f, int item, int entry) {
  if (host_.Document() == nullptr || !ItemHasRecord(f.table, item)) return false;
  host_.CountEdit();
  return Store(f, item, entry);
}

bool ItemEditRules::EditText(ItemText which, int item, const QString& text) {
  GameDocument* doc = host_.Document();
  // Texts lie in no record table, so the item number is checked against kItemCount instead of
  // ItemHasRecord.
  if (doc == nullptr || item < 0 || item >= kItemCount) return false;
  const bool shop = InfoOf(which).shop_file;
  if (shop && doc->NoShopTexts) return false;
  host_.CountEdit();
  WriteDescText(shop ? doc->ShopDescBuffer : doc->ItemDescBuffer, item, which, text);
  return true;
}

bool ItemEditRules::SetFlag(const ItemField& f, int item, bool ticked) {
  if (host_.Document() == nullptr || !ItemHasRecord(f.table, item)) return false;
  const bool written = Store(f, item, ticked ? 1 : 0);
  host_.CountEdit();
  return written;
}

}  // namespace tarvex
