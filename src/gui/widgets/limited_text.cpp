// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/widgets/limited_text.h"

#include <QKeyEvent>

namespace tarvex {

bool IsLineBreak(QChar c) {
  return c == QLatin1Char('\n') || c == QChar::ParagraphSeparator || c == QChar::LineSeparator;
}

QString NormalizeLineBreaks(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == QLatin1Char('\r')) {
      if (i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) ++i;
      out.append(QLatin1Char('\n'));
    } else {
      out.append(IsLineBreak(c) ? QChar(QLatin1Char('\n')) : c);
    }
  }
  return out;
}

qsizetype WindowsLength(const QString& text) {
  const QString t = NormalizeLineBreaks(text);
  return t.size() + t.count(QLatin1Char('\n'));
}

QString CutToWindowsLength(const QString& text, qsizetype room) {
  const QString t = NormalizeLineBreaks(text);
  qsizetype used = 0;
  qsizetype i = 0;
  for (; i < t.size(); ++i) {
    const qsizetype cost = t[i] == QLatin1Char('\n') ? 2 : 1;
    if (used + cost > room) break;
    used += cost;
  }
  return t.left(i);
}

QString FirstLine(const QString& text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (IsLineBreak(text[i]) || text[i] == QLatin1Char('\r')) return text.left(i);
  }
  return text;
}

bool TypesText(const QKeyEvent* event) {
  // The line edit inserts a key's text when its first character is printable; the same
  // test keeps the limit from swallowing keys the box would not have typed anyway.
  const QString text = event->text();
  return !text.isEmpty() && text.front().isPrint();
}

}  // namespace tarvex
