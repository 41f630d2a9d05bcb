// SPDX-License-Identifier: GPL-3.0-or-later
// Applying mod files to an open game, three-way and field by field: a field whose value is
// the entry's "from" takes its "to"; one that is already "to" stays; any other value is a
// conflict, and so are two entries (of one mod or of several) that set the same bytes
// differently. Entries of different fields of one item both apply.
//
// Each entry is checked against the game as the earlier entries leave it: bytes no field
// explains (the integration patch among them) come first, then ammunition-type names (the
// calibre lists may name them), then everything else.
//
// A conflict is settled as a whole, by a choice: the game (none of its entries is applied)
// or one of the mods taking part (its entries in the conflict are applied, whatever the game
// or the other mods have).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mods/mod_file.h"

namespace tarvex::mods {

// Entries whose bytes meet, of which some disagree with the game or with each other.
struct ModConflict {
  std::vector<std::string> lines;  // one per disagreement: the field, the game's value, each mod's
  std::string fields;              // "item 3 Weight" (several joined by " / ")
  std::optional<TableId> table;    // of the first field; none: bytes of the executable
  int row = 0;
  std::string game;                        // the game's value(s), as shown
  std::vector<std::optional<std::string>> values;  // per mod file: what it sets, when it takes part
};
using ModConflicts = std::vector<ModConflict>;

// Everything a set of mod files would change in one game, planned without changing it.
class ModApplication {
 public:
  static constexpr int kGame = -1;

  // Throws DataError for an entry that names no field of the game or gives a value the field
  // cannot take.
  ModApplication(const GameDocument& doc, const std::vector<ModFile>& mods);
  ~ModApplication();
  ModApplication(const ModApplication&) = delete;
  ModApplication& operator=(const ModApplication&) = delete;

  const ModConflicts& Conflicts() const;
  // Texts a "to" gives that are cut to their fields, each naming the entry.
  const std::vector<std::string>& Warnings() const;
  // Makes every change in `doc` (the game planned against), each conflict settled by
  // `choices` (kGame or the index of a mod taking part; one per conflict). Answers a line for
  // every entry left out because a chosen one sets its bytes otherwise.
  std::vector<std::string> ApplyTo(GameDocument& doc, const std::vector<int>& choices) const;
  // With no conflict, the game planned against with every change made, made from the plans' own
  // copy of it rather than a copy of its own; nothing is planned or applied after. Nullopt when
  // there are conflicts.
  std::optional<GameDocument> TakeChangedGame();

 private:
  struct Plans;
  std::unique_ptr<Plans> plans_;
};

// With no conflict, makes every change in `doc` and answers none; with any, changes nothing
// and answers all of them.
ModConflicts ApplyMods(GameDocument& doc, const std::vector<ModFile>& mods);

// A mod's value as conflicts show it: "12", "yes", "\"Name\"", "4 (stored 200)", "738 bytes".
std::string ShownValue(const Json& v);

}  // namespace tarvex::mods
