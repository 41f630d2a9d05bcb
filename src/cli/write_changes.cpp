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
      throw CliError(PathText(*missing.front()) + ": cannot write the loose copy of the "
                     "description file from the archive; nothing written");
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

}  // namespace

int WriteChanges(const GameDocument& start, GameDocument& doc, bool dry_run, std::ostream& out) {
  // Every pair must reach the file: the fit table the save rebuilds has a fixed size.
  const int capacity = RelationTableSpan(doc.Build(), RelationTable::kDeviceFit).count;
  if (doc.AttachMatrix.CountNonZero() > capacity) {
    throw CliError("fits: " + std::to_string(doc.AttachMatrix.CountNonZero()) +
                   " device-weapon pairs, but this build's fit table holds " + std::to_string(capacity) +
                   "; nothing written");
  }
  if (ListDocumentChanges(SnapshotOf(start), doc).empty()) {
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
    for (const Change& c : changes) out << FormatChange(c) << "\n";
    out << count << "; dry run, nothing written\n";
    return 0;
  }
  LooseCopies copies(doc);
  const SaveOutcome saved = SaveGameFiles(doc);
  if (!saved.failure.ok()) {
    if (!saved.PartlyReplaced()) copies.Undo();
    std::string what = saved.failure.path() + ": cannot write: " + saved.failure.detail();
    if (saved.PartlyReplaced()) {
      what += " (after replacing";
      for (const std::string& f : saved.replaced) what += " " + f;
      what += ")";
    } else {
      what += "; nothing written";
    }
    throw CliError(what);
  }
  for (const Change& c : changes) out << FormatChange(c) << "\n";
  out << count << "; written: " << PathText(doc.ExePath) << ", " << PathText(doc.ItemDescPath);
  if (!doc.NoShopTexts) out << ", " << PathText(doc.ShopDescPath);
  out << "\n";
  return 0;
}

}  // namespace tarvex::cli
