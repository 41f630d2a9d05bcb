#include "cli/import_command.h"

#include <cctype>

#include "cli/apply_import.h"
#include "cli/cli_error.h"
#include "cli/uses_mods.h"
#include "cli/csv_format.h"
#include "mods/input_text.h"
#include "cli/json_format.h"
#include "cli/open_for_cli.h"
#include "cli/write_changes.h"
#include "core/base/file_io.h"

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

int RunImport(const ImportOptions& o, std::ostream& out, std::ostream& /*err*/) {
  const WriterLock lock = o.dry_run ? WriterLock() : LockGameForWriting(o.game);
  const std::unique_ptr<GameDocument> doc = OpenForCli(o.game);
  const std::string content = ReadInputFile(o.file);
  const std::string name = PathText(o.file);

  std::vector<InputTable> tables;
  if (IsJson(o.file, content)) {
    JsonImport parsed = ParseJsonImport(name, content);
    CheckBuild(name, parsed.build, *doc, o.any_build);
    tables = std::move(parsed.tables);
  } else {
    tables.push_back(ParseCsvImport(GameView(*doc), name, content));
  }
  const GameDocument start = *doc;
  ApplyImport(*doc, tables);
  return WriteChanges(start, *doc, o.dry_run, out);
}

}  // namespace tarvex::cli
