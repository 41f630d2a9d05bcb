// SPDX-License-Identifier: GPL-3.0-or-later
// The item table reaches undo and the list of changes through its host, never directly.
#include "gui/history/undo_recorder.h"
