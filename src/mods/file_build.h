// SPDX-License-Identifier: GPL-3.0-or-later
// The build a JSON export or mod file says it was made from: {"build": {"row": 2, "name": ...}}.
#pragma once

#include <optional>
#include <string>

#include "mods/game_tables.h"

namespace tarvex::mods {

struct FileBuild {
  int row;
  std::string name;
};

// The "build" member of the file's top object; nullopt when there is none. Throws DataError
// naming `file` for a member that names no known build.
std::optional<FileBuild> BuildOfJson(const std::string& file, const Json& doc);
inline constexpr const char* kBuildKey = "build";

}  // namespace tarvex::mods
