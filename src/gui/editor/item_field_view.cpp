#include "gui/editor/item_field_view.h"

#include "core/exe/document.h"

namespace tarvex {

QString ShownNumberText(const GameDocument& doc, const NumberBinding& box, int item) {
  const std::optional<std::int64_t> value = doc.ReadField(box.table, item, box.offset, box.type);
  if (!value) return QString();
  if (box.rule == BoxRule::kFireRate)
    return QString::number(ActionPointsFromRate(static_cast<std::uint8_t>(*value)));
  return QString::number(*value);
}

std::optional<int> ShownListEntry(const GameDocument& doc, const ListBinding& list, int item) {
  const std::optional<std::int64_t> read = doc.ReadField(list.table, item, list.offset, list.type);
  if (!read) return -1;
  const std::int64_t v = *read;
  switch (list.rule) {
    case ListRule::kEntryIsValue:
      return static_cast<int>(v);
    case ListRule::kItemClass:
      return ItemClassEntryFromValue(static_cast<std::uint32_t>(v));
    case ListRule::kCursor:
      return CursorEntryFromValue(static_cast<std::uint8_t>(v));
    case ListRule::kArmourType:
      return ArmourTypeEntryFromValue(static_cast<std::uint8_t>(v));
    case ListRule::kClipKind:
      return ClipKindEntryFromValue(static_cast<std::uint8_t>(v));
    case ListRule::kReloadSound:
      return ReloadSoundEntryFromValue(static_cast<std::uint16_t>(v));
    case ListRule::kLocknLoadSound:
      return LocknLoadEntryFromValue(static_cast<std::uint16_t>(v));
  }
  return -1;
}

bool FlagTicked(const GameDocument& doc, const FlagBinding& flag, int item) {
  const std::optional<std::int64_t> flags =
      doc.ReadField(kAllItemsTable, item, kItemFlagsOffset, FieldType::kU16);
  return flags && ((*flags >> flag.bit) & 1) != 0;
}

}  // namespace tarvex
