#include "cli/apply_command.h"

#include "cli/json_format.h"
#include "cli/open_for_cli.h"
#include "cli/write_changes.h"
#include "mods/apply_mods.h"

namespace tarvex::cli {

int RunApply(const ApplyOptions& o, std::ostream& out) {
  const WriterLock lock = o.dry_run ? WriterLock() : LockGameForWriting(o.game);
  const std::unique_ptr<GameDocument> doc = OpenForCli(o.game);
  std::vector<ModFile> mod_files;
  for (const fs::path& path : o.mods) {
    mod_files.push_back(ReadModFile(path));
    CheckBuild(mod_files.back().file, mod_files.back().build, *doc, o.any_build);
  }
  const GameDocument start = *doc;
  const ModConflicts conflicts = ApplyMods(*doc, mod_files);
  if (!conflicts.empty()) {
    for (const std::string& c : conflicts) out << "conflict: " << c << "\n";
    out << conflicts.size() << (conflicts.size() == 1 ? " conflict" : " conflicts")
        << "; nothing written\n";
    return 1;
  }
  return WriteChanges(start, *doc, o.dry_run, out);
}

}  // namespace tarvex::cli
