// SPDX-License-Identifier: GPL-3.0-or-later
// `import GAME FILE [--dry-run] [--any-build]`: applies a JSON export or one CSV table and,
// unless --dry-run, writes the game's files when something changed; prints every field that
// changed.
#pragma once

#include <filesystem>
#include <ostream>

namespace tarvex::cli {

struct ImportOptions {
  std::filesystem::path game, file;
  bool dry_run = false;
  bool any_build = false;  // a JSON file of another build applied by field name and item number
};

int RunImport(const ImportOptions& options, std::ostream& out, std::ostream& err);

}  // namespace tarvex::cli
