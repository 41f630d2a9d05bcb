// SPDX-License-Identifier: GPL-3.0-or-later
// A failure the program reports and ends with (exit status 2): the text says what failed,
// with the file, line or item and field it is about. Nothing is written once one is raised.
#pragma once

#include "mods/data_error.h"

namespace tarvex::cli {

using CliError = mods::DataError;
using mods::ShortPrefix;

// Two cells of one file that would set the same bytes differently; the message names both.
class CellClash : public CliError {
 public:
  using CliError::CliError;
};

}  // namespace tarvex::cli
