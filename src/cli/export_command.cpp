// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/export_command.h"

#include <system_error>

#include "cli/cli_error.h"
#include "cli/uses_mods.h"
#include "cli/csv_format.h"
#include "cli/json_format.h"
#include "cli/open_for_cli.h"
#include "core/base/file_io.h"
#include "core/base/streamed_file.h"
#include "core/base/system_path.h"

namespace tarvex::cli {

namespace {

// Exports the chosen tables of a game as JSON or CSV, to standard output, one file or a folder.
// RunExport settles tables and format, opens the game, then passes a sink to the exporters, which
// deliver the text in pieces. StreamToFile turns those pieces into block writes and finishes the
// file at the end, while WriteOutputFile takes a text already complete. Failures are thrown as
// CliError.
std::vector<TableId> Selected(const std::vector<std::string>& only) {
  std::vector<TableId> ids;
  if (only.empty()) {
    for (const TableDef& t : Tables()) ids.push_back(t.id);
    return ids;
  }
  for (const std::string& name : only) {
    const TableDef* t = FindTable(name);
    if (t == nullptr) {
      std::string known;
      for (const TableDef& d : Tables()) known += (known.empty() ? "" : ", ") + std::string(d.name);
      throw CliError("--only: unknown table \"" + name + "\" (tables: " + known + ")");
    }
    ids.push_back(t->id);
  }
  return ids;
}

}  // namespace

void WriteOutputFile(const fs::path& target, const std::string& text) {
  const Status st = WriteFileAtomically(
      target, ByteSpan(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  if (!st.ok()) throw CliError(st.ToString());
}

void StreamToFile(const fs::path& target, const std::function<void(const TextSink&)>& write) {
  auto file = StreamedFile::Begin(target);
  if (!file.ok()) throw CliError(file.status().ToString());
  // Pieces are gathered into blocks of a few hundred kilobytes before each write.
  constexpr std::size_t kBlock = 1 << 18;
  std::string block;
  // Keeps the first failure. The sink has no way to stop the writer, so later pieces are still
  // taken but dropped at each flush.
  Status failed;
  auto flush = [&] {
    if (failed.ok() && !block.empty()) {
      failed = (*file)->Append(ByteSpan(reinterpret_cast<const std::uint8_t*>(block.data()), block.size()));
    }
    block.clear();
  };
  write([&](std::string_view piece) {
    block.append(piece);
    // Pieces are never split, so a block may exceed 262144 bytes by part of the last piece.
    if (block.size() >= kBlock) flush();
  });
  // Writes what is left below a full block; without it the end of the text would be lost.
  flush();
  // Reached only when the writer did not throw, and run only when every append succeeded.
  if (failed.ok()) failed = (*file)->Finish();
  if (!failed.ok()) throw CliError(failed.ToString());
}

namespace {

bool EndsWithCsv(const fs::path& path) {
  std::string ext = PathText(path.extension());
  // The cast matters: tolower is undefined for negative char values, which bytes of UTF-8 names
  // can be.
  for (char& ch : ext) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return ext == ".csv";
}

}  // namespace

namespace {

// Cells are exported as they are: the file must import back unchanged. Whoever opens it in a
// spreadsheet is told which of them it would take for formulas.
void WarnOfFormulas(const std::string& file, const std::vector<std::string>& cells, std::ostream& err) {
  if (cells.empty()) return;
  err << "tarvex-cli: warning: " << file << ": a spreadsheet would take " << cells.size()
      << (cells.size() == 1 ? " cell" : " cells") << " for formulas (they begin with =, +, - or @; "
      << "exported as they are):\n";
  for (const std::string& c : cells) err << "  " << c << "\n";
}

}  // namespace

int RunExport(const ExportRequest& request, std::ostream& out, std::ostream& err) {
  // Done before the game is opened, so a mistyped table name fails at once.
  const std::vector<TableId> tables = Selected(request.only);
  // A given format wins over the extension: "-o items.csv --format json" writes JSON.
  const bool csv = request.format == "csv" || (request.format.empty() && EndsWithCsv(request.output));
  const std::unique_ptr<GameDocument> doc = OpenForCli(request.game);
  GameView view(*doc);

  if (!csv) {
    if (request.output.empty()) {
      ExportJson(view, tables, [&out](std::string_view piece) { out << piece; });
    } else {
      StreamToFile(request.output, [&](const TextSink& sink) { ExportJson(view, tables, sink); });
    }
    return 0;
  }

  const fs::path& target = request.output;
  // One table goes into a folder only if the target already is one; with several tables the target
  // is always taken as a folder.
  const bool folder = !target.empty() && (tables.size() > 1 || DirectoryExists(target));
  if (!folder) {
    // Here several tables mean that no output was given.
    if (tables.size() > 1) {
      throw CliError("CSV holds one table per file: give -o FOLDER for several tables, or --only TABLE");
    }
    std::vector<std::string> formulas;
    if (request.output.empty()) {
      ExportCsv(view, tables.front(), &formulas, [&out](std::string_view piece) { out << piece; });
    } else {
      StreamToFile(target, [&](const TextSink& sink) { ExportCsv(view, tables.front(), &formulas, sink); });
    }
    WarnOfFormulas(request.output.empty() ? std::string(TableOf(tables.front()).name) : PathText(target),
                   formulas, err);
    return 0;
  }
  std::error_code ec;
  // The error code keeps this from throwing; the check below decides by whether the folder exists.
  fs::create_directories(SystemPath(target), ec);
  if (!DirectoryExists(target)) throw CliError(PathText(target) + ": cannot create the folder");
  for (const TableId t : tables) {
    const fs::path file = target / PathFromText(std::string(TableOf(t).name) + ".csv");
    // Fresh for each table, so a warning names cells of its own file.
    std::vector<std::string> formulas;
    StreamToFile(file, [&](const TextSink& sink) { ExportCsv(view, t, &formulas, sink); });
    // Printed once the file is finished; if a later table fails, the files already listed remain.
    out << PathText(file) << "\n";
    WarnOfFormulas(PathText(file), formulas, err);
  }
  return 0;
}

}  // namespace tarvex::cli
