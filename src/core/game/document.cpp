// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/game/document.h"

namespace tarvex {

const GameBuild& GameDocument::Build() const {
  return BuildIndex >= 0 && BuildIndex < kBuildCount ? BuildTable[BuildIndex] : BuildTable[0];
}

// The position in ExeImage, or kNoRecord when the item has no record in the table or the field
// would leave the record; a field may end exactly at the record's end.
std::size_t GameDocument::FieldOffset(TableEntry t, int item, int field_offset,
                                      FieldType type) const {
  const std::size_t record = RecordOffset(Build(), t, item);
  if (record == kNoRecord || field_offset < 0 || field_offset + FieldWidth(type) > RecordSize(t)) {
    return kNoRecord;
  }
  return record + static_cast<std::size_t>(field_offset);
}

std::optional<std::int64_t> GameDocument::ReadField(TableEntry t, int item, int field_offset,
                                                    FieldType type) const {
  // FieldOffset does not look at the image's length, and its kNoRecord is handed on as if it were
  // an offset, so both are left to ReadFieldAt.
  return ReadFieldAt(ExeImage, FieldOffset(t, item, field_offset, type), type);
}

bool GameDocument::WriteField(TableEntry t, int item, int field_offset, FieldType type,
                              std::int64_t value) {
  return WriteFieldAt(ExeImage, FieldOffset(t, item, field_offset, type), type, value);
}

}  // namespace tarvex
