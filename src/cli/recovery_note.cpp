// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/recovery_note.h"

#include <vector>

namespace tarvex::cli {

namespace {

// Turns a recovery report into one line of text for the user. RecoveryNote goes through the
// interrupted sets, then a failed lock, then the removed leftovers, and joins the parts with "; ".
// SetNote words a single set by its outcome, and Joined lists paths with commas.
std::string Joined(const std::vector<std::string>& paths) {
  std::string text;
  for (const std::string& p : paths) text += (text.empty() ? "" : ", ") + p;
  return text;
}

std::string SetNote(const InterruptedSet& set) {
  using Outcome = InterruptedSet::Outcome;
  switch (set.outcome) {
    case Outcome::kFinished: {
      // Works on a copy because the set is const; files replaced before the interruption come
      // first, those replaced by the recovery after them.
      std::vector<std::string> all = set.already_replaced;
      all.insert(all.end(), set.replaced_now.begin(), set.replaced_now.end());
      return "finished an interrupted save, new: " + Joined(all);
    }
    case Outcome::kUndone: {
      std::string text = "undid an interrupted save (" + set.reason + "), kept as they were: " + Joined(set.kept);
      if (!set.already_replaced.empty()) text += "; already replaced before it stopped: " + Joined(set.already_replaced);
      return text;
    }
    case Outcome::kLeftAlone:
      return "left an interrupted save as it is (" + set.reason + "), see " + set.record;
  }
  return {};
}

}  // namespace

std::string RecoveryNote(const RecoveryReport& report) {
  if (report.Empty()) return {};
  std::string line = "tarvex-cli: ";
  // True until a part has been added, so the separator stands only between parts: two sets and one
  // removed file give "tarvex-cli: A; B; removed leftover temporary files: x".
  bool first = true;
  for (const InterruptedSet& set : report.sets) {
    line += (first ? "" : "; ") + SetNote(set);
    first = false;
  }
  if (!report.lock.ok()) {
    // A busy lock means another program is at work, which is worded apart from other lock
    // failures.
    const bool busy = report.lock.code() == StatusCode::kBusy;
    line += (first ? "" : "; ") + std::string(busy ? "another program is writing this game, its files were left to it ("
                                                   : "files of an interrupted save were left as they are (") +
            report.lock.ToString() + ")";
    first = false;
  }
  if (!report.removed.empty()) line += (first ? "" : "; ") + std::string("removed leftover temporary files: ") + Joined(report.removed);
  return line;
}

}  // namespace tarvex::cli
