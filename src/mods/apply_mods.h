// Applying mod files to an open game, three-way and field by field: a field whose value is
// the entry's "from" takes its "to"; one that is already "to" stays; any other value is a
// conflict, and so are two entries (of one mod or of several) that set the same bytes
// differently. Entries of different fields of one item both apply.
#pragma once

#include <string>
#include <vector>

#include "mods/mod_file.h"

namespace tarvex::mods {

// One line per conflict: the field, the game's value, each mod's value and file.
using ModConflicts = std::vector<std::string>;

// With no conflict, makes every change in `doc` and answers none; with any, changes nothing
// and answers all of them. Throws DataError for an entry that names no field of the
// game or gives a value the field cannot take.
ModConflicts ApplyMods(GameDocument& doc, const std::vector<ModFile>& mods);

}  // namespace tarvex::mods
