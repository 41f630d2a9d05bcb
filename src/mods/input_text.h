// The text files read from outside (imports and mod files): bounded in size before they are
// read, UTF-8 only (a UTF-16 file is named as such), and JSON parsed strictly: no nesting
// deeper than the formats use, no key given twice in an object.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "mods/game_tables.h"

namespace tarvex::mods {

// Larger than any export or mod file of every field of every table.
inline constexpr std::size_t kMaxInputBytes = 32u << 20;

// The file's bytes; throws DataError for a file that cannot be read, is larger than
// kMaxInputBytes (read no further than that), or is UTF-16.
std::string ReadInputFile(const std::filesystem::path& path);

// The offset of the first byte that is not part of well-formed UTF-8; nullopt when none.
std::optional<std::size_t> FirstInvalidUtf8(std::string_view text);
// "line 3, column 7" of an offset.
std::string LineAndColumn(std::string_view text, std::size_t offset);

// The formats need rows (objects) in tables (arrays) in the top object: depth 2, the top
// object being depth 0; "build" is an object at depth 1.
inline constexpr int kMaxJsonDepth = 2;
// Throws DataError naming the file (with the line, or the key's place) for text that is not
// UTF-8, not JSON, nested deeper than kMaxJsonDepth or holds a key twice in one object.
Json ParseJsonStrict(const std::string& file, std::string_view content);

}  // namespace tarvex::mods
