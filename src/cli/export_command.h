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

int RunExport(const ExportRequest& request, std::ostream& out);

}  // namespace tarvex::cli
