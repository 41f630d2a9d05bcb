// `export GAME [--format json|csv] [--only TABLE,...] [-o FILE]`.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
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

}  // namespace tarvex::cli
