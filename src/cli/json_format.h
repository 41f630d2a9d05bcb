// The JSON form of the item data: one object with an array of rows per table, and the build
// the data was exported from.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/game_tables.h"
#include "cli/table_rows.h"

namespace tarvex::cli {

std::string ExportJson(const GameView& view, std::span<const TableId> tables);

// Throws CliError naming `file` (and the line of a syntax error, or the row).
std::vector<InputTable> ParseJsonImport(const std::string& file, std::string_view content);

}  // namespace tarvex::cli
