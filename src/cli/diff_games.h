// SPDX-License-Identifier: GPL-3.0-or-later
// `diff A B [--format text|json] [-o FILE]`: every field that differs between two games of
// the same build, named as the export names it; names and descriptions only when both games
// have their description files. JSON: a mod file (mod_file.h) that turns A into B.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>

namespace tarvex::cli {

struct DiffOptions {
  std::filesystem::path a, b;
  std::string format;             // "text" (default) or "json"
  std::filesystem::path output;   // empty: standard output
};

// 0 equal, 1 different; throws CliError (exit 2) for games that cannot be opened or compared.
int RunDiff(const DiffOptions& options, std::ostream& out, std::ostream& err);

}  // namespace tarvex::cli
