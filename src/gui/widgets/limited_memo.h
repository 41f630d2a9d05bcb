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
