// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/gamedata/item_texts.h"

#include <array>

namespace tarvex {

namespace {

using F = ShiftedField;
using R = ShiftedReadRule;

// Indexed by ItemText.
constexpr std::array<ItemTextInfo, kItemTextCount> kTexts = {{
    {"ShortName", F::kShortName, R::kList, false, false},
    {"LongName", F::kLongName, R::kPlain, false, false},
    {"DescWin", F::kDescription, R::kList, false, true},
    {"MirandoName", F::kShopName, R::kPlain, true, false},
    {"MirandoDescWin", F::kShopDescription, R::kPlain, true, true},
}};

}  // namespace

// The cast value indexes the table unchecked, so `which` must be a real enumerator, and the rows
// must stay in the order of ItemText.
const ItemTextInfo& InfoOf(ItemText which) { return kTexts[static_cast<std::size_t>(which)]; }

std::string ReadItemText(ByteSpan buffer, int item, ItemText which) {
  if (item < 0 || item >= kDescRecordCount) return {};
  const ItemTextInfo& info = InfoOf(which);
  // Item 2's description, for example, starts at 2 * 800 + 320 = 1920.
  const std::size_t offset =
      static_cast<std::size_t>(item) * kDescRecordSize + FieldOffset(info.field);
  return ReadShiftedText(buffer, offset, info.rule);
}

// No range check is needed here because WriteShiftedText ignores a record outside 0..350. The
// caller picks the buffer that `shop_file` calls for, since nothing here looks at that flag.
void WriteItemText(MutableByteSpan buffer, int item, ItemText which, std::string_view text) {
  WriteShiftedText(buffer, item, InfoOf(which).field, text);
}

}  // namespace tarvex
