// Text boxes whose maximum length limits only what the user puts in (typing, pasting, input
// methods). A longer text set by the program is shown whole and left as it is; the user may
// delete from it but not make it longer. QLineEdit::setMaxLength would cut such a text.
#pragma once

#include <QLineEdit>
#include <QPlainTextEdit>

namespace tarvex {

class LimitedLineEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit LimitedLineEdit(int max_chars, QWidget* parent = nullptr);
  int MaxTypedLength() const { return max_chars_; }
  // Inserts at the cursor as much of `text` as the limit leaves room for.
  void InsertLimited(const QString& text);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  qsizetype Room() const;
  int max_chars_;
};

// A memo whose limit counts a line break as two characters (CR LF), as the stored text
// has it. Tab moves the focus on, it is not typed.
class LimitedMemo : public QPlainTextEdit {
  Q_OBJECT
 public:
  explicit LimitedMemo(int max_chars, QWidget* parent = nullptr);
  // The text with CR LF line breaks; no-break spaces and other characters kept as they are.
  QString WindowsText() const;
  int MaxTypedLength() const { return max_chars_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void insertFromMimeData(const QMimeData* source) override;

 private:
  qsizetype Room() const;
  int max_chars_;
};

// CR LF, lone CR, lone LF and Unicode line and paragraph separators, each as one LF.
QString NormalizeLineBreaks(const QString& text);
// Length of a text whose line breaks count as CR LF.
qsizetype WindowsLength(const QString& text);
// The longest start of `text` whose WindowsLength is at most `room` (normalised line breaks).
QString CutToWindowsLength(const QString& text, qsizetype room);

}  // namespace tarvex
