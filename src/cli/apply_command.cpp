// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/apply_command.h"

#include <system_error>

#include "cli/cli_error.h"
#include "cli/json_format.h"
#include "cli/open_for_cli.h"
#include "cli/write_changes.h"
#include "core/base/file_io.h"
#include "core/base/system_path.h"
#include "mods/apply_mods.h"

namespace tarvex::cli {

namespace {

// The index of the mod file `given` names: the same text, or the same file.
std::size_t ModIndex(const std::vector<fs::path>& mods, const fs::path& given) {
  for (std::size_t i = 0; i < mods.size(); ++i) {
    std::error_code ec;
    if (mods[i] == given || fs::equivalent(SystemPath(mods[i]), SystemPath(given), ec)) return i;
  }
  throw CliError("--prefer " + PathText(given) + ": not one of the mod files given");
}

}  // namespace

int RunApply(const ApplyOptions& o, std::ostream& out, std::ostream& err) {
  std::vector<std::size_t> preferred;
  for (const fs::path& p : o.prefer) preferred.push_back(ModIndex(o.mods, p));
  const WriterLock lock = o.dry_run ? WriterLock() : LockGameForWriting(o.game);
  const std::unique_ptr<GameDocument> doc = OpenForCli(o.game);
  std::vector<ModFile> mod_files;
  for (const fs::path& path : o.mods) {
    mod_files.push_back(ReadModFile(path));
    CheckBuild(mod_files.back().file, mod_files.back().build, *doc, o.any_build);
  }
  ModApplication application(*doc, mod_files);
  const ModConflicts& conflicts = application.Conflicts();
  for (const std::string& w : application.Warnings()) err << "tarvex-cli: warning: " << w << "\n";

  // Each conflict by the first preferred mod that takes part, else the game with --keep.
  std::vector<int> choices;
  std::size_t open = 0;
  for (const ModConflict& c : conflicts) {
    int choice = ModApplication::kGame;
    bool settled = o.keep;
    for (const std::size_t m : preferred) {
      if (c.values[m]) {
        choice = static_cast<int>(m), settled = true;
        break;
      }
    }
    choices.push_back(choice);
    if (!settled) open += c.lines.size();
  }
  if (open > 0) {
    for (std::size_t k = 0; k < conflicts.size(); ++k) {
      if (choices[k] != ModApplication::kGame || o.keep) continue;
      for (const std::string& line : conflicts[k].lines) out << "conflict: " << line << "\n";
    }
    out << open << (open == 1 ? " conflict" : " conflicts") << "; nothing written\n";
    return 1;
  }
  // Without a conflict the changed game is the plans' own copy: the game as opened stays as
  // it is, to compare with.
  if (std::optional<GameDocument> changed = application.TakeChangedGame()) return WriteChanges(*doc, *changed, o.dry_run, out);
  const GameDocument start = *doc;
  for (std::size_t k = 0; k < conflicts.size(); ++k) {
    const std::string by =
        choices[k] == ModApplication::kGame ? std::string("the game's value kept") : mod_files[static_cast<std::size_t>(choices[k])].file + " applied";
    for (const std::string& line : conflicts[k].lines) out << "conflict resolved, " << by << ": " << line << "\n";
  }
  for (const std::string& line : application.ApplyTo(*doc, choices)) out << "conflict resolved: " << line << "\n";
  return WriteChanges(start, *doc, o.dry_run, out);
}

}  // namespace tarvex::cli
