// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/widgets/cp1251_text.h"

#include <cstdint>

#include "core/base/cp1251.h"

namespace tarvex {

QString Cp1251ToQString(std::string_view bytes) {
  // One byte gives exactly one UTF-16 unit, so the loop fills every place left uninitialized here.
  QString out(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
  QChar* to = out.data();
  // Where char is signed, byte 0xC0 would be -64; the cast makes it 192 again.
  for (char ch : bytes) *to++ = QChar(Cp1251Char(static_cast<std::uint8_t>(ch)));
  return out;
}

std::string QStringToCp1251(const QString& text, bool* lossy) {
  std::string out;
  out.reserve(static_cast<std::size_t>(text.size()));
  bool lost = false;
  for (qsizetype i = 0; i < text.size(); ++i) {
    char32_t c = text[i].unicode();
    if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      c = QChar::surrogateToUcs4(text[i], text[i + 1]);
      ++i;
    }
    const int b = Cp1251Byte(c);
    // The flag is needed because a '?' in the result may also come from the text itself.
    if (b < 0) lost = true;
    out.push_back(static_cast<char>(b < 0 ? '?' : b));
  }
  if (lossy != nullptr) *lossy = lost;
  return out;
}

}  // namespace tarvex
