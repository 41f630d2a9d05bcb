// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/app/recovery_message.h"

#include <QStringList>

#include "gui/frame/messages.h"
#include "gui/frame/writer_messages.h"

namespace tarvex {
namespace {

QStringList Paths(const std::vector<std::string>& paths) {
  QStringList list;
  for (const std::string& p : paths) list << QString::fromUtf8(p.c_str());
  return list;
}

}  // namespace

// The icon starts as information and is only ever raised to a warning, so one finished set and one
// undone set together show a warning in either order.
RecoveryMessage RecoveryMessageOf(const RecoveryReport& report) {
  RecoveryMessage m;
  QStringList parts;
  for (const InterruptedSet& set : report.sets) {
    switch (set.outcome) {
      case InterruptedSet::Outcome::kFinished:
        // A finished save names the files replaced before the interruption together with those
        // replaced now, as one list.
        parts << msg::InterruptedSaveFinished(Paths(set.already_replaced) + Paths(set.replaced_now));
        break;
      case InterruptedSet::Outcome::kUndone:
        // The files are passed as two lists here, so the message can tell the kept ones from those
        // already replaced.
        parts << msg::InterruptedSaveUndone(Paths(set.kept), Paths(set.already_replaced));
        m.icon = MessageIcon::kWarning;
        break;
      case InterruptedSet::Outcome::kLeftAlone:
        parts << msg::InterruptedSaveLeftAlone(QString::fromUtf8(set.record.c_str()),
                                               QString::fromUtf8(set.reason.c_str()));
        m.icon = MessageIcon::kWarning;
        break;
    }
  }
  if (!report.lock.ok()) {
    const QString lock_file = QString::fromUtf8(report.lock.path().c_str());
    // A busy lock means another writer holds it; other failures also pass on their detail text.
    parts << (report.lock.code() == StatusCode::kBusy
                  ? msg::LeftoversOfAnotherWriter(lock_file)
                  : msg::LeftoversNotLocked(lock_file, QString::fromUtf8(report.lock.detail().c_str())));
    m.icon = MessageIcon::kWarning;
  }
  if (!report.removed.empty()) parts << msg::LeftoversRemoved(Paths(report.removed));
  // With no parts the text stays empty, and OpenPath then shows no box.
  m.text = parts.join(QStringLiteral("\n\n"));
  return m;
}

}  // namespace tarvex
