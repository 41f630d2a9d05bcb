// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/widgets/limited_memo.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

#include "gui/widgets/limited_text.h"

namespace tarvex {
namespace {

bool IsEnter(const QKeyEvent* event) {
  return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

// Longer than any line of a memo and than anything the user can type into one.
constexpr qsizetype kLongestWordWrapped = 256;

// Whether two line-break opportunities of the text lie further apart than that.
bool HasOverlongWord(const QString& text) {
  if (text.size() <= kLongestWordWrapped) return false;
  QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
  qsizetype last = 0;
  for (qsizetype at = breaks.toNextBoundary(); at >= 0; at = breaks.toNextBoundary()) {
    if (at - last > kLongestWordWrapped) return true;
    last = at;
  }
  return false;
}

}  // namespace

LimitedMemo::LimitedMemo(int max_chars, QWidget* parent)
    : QPlainTextEdit(parent), max_chars_(max_chars) {
  setTabChangesFocus(true);
}

void LimitedMemo::ShowText(const QString& text) {
  const QTextOption::WrapMode mode =
      HasOverlongWord(text) ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere;
  if (mode != wordWrapMode()) {
    // Emptied first: a new mode lays out the text the memo holds again.
    clear();
    setWordWrapMode(mode);
  }
  setPlainText(text);
}

QString LimitedMemo::WindowsText() const {
  // toPlainText() would turn no-break spaces into blanks; the raw text keeps them.
  QString raw = document()->toRawText();
  QString out;
  out.reserve(raw.size() + 16);
  for (QChar c : raw) {
    if (IsLineBreak(c)) {
      out.append(QStringLiteral("\r\n"));
    } else {
      out.append(c);
    }
  }
  return out;
}

qsizetype LimitedMemo::Room() const {
  const QTextCursor cursor = textCursor();
  return max_chars_ - WindowsLength(document()->toRawText()) + WindowsLength(cursor.selectedText());
}

void LimitedMemo::keyPressEvent(QKeyEvent* event) {
  if (!isReadOnly()) {
    const qsizetype needed = IsEnter(event) ? 2 : (TypesText(event) ? event->text().size() : 0);
    if (needed > 0 && needed > Room()) {
      event->accept();
      return;
    }
  }
  QPlainTextEdit::keyPressEvent(event);
}

void LimitedMemo::inputMethodEvent(QInputMethodEvent* event) {
  const qsizetype room = Room();
  if (WindowsLength(event->commitString()) > room) {
    event->setCommitString(CutToWindowsLength(event->commitString(), std::max<qsizetype>(room, 0)),
                           event->replacementStart(), event->replacementLength());
  }
  QPlainTextEdit::inputMethodEvent(event);
}

void LimitedMemo::insertFromMimeData(const QMimeData* source) {
  if (source == nullptr || !source->hasText()) return;
  const QString text = CutToWindowsLength(source->text(), std::max<qsizetype>(Room(), 0));
  if (!text.isEmpty()) textCursor().insertText(text);
}

}  // namespace tarvex
