// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/frame/desktop_open.h"

#include <QObject>
#include <QPointer>

#include "gui/frame/messages.h"
#include "gui/frame/platform.h"

namespace tarvex {

void OpenOrSayWhyNot(Platform& platform, QObject* owner, const QString& path, const QString& cannot) {
  const QPointer<QObject> alive(owner);
  // `platform` belongs to the window that `owner` is part of.
  const auto say = [&platform, alive, path, cannot](const QString& failure) {
    if (alive.isNull()) return;
    QString text = cannot;
    // A reason that repeats the path is already said.
    if (!failure.isEmpty() && !failure.contains(path)) text += QLatin1Char('\n') + failure;
    platform.ShowMessage(msg::SmallError(), text, MessageButtons::kOk, MessageIcon::kError);
  };
  const QString failure = platform.ShellOpen(path, say);
  if (!failure.isEmpty()) say(failure);
}

}  // namespace tarvex
