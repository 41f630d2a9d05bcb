// SPDX-License-Identifier: GPL-3.0-or-later
// What the recovery before an open did (core/game/save_recovery.h), as the message box the
// window shows.
#pragma once

#include <QString>

#include "core/base/commit_recovery.h"
#include "gui/frame/platform.h"

namespace tarvex {

struct RecoveryMessage {
  QString text;  // empty: nothing to tell
  MessageIcon icon = MessageIcon::kInformation;
};

RecoveryMessage RecoveryMessageOf(const RecoveryReport& report);

}  // namespace tarvex
