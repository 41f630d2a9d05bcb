// SPDX-License-Identifier: GPL-3.0-or-later
// Where a window that works beside the main window opens: next to it, not over it, as far as
// the screen allows.
#pragma once

#include <QRect>
#include <QSize>

namespace tarvex {

// The bounds for a window of `size` beside `main` (the main window's frame) inside `screen`
// (the desktop's available area): right of the main window where that side has room, else
// left of it, else against the screen's edge on the side with more room, overlapping the
// main window as little as it can. Top-aligned with the main window; never larger than the
// screen nor outside it.
QRect PlaceBeside(const QRect& main, QSize size, const QRect& screen);

}  // namespace tarvex
