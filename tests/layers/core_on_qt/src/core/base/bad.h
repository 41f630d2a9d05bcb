// SPDX-License-Identifier: GPL-3.0-or-later
// The core never includes Qt.
#include <QString>
