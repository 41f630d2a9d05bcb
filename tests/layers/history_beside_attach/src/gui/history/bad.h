// SPDX-License-Identifier: GPL-3.0-or-later
// The parts above the frame do not include each other (editor aside).
#include "gui/attach/attach_editor.h"
