// SPDX-License-Identifier: GPL-3.0-or-later
// The program's picture, drawn from the same drawing that is installed as the desktop icon.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>

namespace tarvex {

// The picture at `size` pixels, on a transparent background.
QPixmap ProgramPicture(QSize size);
// The window icon, at the sizes window managers and task bars ask for.
QIcon ProgramIcon();

}  // namespace tarvex
