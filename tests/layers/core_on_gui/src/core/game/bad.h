// SPDX-License-Identifier: GPL-3.0-or-later
// The core includes no layer above it.
#include "gui/frame/platform.h"
