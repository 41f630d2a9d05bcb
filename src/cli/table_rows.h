// What an import file holds, before anything is applied: per table, rows of named cells,
// each row with the place it came from ("mod.csv line 12", "mod.json items[3]").
#pragma once

#include <string>
#include <vector>

#include "cli/uses_mods.h"

namespace tarvex::cli {

struct InputRow {
  std::string where;
  Json cells;  // an object: column name -> value; null values are not given
};

struct InputTable {
  TableId table;
  std::vector<InputRow> rows;
  std::string source;  // the file, for what concerns the table as a whole
};

}  // namespace tarvex::cli
