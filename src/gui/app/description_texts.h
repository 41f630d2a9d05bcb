// The name and description texts of the description buffers as the window shows and edits
// them: each field with its read rule, converted between Windows-1251 bytes and QString.
#pragma once

#include <QString>

#include "core/base/bytes.h"

namespace tarvex {

enum class DescText { kShortName, kLongName, kDescription, kShopName, kShopDescription };

// Short names and item descriptions read with the list rule, the others with the plain rule.
QString ReadDescText(ByteSpan buffer, int item, DescText which);
// Rewrites the whole field of `item` from `text`; nothing for an item or buffer out of range.
void WriteDescText(MutableByteSpan buffer, int item, DescText which, const QString& text);

}  // namespace tarvex
