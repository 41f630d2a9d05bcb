// A one-line edit box whose maximum length limits only what the user types or pastes.
// Text the program puts in with setText() is shown whole, so a stored value wider than
// the box's typing limit (a 16-bit -25536 in a box of four characters) is never cut;
// QLineEdit::setMaxLength would truncate it and resets the cursor whenever it changes.
#pragma once

#include <QLineEdit>

namespace tarvex {

class NumberBox : public QLineEdit {
  Q_OBJECT

 public:
  explicit NumberBox(QWidget* parent = nullptr);

  // 0 means no limit.
  void SetTypedMaxLength(int length);
  int TypedMaxLength() const { return typed_max_length_; }

  // Characters the user may still add in place of the current selection: the limit minus
  // what stays after the selection is replaced, never negative.
  int RoomForInput() const;

  // Paste from the clipboard, cut to the room left (Ctrl+V, Shift+Insert, context menu).
  void PasteWithinLimit();

  // Room for a signed 16-bit number, one line high, in the box's font: the box shrinks and
  // grows with the window's font.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void InsertWithinLimit(const QString& text);

  int typed_max_length_ = 0;
};

}  // namespace tarvex
