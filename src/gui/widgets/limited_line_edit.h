// SPDX-License-Identifier: GPL-3.0-or-later
// A one-line text box whose maximum length limits only what the user puts in: typing,
// pasting (Ctrl+V, Shift+Insert, the context menu, the middle button) and input methods.
// Text the program puts in with setText() is shown whole, so a stored value longer than
// the limit (a 16-bit -25536 in a box of four characters) is never cut; the user may delete
// from it but not make it longer. QLineEdit::setMaxLength would cut such a text and resets
// the cursor whenever it changes.
#pragma once

#include <QLineEdit>

namespace tarvex {

class LimitedLineEdit : public QLineEdit {
  Q_OBJECT

 public:
  // 0 means no limit beyond QLineEdit's own maxLength().
  explicit LimitedLineEdit(int typed_max_length = 0, QWidget* parent = nullptr);

  void SetTypedMaxLength(int length);
  int TypedMaxLength() const { return typed_max_length_; }

  // Characters the user may still add in place of the current selection: the limit minus
  // what stays after the selection is replaced, never negative.
  int RoomForInput() const;

  // Pastes the first line of the clipboard, cut to the room left; a read-only box takes
  // nothing.
  void PasteWithinLimit();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  // Replaces the selection with as much of the first line of `text` as fits.
  void InsertWithinLimit(const QString& text);

  int typed_max_length_ = 0;
};

}  // namespace tarvex
