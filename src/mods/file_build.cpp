// SPDX-License-Identifier: GPL-3.0-or-later
#include "mods/file_build.h"

#include "core/exe/build_table.h"
#include "mods/data_error.h"

namespace tarvex::mods {

std::optional<FileBuild> BuildOfJson(const std::string& file, const Json& doc) {
  if (!doc.contains(kBuildKey)) return std::nullopt;
  const Json& b = doc[kBuildKey];
  // Each test guards the next: the member is looked up only in an object that has it. A number too
  // large for 64 signed bits turns negative and is refused as well.
  if (!b.is_object() || !b.contains("row") || !b["row"].is_number_integer() ||
      b["row"].get<std::int64_t>() < 0 || b["row"].get<std::int64_t>() >= static_cast<std::int64_t>(BuildTable.size())) {
    throw DataError(file + ": build: an object with the build's \"row\" (0.." +
                    std::to_string(BuildTable.size() - 1) + ") and \"name\"");
  }
  const int row = static_cast<int>(b["row"].get<std::int64_t>());
  // The name comes from the table, not from the file.
  return FileBuild{row, BuildTable[static_cast<std::size_t>(row)].name};
}

}  // namespace tarvex::mods
