// SPDX-License-Identifier: GPL-3.0-or-later
// Mod files: what `diff A B --format json` writes, the changes that turn game A into game B,
// field by field, each with its value in A ("from") and in B ("to"):
//
//   {
//     "format": "tarvex-mod/1",
//     "build": {"row": 2, "name": "V1.12 Rus"},
//     "changes": [
//       {"item": 3, "field": "Weight", "from": 12, "to": 14},
//       {"fits": 5, "field": "Bipod", "from": false, "to": true}
//     ]
//   }
//
// The row is named by the table's key ("item", "sound", "attach", ...), the pair tables by
// their name ("fits", "integrated": the weapon; the field is the device), bytes no field
// explains by "executable" (their offset; from/to as hexadecimal bytes). Values are written
// as the export writes them; when A and B show the same value for different stored values,
// "from_stored" and "to_stored" carry the stored ones (also where the shown value would store
// another); a text whose bytes the text alone does not give has "from_bytes" and "to_bytes".
//
// The format member names the version of this layout; a file without it is of the first
// (files were written so before it existed). The build is required: bytes and field names
// differ between builds. docs/tarvex-mod.schema.json describes the file for text editors.
//
// Reading, writing and applying (apply_mods.h) take plain structures, so that the window
// can save its edits as a mod file and apply one with the same rules.
#pragma once

#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mods/game_tables.h"
#include "mods/file_build.h"

namespace tarvex::mods {

inline constexpr const char* kModFormat = "tarvex-mod/1";

// A text's bytes, hexadecimal, where the text alone does not give them.
struct TextBytes {
  std::string from, to;
};

// Kept small: a mod file of every field holds hundreds of thousands.
struct ModEntry {
  std::size_t index = 0;         // in the file's "changes"
  std::optional<TableId> table;  // none: bytes of the executable
  int row = 0;                   // the row or weapon; the offset of bytes
  std::string field;             // the column, or the device of a pair table
  Json from, to;
  std::optional<std::int64_t> from_stored, to_stored;
  std::shared_ptr<const TextBytes> bytes;  // rare: shared, so that entries copy cheaply
  std::string Describe() const;  // "item 3 Weight"
};

struct ModFile {
  std::string file;  // as named in messages
  std::optional<FileBuild> build;
  std::deque<ModEntry> entries;  // no reallocation that holds two copies while reading
  std::string Where(const ModEntry& e) const;  // "mod.json changes[3]"
};

// The mod file of `changes` (as ChangesBetween(a, b) lists them); `a` gives the build.
std::string ModFileJson(const GameDocument& a, const std::vector<Change>& changes);

// Throws DataError naming the file and the entry.
ModFile ParseModFile(const std::string& file, std::string_view content);
ModFile ReadModFile(const std::filesystem::path& path);

}  // namespace tarvex::mods
