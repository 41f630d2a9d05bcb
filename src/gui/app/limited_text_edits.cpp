/*
 * Keeps user input within a length limit by measuring the room left before the base class sees a
 * key, paste or input method commit. Room() adds the selection back, since new text replaces it,
 * and it goes negative when the program has set a longer text. Input that does not fit is refused
 * for a key and shortened for a paste or commit. The memo measures with WindowsLength and the line
 * edit counts plain characters.
 */
#include "gui/app/limited_text_edits.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

namespace tarvex {
namespace {

// CR is left out because NormalizeLineBreaks must first look whether an LF follows it. The two
// separators are what QTextDocument uses in its raw text and selections.
bool IsLineBreak(QChar c) {
  return c == QLatin1Char('\n') || c == QChar::ParagraphSeparator || c == QChar::LineSeparator;
}

// Keys whose text is inserted (not Backspace, Delete, Escape and other control keys).
bool InsertsText(const QKeyEvent* event) {
  const QString text = event->text();
  // all_of is true for an empty text. Without this test an arrow key would count as typing, and
  // since 0 > -2 an overfull line edit would refuse it.
  if (text.isEmpty()) return false;
  return std::all_of(text.begin(), text.end(), [](QChar c) { return c.isPrint(); });
}

bool IsEnter(const QKeyEvent* event) {
  return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

}  // namespace

QString NormalizeLineBreaks(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == QLatin1Char('\r')) {
      // Skips the LF of a pair, so CR LF gives one break and not two.
      if (i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) ++i;
      out.append(QLatin1Char('\n'));
    } else {
      out.append(IsLineBreak(c) ? QChar(QLatin1Char('\n')) : c);
    }
  }
  return out;
}

// For "a", CR LF, "b" the normalised text has 3 characters and one break, which gives 4.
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
    // A break that fits only by half is dropped whole: "ab", LF, "cd" with room 3 gives "ab", with
    // room 4 "ab" and the break.
    if (used + cost > room) break;
    used += cost;
  }
  return t.left(i);
}

LimitedLineEdit::LimitedLineEdit(int max_chars, QWidget* parent)
    : QLineEdit(parent), max_chars_(max_chars) {
  // A drop would be inserted by QLineEdit itself, past the limit.
  setAcceptDrops(false);
}

qsizetype LimitedLineEdit::Room() const {
  // With a limit of 10 and 12 characters set by the program this is -2; selecting 3 of them makes
  // it 1.
  return max_chars_ - text().size() + selectedText().size();
}

void LimitedLineEdit::InsertLimited(const QString& text) {
  QString line = text;
  // The index also fits the raw text, because before the first break both match character for
  // character.
  const qsizetype cut = NormalizeLineBreaks(line).indexOf(QLatin1Char('\n'));
  if (cut >= 0) line.truncate(cut);  // a one-line box takes the first line of a paste
  const qsizetype room = Room();
  // left() with a negative count returns the whole string, so a negative room must not reach it.
  if (room <= 0 || line.isEmpty()) return;
  insert(line.left(room));
}

void LimitedLineEdit::keyPressEvent(QKeyEvent* event) {
  // Caught here because the base class would paste without regard to the limit.
  if (event->matches(QKeySequence::Paste)) {
    if (!isReadOnly()) InsertLimited(QApplication::clipboard()->text());
    event->accept();
    return;
  }
  if (InsertsText(event) && event->text().size() > Room()) {
    event->accept();  // refused, as a full edit box refuses a key
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void LimitedLineEdit::inputMethodEvent(QInputMethodEvent* event) {
  const qsizetype room = Room();
  if (event->commitString().size() > room) {
    // The event is rebuilt with its preedit text and attributes, so a running composition goes on
    // while only the committed text is shortened.
    QInputMethodEvent cut(event->preeditString(), event->attributes());
    cut.setCommitString(event->commitString().left(std::max<qsizetype>(room, 0)),
                        event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&cut);
    return;
  }
  QLineEdit::inputMethodEvent(event);
}

void LimitedLineEdit::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = createStandardContextMenu();
  for (QAction* action : menu->actions()) {
    if (action->objectName() == QStringLiteral("edit-paste")) {
      // Removes the connection to QLineEdit's own paste, which would otherwise insert the full
      // text as well.
      action->disconnect();
      connect(action, &QAction::triggered, this,
              [this] { InsertLimited(QApplication::clipboard()->text()); });
    }
  }
  // popup() returns at once, so the menu has to outlive this call and delete itself when closed.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(event->globalPos());
}

LimitedMemo::LimitedMemo(int max_chars, QWidget* parent)
    : QPlainTextEdit(parent), max_chars_(max_chars) {
  setTabChangesFocus(true);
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
  // With a limit of 10, "abc", a break and "de" use 7 and leave 3.
  return max_chars_ - WindowsLength(document()->toRawText()) +
         WindowsLength(cursor.selectedText());
}

void LimitedMemo::keyPressEvent(QKeyEvent* event) {
  if (!isReadOnly()) {
    // Enter's text is a control character that InsertsText rejects, so its cost is set here. With
    // one character of room left a letter goes in but Enter is refused.
    const qsizetype needed = IsEnter(event) ? 2 : (InsertsText(event) ? event->text().size() : 0);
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
    QInputMethodEvent cut(event->preeditString(), event->attributes());
    cut.setCommitString(CutToWindowsLength(event->commitString(), std::max<qsizetype>(room, 0)),
                        event->replacementStart(), event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&cut);
    return;
  }
  QPlainTextEdit::inputMethodEvent(event);
}

// QPlainTextEdit brings both pastes and drops through here, so this one place limits them both.
void LimitedMemo::insertFromMimeData(const QMimeData* source) {
  if (source == nullptr || !source->hasText()) return;
  const QString text = CutToWindowsLength(source->text(), std::max<qsizetype>(Room(), 0));
  if (!text.isEmpty()) textCursor().insertText(text);
}

}  // namespace tarvex
