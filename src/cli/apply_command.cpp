#include "cli/apply_command.h"

#include "cli/apply_mods.h"
#include "cli/open_for_cli.h"
#include "cli/write_changes.h"

namespace tarvex::cli {

int RunApply(const ApplyOptions& o, std::ostream& out) {
  const std::unique_ptr<GameDocument> doc = OpenForCli(o.game);
  std::vector<ModFile> mods;
  for (const fs::path& path : o.mods) {
    mods.push_back(ReadModFile(path));
    CheckBuild(mods.back().file, mods.back().build, *doc, o.any_build);
  }
  const GameDocument start = *doc;
  const ModConflicts conflicts = ApplyMods(*doc, mods);
  if (!conflicts.empty()) {
    for (const std::string& c : conflicts) out << "conflict: " << c << "\n";
    out << conflicts.size() << (conflicts.size() == 1 ? " conflict" : " conflicts")
        << "; nothing written\n";
    return 1;
  }
  return WriteChanges(start, *doc, o.dry_run, out);
}

}  // namespace tarvex::cli
