// SPDX-License-Identifier: GPL-3.0-or-later
// `export GAME [--format json|csv] [--only TABLE,...] [-o FILE]`.
#pragma once

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace tarvex::cli {

struct ExportRequest {
  std::filesystem::path game;
  std::string format;  // "json", "csv", or empty: csv when the output ends in .csv
  std::vector<std::string> only;  // table names; empty for all
  std::filesystem::path output;  // empty: standard output
};

// A CSV cell a spreadsheet would take for a formula is written as it is and named on `err`.
int RunExport(const ExportRequest& request, std::ostream& out, std::ostream& err);

// Writes a file the program makes (an export, a mod file) through the safe writer; throws
// CliError naming it.
void WriteOutputFile(const std::filesystem::path& target, const std::string& text);
// The same for a file too large to be held in memory: `write` hands its text to the sink piece
// by piece, and the file is put in place once the last piece is written.
void StreamToFile(const std::filesystem::path& target,
                  const std::function<void(const std::function<void(std::string_view)>&)>& write);

}  // namespace tarvex::cli
