// SPDX-License-Identifier: GPL-3.0-or-later
// CSV text as RFC 4180 gives it: cells separated by commas (or semicolons), records by line ends (CR LF, LF
// or CR), a cell with a comma, quote or line end quoted with its quotes doubled. Reading is
// strict: a quote may only open a cell or, doubled, stand inside a quoted one. Blanks around
// a cell belong to it; empty lines are skipped.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvex::cli {

struct CsvRecord {
  std::size_t line;  // where the record starts, from 1
  std::vector<std::string> cells;
};

// Hands each record on as it is read. Throws CliError "<file> line N: not valid CSV: <what>".
// Cells are separated by `delimiter`.
void ForEachCsvRecord(const std::string& file, std::string_view text, char delimiter,
                      const std::function<void(CsvRecord&&)>& each);
// All the records.
std::vector<CsvRecord> ReadCsvRecords(const std::string& file, std::string_view text, char delimiter = ',');

// The separator of a file: a semicolon when its first line has semicolons and no comma (as a
// spreadsheet set to a Russian locale saves CSV), else a comma.
char CsvDelimiterOf(std::string_view text);

// Appends the cell, quoted when it needs to be (a comma, quote or line end, or a blank at
// either end, which some readers would trim).
void AppendCsvCell(std::string& out, std::string_view cell);

// Appends the record and a CR LF. A record of one empty cell is written as "" so that it does
// not read back as an empty line, which readers skip.
void AppendCsvRecord(std::string& out, const std::vector<std::string>& cells);

}  // namespace tarvex::cli
