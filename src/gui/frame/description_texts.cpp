// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/frame/description_texts.h"

#include "gui/widgets/cp1251_text.h"

namespace tarvex {

// Converts between the core's Windows-1251 bytes and QString, leaving the field's place, its
// limits and the read rule to the core.
QString ReadDescText(ByteSpan buffer, int item, DescText which) {
  return Cp1251ToQString(ReadItemText(buffer, item, which));
}

void WriteDescText(MutableByteSpan buffer, int item, DescText which, const QString& text) {
  WriteItemText(buffer, item, which, QStringToCp1251(text));
}

}  // namespace tarvex
