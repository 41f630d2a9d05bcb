// SPDX-License-Identifier: GPL-3.0-or-later
// The five texts of an item in the description files (short name, long name, description,
// shop name, shop description) as the window's name and description controls edit them:
// which buffer and field each lives in, the rule it is read with, and how much text a
// control takes. The texts are Windows-1251 bytes.
#pragma once

#include <string>
#include <string_view>

#include "core/base/bytes.h"
#include "core/gamedata/shifted_text.h"

namespace tarvex {

enum class ItemText { kShortName, kLongName, kDescription, kShopName, kShopDescription };
inline constexpr int kItemTextCount = 5;

// Characters the window's name boxes and description memos take.
inline constexpr int kNameMaxChars = 70;
inline constexpr int kMemoMaxChars = 256;

struct ItemTextInfo {
  const char* control;  // the window control's object name: ShortName, LongName, DescWin,
                        // MirandoName, MirandoDescWin
  ShiftedField field;
  ShiftedReadRule rule;
  bool shop_file;  // in the shop description file, else the item description file
  bool memo;       // edited in a multi-line memo (kMemoMaxChars), else a name box (kNameMaxChars)
};

const ItemTextInfo& InfoOf(ItemText which);

// Reads the text of `item` from its description buffer; "" for an item out of range.
std::string ReadItemText(ByteSpan buffer, int item, ItemText which);
// Rewrites the whole field of `item` from `text` as the control's change handler does; the
// caller has limited the text to what the control takes. Nothing for an item out of range.
void WriteItemText(MutableByteSpan buffer, int item, ItemText which, std::string_view text);

}  // namespace tarvex
