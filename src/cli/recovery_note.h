// SPDX-License-Identifier: GPL-3.0-or-later
// What the recovery before an open did, as the one line the command-line program prints on
// standard error.
#pragma once

#include <string>

#include "core/base/commit_recovery.h"

namespace tarvex::cli {

// Empty when the report is empty; else one line without its newline.
std::string RecoveryNote(const RecoveryReport& report);

}  // namespace tarvex::cli
