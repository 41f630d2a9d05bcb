// SPDX-License-Identifier: GPL-3.0-or-later
// The JSON form of the item data: one object with an array of rows per table, and the build
// the data was exported from.
#pragma once

#include <functional>
#include <span>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/uses_mods.h"
#include "cli/table_rows.h"
#include "mods/file_build.h"

namespace tarvex::cli {

// Receives the text of an export piece by piece, in order.
using TextSink = std::function<void(std::string_view)>;

// The export of `tables` as one JSON document, handed to `sink` as it is made.
void ExportJson(const GameView& view, std::span<const TableId> tables, const TextSink& sink);
std::string ExportJson(const GameView& view, std::span<const TableId> tables);

// What is done with an export's parts as they are read.
struct JsonImportRows {
  // The file's build (nullopt at the end when it names none); may be empty.
  std::function<void(const std::optional<FileBuild>&)> build;
  // Whether the rows of a table are wanted (empty: all).
  std::function<bool(TableId)> wanted;
  std::function<void(TableId, InputRow&&)> row;
};

// Reads a JSON export, handing each row on as soon as it is read. Throws CliError naming
// `file` (and the line of a syntax error, or the row), or what `rows` throws.
void ReadJsonImport(const std::string& file, std::string_view content, const JsonImportRows& rows);
// Throws CliError (exit 2) when the file names another build than the game's, unless
// `any_build`.
void CheckBuild(const std::string& file, const std::optional<FileBuild>& build,
                const GameDocument& game, bool any_build);

}  // namespace tarvex::cli
