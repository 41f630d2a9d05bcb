#include "cli/import_command.h"

#include <cctype>

#include "cli/apply_import.h"
#include "cli/cli_error.h"
#include "cli/csv_format.h"
#include "cli/json_format.h"
#include "cli/open_for_cli.h"
#include "core/attach/attach_matrix.h"
#include "core/attach/relation_tables.h"
#include "core/base/file_io.h"
#include "core/game/save_game.h"

namespace tarvex::cli {

namespace {

// By the file's extension; otherwise JSON when it starts with an object.
bool IsJson(const fs::path& file, std::string_view content) {
  std::string ext = PathText(file.extension());
  for (char& ch : ext) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  if (ext == ".json") return true;
  if (ext == ".csv") return false;
  const auto first = content.find_first_not_of(" \t\r\n");
  return first != std::string_view::npos && content[first] == '{';
}

}  // namespace

int RunImport(const fs::path& game, const fs::path& path, bool dry_run, std::ostream& out,
              std::ostream& /*err*/) {
  const std::unique_ptr<GameDocument> doc = OpenForCli(game);
  GameView view(*doc);

  auto bytes = ReadWholeFile(path);
  if (!bytes.ok()) throw CliError(bytes.status().ToString());
  const std::string content(bytes->begin(), bytes->end());
  const std::string name = PathText(path);

  std::vector<InputTable> tables;
  if (IsJson(path, content)) {
    tables = ParseJsonImport(name, content);
  } else {
    tables.push_back(ParseCsvImport(view, name, content));
  }
  const std::vector<Change> changes = ApplyImport(view, std::move(tables));

  // Every pair must reach the file: the fit table the save rebuilds has a fixed size.
  const int capacity = RelationTableSpan(doc->Build(), RelationTable::kDeviceFit).count;
  if (doc->AttachMatrix.CountNonZero() > capacity) {
    throw CliError(name + ": fits: " + std::to_string(doc->AttachMatrix.CountNonZero()) +
                   " device-weapon pairs, but this build's fit table holds " +
                   std::to_string(capacity));
  }

  for (const Change& c : changes) out << FormatChange(c) << "\n";
  if (changes.empty()) {
    out << "no change; nothing written\n";
    return 0;
  }
  const std::string count = std::to_string(changes.size()) + (changes.size() == 1 ? " change" : " changes");
  if (dry_run) {
    out << count << "; dry run, nothing written\n";
    return 0;
  }
  const SaveOutcome saved = SaveGameFiles(*doc);
  if (!saved.failure.ok()) throw CliError(saved.failure.path() + ": cannot write: " + saved.failure.detail());
  out << count << "; written: " << PathText(doc->ExePath);
  out << ", " << PathText(doc->ItemDescPath);
  if (!doc->NoShopTexts) out << ", " << PathText(doc->ShopDescPath);
  out << "\n";
  return 0;
}

}  // namespace tarvex::cli
