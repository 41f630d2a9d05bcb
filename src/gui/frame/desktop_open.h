// SPDX-License-Identifier: GPL-3.0-or-later
// Opening a document or folder of ours with the desktop (the user manual, the backups'
// folder), saying in one message why it did not open.
#pragma once

#include <QString>

class QObject;

namespace tarvex {

class Platform;

// Opens `path` with the desktop. When that fails, at once or when the desktop's opener gives
// up afterwards, one error message says `cannot` (a text that names the path) and the reason.
// A failure heard after `owner` is gone is not shown.
void OpenOrSayWhyNot(Platform& platform, QObject* owner, const QString& path, const QString& cannot);

}  // namespace tarvex
