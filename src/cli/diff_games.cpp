// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/diff_games.h"

#include <tuple>

#include "cli/cli_error.h"
#include "cli/uses_mods.h"
#include "cli/export_command.h"
#include "mods/game_changes.h"
#include "mods/mod_file.h"
#include "cli/open_for_cli.h"
#include "core/base/file_io.h"

namespace tarvex::cli {

// Opens both games, compares them field by field and answers whether they differ, as text or as a
// mod file. Both games must be of one build, which is checked before anything is compared or
// printed. Games without item texts are noted on the error stream, and the comparison goes on.
int RunDiff(const DiffOptions& o, std::ostream& out, std::ostream& err) {
  const fs::path& game_a = o.a;
  const fs::path& game_b = o.b;
  const std::string name_a = PathText(game_a), name_b = PathText(game_b);
  std::string no_texts_a, no_texts_b;
  const std::unique_ptr<GameDocument> doc_a = OpenForCli(game_a, true, &no_texts_a);
  const std::unique_ptr<GameDocument> doc_b = OpenForCli(game_b, true, &no_texts_b);
  if (doc_a->BuildIndex != doc_b->BuildIndex) {
    throw CliError(name_a + " is build " + std::to_string(doc_a->BuildIndex) + " \"" +
                   doc_a->Build().name + "\", " + name_b + " build " +
                   std::to_string(doc_b->BuildIndex) + " \"" + doc_b->Build().name +
                   "\": only games of one build can be compared");
  }
  // The tuples carry pointers, so the loop reads the documents and texts above without copying
  // them.
  for (const auto& [doc, name, why] : {std::tuple{doc_a.get(), &name_a, &no_texts_a},
                                       std::tuple{doc_b.get(), &name_b, &no_texts_b}}) {
    if (GameView(*doc).HasItemTexts()) continue;
    err << "tarvex-cli: " << *name << ": no description files";
    if (!why->empty()) err << " (" << *why << ")";
    err << "; names and descriptions not compared\n";
  }
  const std::vector<Change> changes = ChangesBetween(*doc_a, *doc_b);
  if (o.format == "json") {
    // Made against A, the game the mod file is meant to change.
    const std::string mod = ModFileJson(*doc_a, changes);
    if (o.output.empty()) {
      out << mod;
    } else {
      WriteOutputFile(o.output, mod);
    }
  } else {
    PrintChanges(out, changes);
  }
  // Equal games still get their output, then status 0.
  return changes.empty() ? 0 : 1;
}

}  // namespace tarvex::cli
