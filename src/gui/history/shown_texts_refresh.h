// SPDX-License-Identifier: GPL-3.0-or-later
// After an undo or redo has put bytes back behind the window's back, the texts the two lists
// keep of those bytes (short names, sound paths, the second list's numbers and names, the
// ammunition-type entries of the weapon and cartridge pages) are read again from the buffers.
#pragma once

#include <QWidget>

#include "core/game/edit_history.h"
#include "gui/frame/main_window_layout.h"

namespace tarvex {

void RefreshShownTexts(const MainWindowComponents& c, QWidget* window, const GameDocument& doc,
                       const EditStep& step);

}  // namespace tarvex
