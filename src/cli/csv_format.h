// SPDX-License-Identifier: GPL-3.0-or-later
// The CSV form (RFC 4180, UTF-8) of one table: a header row with the column names, the key
// column first, then one row per entry. An empty cell of a number, list or flag column is a
// field not given; an empty cell of a text column is an empty text.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/uses_mods.h"
#include "cli/table_rows.h"

namespace tarvex::cli {

// With a byte-order mark, so that spreadsheets read the texts as UTF-8; CR LF line ends.
// Every cell is written as it is (the file must import back unchanged); those a spreadsheet
// would take for a formula are named in `formulas` ("item 3 ShortName: \"=1+2\"").
std::string ExportCsv(const GameView& view, TableId t, std::vector<std::string>* formulas = nullptr);
// The same text handed to `sink` record by record, as it is made.
void ExportCsv(const GameView& view, TableId t, std::vector<std::string>* formulas,
               const std::function<void(std::string_view)>& sink);

// Reads an import's CSV, handing each row on as soon as it is read (only the cells given).
// The table is the one whose columns the header names (its key column first). Throws
// CliError naming `file` and the line, or what `row` throws.
void ReadCsvImport(const GameView& view, const std::string& file, std::string_view content,
                   const std::function<void(TableId, InputRow&&)>& row);

}  // namespace tarvex::cli
