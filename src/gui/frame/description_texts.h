// SPDX-License-Identifier: GPL-3.0-or-later
// The name and description texts of the description buffers as the window shows and edits
// them: the core's item texts (field, read rule) converted between Windows-1251 bytes and
// QString.
#pragma once

#include <QString>

#include "core/base/bytes.h"
#include "core/gamedata/item_texts.h"

namespace tarvex {

using DescText = ItemText;

// Short names and item descriptions read with the list rule, the others with the plain rule.
QString ReadDescText(ByteSpan buffer, int item, DescText which);
// Rewrites the whole field of `item` from `text`; nothing for an item or buffer out of range.
void WriteDescText(MutableByteSpan buffer, int item, DescText which, const QString& text);

}  // namespace tarvex
