// SPDX-License-Identifier: GPL-3.0-or-later
// A row of an import file as it is read, before anything is applied: named cells, with the
// place it came from ("mod.csv line 12", "mod.json items[3]").
#pragma once

#include <string>
#include <vector>

#include "cli/uses_mods.h"

namespace tarvex::cli {

struct InputRow {
  std::string where;
  Json cells;  // an object: column name -> value; null values are not given
};

}  // namespace tarvex::cli
