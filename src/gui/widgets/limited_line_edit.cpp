// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/widgets/limited_line_edit.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

#include "gui/widgets/limited_text.h"

namespace tarvex {

LimitedLineEdit::LimitedLineEdit(int typed_max_length, QWidget* parent) : QLineEdit(parent) {
  SetTypedMaxLength(typed_max_length);
  // A drop would bypass the limit, and a one-line box has no use for dragged text.
  setAcceptDrops(false);
}

void LimitedLineEdit::SetTypedMaxLength(int length) { typed_max_length_ = length > 0 ? length : 0; }

int LimitedLineEdit::RoomForInput() const {
  const qsizetype limit = typed_max_length_ > 0 ? typed_max_length_ : maxLength();
  const qsizetype kept = text().size() - selectedText().size();
  return limit > kept ? static_cast<int>(limit - kept) : 0;
}

void LimitedLineEdit::InsertWithinLimit(const QString& text) {
  const QString part = FirstLine(text).left(RoomForInput());
  // As QLineEdit's own paste: an empty paste still replaces a selection.
  if (part.isEmpty() && !hasSelectedText()) return;
  insert(part);
}

void LimitedLineEdit::PasteWithinLimit() {
  if (isReadOnly()) return;
  InsertWithinLimit(QApplication::clipboard()->text(QClipboard::Clipboard));
}

void LimitedLineEdit::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Paste)) {
    PasteWithinLimit();
    event->accept();
    return;
  }
  if (!isReadOnly() && TypesText(event) && event->text().size() > RoomForInput()) {
    QApplication::beep();
    event->accept();  // refused, as a full edit box refuses a key
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void LimitedLineEdit::inputMethodEvent(QInputMethodEvent* event) {
  if (isReadOnly()) {
    // QLineEdit would still take an input method's commit into a read-only box.
    event->ignore();
    return;
  }
  const int room = RoomForInput();
  if (event->commitString().size() > room) {
    event->setCommitString(event->commitString().left(room), event->replacementStart(),
                           event->replacementLength());
  }
  QLineEdit::inputMethodEvent(event);
}

void LimitedLineEdit::mouseReleaseEvent(QMouseEvent* event) {
  // The middle button pastes the X11 selection; keep it inside the limit too.
  QClipboard* clipboard = QApplication::clipboard();
  if (!isReadOnly() && event->button() == Qt::MiddleButton && clipboard->supportsSelection()) {
    deselect();
    setCursorPosition(cursorPositionAt(event->position().toPoint()));
    InsertWithinLimit(clipboard->text(QClipboard::Selection));
    event->accept();
    return;
  }
  QLineEdit::mouseReleaseEvent(event);
}

void LimitedLineEdit::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = createStandardContextMenu();
  menu->setAttribute(Qt::WA_DeleteOnClose);
  // Newer Qt names the menu's actions; older ones are known only by their text.
  // Qt's own text, found in Qt's translation (not the program's: hence no literal here).
  static constexpr char kQtPaste[] = "&Paste";
  const QString paste_text = QLineEdit::tr(kQtPaste);
  for (QAction* action : menu->actions()) {
    if (action->objectName() != QLatin1String("edit-paste") &&
        !action->text().startsWith(paste_text))
      continue;
    QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
    connect(action, &QAction::triggered, this, &LimitedLineEdit::PasteWithinLimit);
  }
  menu->popup(event->globalPos());
}

}  // namespace tarvex
