// `import GAME FILE [--dry-run]`: applies a JSON export or one CSV table, prints every field
// it changes and, unless --dry-run, writes the game's files when something changed.
#pragma once

#include <filesystem>
#include <ostream>

namespace tarvex::cli {

int RunImport(const std::filesystem::path& game, const std::filesystem::path& file, bool dry_run,
              std::ostream& out, std::ostream& err);

}  // namespace tarvex::cli
