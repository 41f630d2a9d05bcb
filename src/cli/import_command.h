// `import GAME FILE [--dry-run]`: applies a JSON export or one CSV table, prints every field
// it changes and, unless --dry-run, writes the game's files when something changed.
#pragma once

#include <ostream>
#include <string>

namespace tarvex::cli {

int RunImport(const std::string& game, const std::string& file, bool dry_run, std::ostream& out,
              std::ostream& err);

}  // namespace tarvex::cli
