// SPDX-License-Identifier: GPL-3.0-or-later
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

int RunImport(const ImportOptions& o, std::ostream& out, std::ostream& err) {
  const WriterLock lock = o.dry_run ? WriterLock() : LockGameForWriting(o.game);
  const std::unique_ptr<GameDocument> doc = OpenForCli(o.game);
  const std::string content = ReadInputFile(o.file);
  const std::string name = PathText(o.file);

  const GameDocument start = *doc;
  ImportPlan plan(start);
  const auto row = [&](TableId t, InputRow&& r) { plan.Row(t, r, name); };
  if (IsJson(o.file, content)) {
    // Ammunition types first: the calibre lists may name them as the file renames them. The
    // file is read twice rather than held.
    const auto ammo = [](TableId t) { return t == TableId::kAmmoTypes; };
    ReadJsonImport(name, content,
                   {[&](const std::optional<FileBuild>& b) { CheckBuild(name, b, *doc, o.any_build); }, ammo, row});
    ReadJsonImport(name, content, {{}, [&](TableId t) { return !ammo(t); }, row});
  } else {
    ReadCsvImport(GameView(*doc), name, content, row);
  }
  for (const std::string& w : plan.ApplyTo(*doc)) err << "tarvex-cli: warning: " << w << "\n";
  return WriteChanges(start, *doc, o.dry_run, out);
}

}  // namespace tarvex::cli
