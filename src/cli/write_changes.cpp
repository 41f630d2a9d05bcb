// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/write_changes.h"

#include <algorithm>
#include <system_error>

#include "cli/cli_error.h"
#include "cli/uses_mods.h"
#include "mods/game_changes.h"
#include "core/attach/attach_matrix.h"
#include "core/attach/relation_tables.h"
#include "core/base/file_io.h"
#include "core/base/system_path.h"
#include "core/game/document_changes.h"
#include "core/game/open_game.h"
#include "core/game/save_game.h"

namespace tarvex::cli {

namespace {

// Description files that opening took out of the archive are written as loose copies only
// now that changes are written (a save replaces loose files); those made are removed again
// if the save fails.
class LooseCopies {
 public:
  explicit LooseCopies(GameDocument& doc) {
    std::vector<fs::path*> missing;
    for (fs::path* p : {&doc.ItemDescPath, &doc.ShopDescPath}) {
      if (!p->empty() && !FileExists(*p)) missing.push_back(p);
    }
    if (missing.empty()) return;
    folder_ = doc.ItemDescPath.parent_path();
    folder_made_ = !DirectoryExists(folder_);
    // Opening writes them as the window does, and may spell the folder it makes otherwise.
    OpenOutcome reopened = OpenGameDocument(doc.ExePath, ArchiveCopies::kWriteLoose);
    if (!reopened.doc) {
      // Opening removes copies and a folder it made when it fails.
      throw CliError(reopened.path + ": cannot write the loose copy of the description file "
                     "from the archive" + (reopened.detail.empty() ? "" : ": " + reopened.detail) +
                     "; nothing written");
    }
    doc.ItemDescPath = reopened.doc->ItemDescPath;
    doc.ShopDescPath = reopened.doc->ShopDescPath;
    folder_ = doc.ItemDescPath.parent_path();
    for (const fs::path* p : missing) made_.push_back(*p);  // the paths as now spelled
  }
  void Undo() {
    std::error_code ec;
    for (const fs::path& p : made_) fs::remove(SystemPath(p), ec);
    if (folder_made_) fs::remove(SystemPath(folder_), ec);  // only when empty
  }

 private:
  std::vector<fs::path> made_;
  fs::path folder_;
  bool folder_made_ = false;
};

std::string Joined(const std::vector<std::string>& paths) {
  std::string text;
  for (const std::string& p : paths) text += (text.empty() ? "" : ", ") + p;
  return text;
}

// What a failed save did, for the message that ends the command.
std::string FailureText(const SaveOutcome& saved) {
  const std::string& where = saved.failure.path();
  if (saved.failure.code() == StatusCode::kBusy) return where + ": " + saved.failure.detail() + "; nothing written";
  std::string what = where + ": cannot write: " + saved.failure.detail();
  if (saved.not_durable) return what + "; the files were written but may not survive a power cut: " + Joined(saved.replaced);
  if (!saved.PartlyReplaced()) return what + "; nothing written";
  what += " (after replacing";
  for (const std::string& f : saved.replaced) what += " " + f;
  what += ")";
  if (saved.finished_later) what += "; the save is incomplete; it is finished at the next open";
  return what;
}

}  // namespace

WriterLock LockGameForWriting(const fs::path& exe) {
  std::error_code ec;
  const fs::path full = fs::absolute(exe, ec);
  Result<WriterLock> lock = WriterLock::Take((ec ? exe : full).parent_path());
  if (!lock.ok()) {
    throw CliError(lock.status().path() + ": " + lock.status().detail() + "; nothing written");
  }
  return std::move(*lock);
}

int WriteChanges(const GameDocument& start, GameDocument& doc, bool dry_run, std::ostream& out) {
  // Every pair must reach the file: the fit table the save rebuilds has a fixed size.
  const int capacity = RelationTableSpan(doc.Build(), RelationTable::kDeviceFit).count;
  if (doc.AttachMatrix.CountNonZero() > capacity) {
    throw CliError("fits: " + std::to_string(doc.AttachMatrix.CountNonZero()) +
                   " device-weapon pairs, but this build's fit table holds " + std::to_string(capacity) +
                   "; nothing written");
  }
  if (!AnyDocumentChange(start, doc)) {
    out << "no change; nothing written\n";
    return 0;
  }
  // The save writes the fit table as the matrix gives it: compared as it will be written.
  RebuildDeviceFitTable(doc.AttachMatrix, doc.ExeImage, doc.Build());
  const std::vector<Change> changes = ChangesBetween(start, doc);
  // A note (the fit table's bytes, which the pairs give) is no change of its own.
  const auto made = static_cast<std::size_t>(
      std::count_if(changes.begin(), changes.end(), [](const Change& c) { return c.table || !c.after.is_null(); }));
  const std::string count = std::to_string(made) + (made == 1 ? " change" : " changes");
  if (dry_run) {
    PrintChanges(out, changes);
    out << count << "; dry run, nothing written\n";
    return 0;
  }
  LooseCopies copies(doc);
  const SaveOutcome saved = SaveGameFiles(doc);
  if (!saved.failure.ok()) {
    if (!saved.PartlyReplaced()) copies.Undo();
    throw CliError(FailureText(saved));
  }
  std::string written = PathText(doc.ExePath) + ", " + PathText(doc.ItemDescPath);
  if (!doc.NoShopTexts) written += ", " + PathText(doc.ShopDescPath);
  PrintChanges(out, changes);
  out << count << "; written: " << written << "\n";
  if (!out.flush()) throw CliError("cannot write the report to standard output; the files were written: " + written);
  return 0;
}

}  // namespace tarvex::cli
