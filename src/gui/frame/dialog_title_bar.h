// SPDX-License-Identifier: GPL-3.0-or-later
// The title bar of the program's dialogs: a title and a close box, no minimise or maximise
// button. The buttons are named because a window manager offers them all to a window that
// names none.
#pragma once

#include <Qt>

namespace tarvex {

inline constexpr Qt::WindowFlags kDialogTitleBar =
    Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

}  // namespace tarvex
