// `export GAME [--format json|csv] [--only TABLE,...] [-o FILE]`.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace tarvex::cli {

struct ExportRequest {
  std::string game;
  std::string format;  // "json", "csv", or empty: csv when the output ends in .csv
  std::vector<std::string> only;  // table names; empty for all
  std::string output;  // empty: standard output
};

int RunExport(const ExportRequest& request, std::ostream& out);

}  // namespace tarvex::cli
