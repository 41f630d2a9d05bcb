#include "gui/widgets/number_box.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

namespace tarvex {

NumberBox::NumberBox(QWidget* parent) : QLineEdit(parent) {
  // Dropped text would bypass the typing limit; the boxes take typed numbers only.
  setAcceptDrops(false);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize NumberBox::sizeHint() const {
  const QFontMetrics metrics = fontMetrics();
  return QSize(metrics.horizontalAdvance(QStringLiteral("-25536")) + metrics.height() * 3 / 4,
               metrics.height() + 6);
}

void NumberBox::SetTypedMaxLength(int length) { typed_max_length_ = length > 0 ? length : 0; }

int NumberBox::RoomForInput() const {
  if (typed_max_length_ == 0) return maxLength();
  const int kept = static_cast<int>(text().size() - selectedText().size());
  return typed_max_length_ > kept ? typed_max_length_ - kept : 0;
}

void NumberBox::InsertWithinLimit(const QString& text) {
  const QString part = text.left(RoomForInput());
  if (part.isEmpty() && !hasSelectedText()) return;
  insert(part);
}

void NumberBox::PasteWithinLimit() {
  if (isReadOnly()) return;
  InsertWithinLimit(QApplication::clipboard()->text(QClipboard::Clipboard));
}

void NumberBox::keyPressEvent(QKeyEvent* event) {
  if (typed_max_length_ > 0 && !isReadOnly()) {
    if (event->matches(QKeySequence::Paste)) {
      PasteWithinLimit();
      event->accept();
      return;
    }
    const QString typed = event->text();
    if (!typed.isEmpty() && typed.front().isPrint() && typed.size() > RoomForInput()) {
      QApplication::beep();
      event->accept();
      return;
    }
  }
  QLineEdit::keyPressEvent(event);
}

void NumberBox::inputMethodEvent(QInputMethodEvent* event) {
  const int room = RoomForInput();
  if (typed_max_length_ > 0 && !isReadOnly() && event->commitString().size() > room) {
    QInputMethodEvent cut(event->preeditString(), event->attributes());
    cut.setCommitString(event->commitString().left(room), event->replacementStart(),
                        event->replacementLength());
    QLineEdit::inputMethodEvent(&cut);
    return;
  }
  QLineEdit::inputMethodEvent(event);
}

void NumberBox::mouseReleaseEvent(QMouseEvent* event) {
  // The middle button pastes the X11 selection; keep it inside the limit too.
  QClipboard* clipboard = QApplication::clipboard();
  if (typed_max_length_ > 0 && !isReadOnly() && event->button() == Qt::MiddleButton &&
      clipboard->supportsSelection()) {
    deselect();
    setCursorPosition(cursorPositionAt(event->position().toPoint()));
    InsertWithinLimit(clipboard->text(QClipboard::Selection));
    event->accept();
    return;
  }
  QLineEdit::mouseReleaseEvent(event);
}

void NumberBox::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = createStandardContextMenu();
  menu->setAttribute(Qt::WA_DeleteOnClose);
  if (typed_max_length_ > 0) {
    // Newer Qt names the menu's actions; older ones are known only by their text.
    const QString paste_text = QLineEdit::tr("&Paste");
    for (QAction* action : menu->actions()) {
      if (action->objectName() != QLatin1String("edit-paste") &&
          !action->text().startsWith(paste_text))
        continue;
      action->disconnect();
      connect(action, &QAction::triggered, this, &NumberBox::PasteWithinLimit);
    }
  }
  menu->popup(event->globalPos());
}

}  // namespace tarvex
