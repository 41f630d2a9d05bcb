// SPDX-License-Identifier: GPL-3.0-or-later
// CSV text as the command-line import reads it: any bytes either read as records or fail with
// a message naming the file and line; records read are written and read back unchanged.
#include <string>
#include <string_view>

#include "cli/cli_error.h"
#include "cli/csv_text.h"
#include "fuzz_support.h"

namespace tarvex::fuzz {

namespace {
constexpr const char* kName = "csv_text";
}  // namespace

void FuzzCsvText(ByteSpan data) {
  const std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
  std::vector<cli::CsvRecord> records;
  try {
    records = cli::ReadCsvRecords("in.csv", text);
  } catch (const cli::CliError& e) {
    TARVEX_FUZZ_CHECK(kName, std::string_view(e.what()).starts_with("in.csv line "));
    return;
  }
  std::size_t last_line = 1;
  for (const cli::CsvRecord& r : records) {
    TARVEX_FUZZ_CHECK(kName, !r.cells.empty());
    TARVEX_FUZZ_CHECK(kName, r.line >= last_line);
    last_line = r.line;
  }
  std::string written;
  for (const cli::CsvRecord& r : records) cli::AppendCsvRecord(written, r.cells);
  std::vector<cli::CsvRecord> back;
  try {
    back = cli::ReadCsvRecords("out.csv", written);
  } catch (const cli::CliError&) {
    TARVEX_FUZZ_CHECK(kName, !"what the writer writes reads back");
  }
  TARVEX_FUZZ_CHECK(kName, back.size() == records.size());
  for (std::size_t i = 0; i < back.size() && i < records.size(); ++i) {
    TARVEX_FUZZ_CHECK(kName, back[i].cells == records[i].cells);
  }
}

}  // namespace tarvex::fuzz

TARVEX_FUZZ_ENTRY(tarvex::fuzz::FuzzCsvText)
