// SPDX-License-Identifier: GPL-3.0-or-later
// The application's standard error box, for errors no handler reports itself (a conversion
// error, a failed shell start, an exception that no handler caught).
#pragma once

#include <QString>

namespace tarvex {

// Shows `text` in the box at once: not modal, without taking the focus, one box at a time
// (a new text replaces the one shown). The box belongs to the main window (the application's
// shown QMainWindow): it stays above it and closes with it, so closing the window ends the
// program even while the box is up.
void ShowApplicationError(const QString& text);

}  // namespace tarvex
