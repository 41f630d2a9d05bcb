// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/frame/window_placement.h"

#include <algorithm>

namespace tarvex {

namespace {

// Places a side window by measuring the free strip on either side of the main window, less this
// gap in pixels.
constexpr int kGap = 8;

}  // namespace

QRect PlaceBeside(const QRect& main, QSize size, const QRect& screen) {
  size = size.boundedTo(screen.size());
  const int room_right = screen.right() - main.right() - kGap;
  const int room_left = main.left() - screen.left() - kGap;
  int x = 0;
  if (room_right >= size.width()) {
    // QRect::right() is the last pixel inside, hence the + 1: a right edge of 999 gives x = 1008,
    // with pixels 1000 to 1007 free.
    x = main.right() + 1 + kGap;
  } else if (room_left >= size.width()) {
    x = main.left() - kGap - size.width();
  } else if (room_right >= room_left) {
    x = screen.right() + 1 - size.width();
  } else {
    x = screen.left();
  }
  // The bounds cannot cross, since the height was cut to the screen's above.
  const int y = std::clamp(main.top(), screen.top(), screen.bottom() + 1 - size.height());
  return QRect(QPoint(x, y), size);
}

}  // namespace tarvex
