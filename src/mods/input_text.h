// SPDX-License-Identifier: GPL-3.0-or-later
// The text files read from outside (imports and mod files): bounded in size before they are
// read, UTF-8 only (a UTF-16 file is named as such), and JSON parsed strictly: no nesting
// deeper than the formats use, no key given twice in an object.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// What a file of the formats' shape holds, handed over as it is read, so that a file of any
// size is never held whole: each member of the top object that is not an array as one value,
// each element of an array member as soon as it ends.
//
// A row that is an object may instead be handed over as its members (a reader answering
// TakesRowMembers): no object is built for it. Its members are never objects or arrays (those
// are nested deeper than the formats allow), and keys given twice are refused before it is
// handed over. Elements that are no objects still come to Element.
struct RowMember {
  std::string_view key;  // valid until the reading ends
  Json value;
};

class JsonRows {
 public:
  virtual ~JsonRows() = default;
  virtual void Member(const std::string& key, Json value) = 0;
  virtual void ArrayStart(const std::string& key) = 0;
  virtual void Element(const std::string& key, std::size_t index, Json value) = 0;
  virtual bool TakesRowMembers() const { return false; }
  virtual void Row(const std::string& /*key*/, std::size_t /*index*/, std::vector<RowMember>& /*members*/) {}
};

// Reads `content` strictly into `rows`. Throws DataError naming the file (with the line, or the
// key's place) for text that is not UTF-8, not JSON, whose top level is not an object (the
// message then ends with `not_an_object`), nested deeper than kMaxJsonDepth or holding a key
// twice in one object; a DataError that `rows` throws ends the reading and is passed on.
void ReadJsonRows(const std::string& file, std::string_view content, JsonRows& rows,
                  const std::string& not_an_object);

}  // namespace tarvex::mods
