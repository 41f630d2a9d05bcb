// SPDX-License-Identifier: GPL-3.0-or-later
// A drop-down list as wide as its longest entry, whatever entries it is given later, like a
// QComboBox that adjusts to its contents. Qt's own way to ask for that builds the list's
// popup (a frame, a list view, its scroll bars) at once, for every list of the window;
// this one keeps Qt's default of building it when it is first opened and follows its
// entries itself.
#pragma once

#include <QComboBox>

namespace tarvex {

class EntrySizedComboBox : public QComboBox {
  Q_OBJECT

 public:
  explicit EntrySizedComboBox(QWidget* parent = nullptr);

  // As QComboBox::AdjustToContents gives it: room for the widest entry (for the minimum
  // contents length when that is wider), one line high, with the style's frame and arrow.
  QSize sizeHint() const override;

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void EntriesChanged();

  mutable QSize hint_;  // invalid until asked for after a change
};

}  // namespace tarvex
