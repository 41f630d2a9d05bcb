// The application's standard error box, for errors no handler reports itself (a conversion
// error, a failed shell start, an exception that no handler caught).
#pragma once

#include <QString>

namespace tarvex {

// Shows `text` in the box at once: not modal, without taking the focus, one box at a time
// (a new text replaces the one shown).
void ShowApplicationError(const QString& text);

}  // namespace tarvex
