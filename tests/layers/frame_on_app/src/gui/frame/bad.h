// SPDX-License-Identifier: GPL-3.0-or-later
// The frame stands below the main window.
#include "gui/app/tform1.h"
