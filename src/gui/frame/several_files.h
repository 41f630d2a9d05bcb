// SPDX-License-Identifier: GPL-3.0-or-later
// The file-open dialog taking several files at once, where the platform has one: the platform
// offers it beside its interface, and a platform without it answers with its one-file dialog,
// whose answer may name several files, one a line.
#pragma once

#include <QString>
#include <QStringList>

#include "gui/frame/platform.h"

namespace tarvex {

class SeveralFilesDialog {
 public:
  virtual ~SeveralFilesDialog() = default;
  // The files chosen; none when cancelled.
  virtual QStringList PickOpenFiles(const QString& filter, const QString& default_suffix) = 0;
};

inline QStringList PickOpenFiles(Platform& platform, const QString& filter, const QString& default_suffix) {
  if (auto* several = dynamic_cast<SeveralFilesDialog*>(&platform)) return several->PickOpenFiles(filter, default_suffix);
  return platform.PickOpenFile(filter, default_suffix).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

}  // namespace tarvex
