// SPDX-License-Identifier: GPL-3.0-or-later
// A memo whose maximum length limits only what the user types or pastes, counting a line
// break as two characters (CR LF), as the stored text has it. A longer text set by the
// program is shown whole. Tab moves the focus on, it is not typed.
#pragma once

#include <QPlainTextEdit>

namespace tarvex {

class LimitedMemo : public QPlainTextEdit {
  Q_OBJECT
 public:
  explicit LimitedMemo(int max_chars, QWidget* parent = nullptr);
  // Puts a text in as the program shows it (setPlainText). A text holding a word far longer
  // than a line, which only a damaged file gives, is wrapped anywhere: Qt's word wrapping
  // measures a line's first word to its end before breaking it, so a word of n characters
  // would cost n squared; lines of such a word break at the same places either way.
  void ShowText(const QString& text);
  // The text with CR LF line breaks; no-break spaces and other characters kept as they are.
  QString WindowsText() const;
  int TypedMaxLength() const { return max_chars_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void insertFromMimeData(const QMimeData* source) override;

 private:
  qsizetype Room() const;
  int max_chars_;
};

}  // namespace tarvex
