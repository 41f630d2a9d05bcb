// SPDX-License-Identifier: GPL-3.0-or-later
// A pair of small arrow buttons bound to a text box, stepping the number the box shows.
// Each step takes the position from the box's text when that holds a number, else the
// last position it knew, adds or subtracts the increment, keeps the result inside the
// range (no wrap) and puts it into the box with setText(), which raises the box's
// textChanged like typing does. The Up and Down keys in the box step it too, also when
// the box is read-only. The range limits only the arrows, never what is typed.
#pragma once

#include <QWidget>
#include <optional>

class QLineEdit;
class QToolButton;

namespace tarvex {

class UpDown : public QWidget {
  Q_OBJECT

 public:
  UpDown(QLineEdit* buddy, int minimum, int maximum, int increment, QWidget* parent = nullptr);

  int Minimum() const { return minimum_; }
  int Maximum() const { return maximum_; }
  int Increment() const { return increment_; }
  QLineEdit* Buddy() const { return buddy_; }
  QToolButton* UpButton() const { return up_; }
  QToolButton* DownButton() const { return down_; }

  // The position the next step starts from.
  int Position() const;

  // One press of an arrow: +1 steps up, -1 steps down.
  void Step(int direction);

  QSize sizeHint() const override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLineEdit* buddy_;
  QToolButton* up_;
  QToolButton* down_;
  int minimum_;
  int maximum_;
  int increment_;
  int last_position_;
};

// The box's number as the edit handlers convert it (decimal, optional sign, 32-bit).
std::optional<int> ParseBoxNumber(const QString& text);

}  // namespace tarvex
