// SPDX-License-Identifier: GPL-3.0-or-later
// Paths of the game's data files. The game names them for a file system that ignores
// letter case ("\data\binarydata\itemdesc.edt" and "Data/BinaryData/ItemDesc.edt" are one
// file), while a copy of the game on a case-sensitive system keeps whatever case its
// installer chose.
#pragma once

#include <filesystem>
#include <string_view>

#include "core/base/folder_listing.h"

namespace tarvex {

namespace fs = std::filesystem;

// `game_folder` followed by `backslash_path` (a text such as "\Data\BinaryData\itemdesc.edt";
// backslashes separate the components, a leading or trailing one is allowed). Each component
// that exists is spelled as on disk: the exact spelling when present, else the one entry of
// the folder that equals it without regard to ASCII letter case (the first in byte order
// when several do). From the first component that does not exist on, the spelling asked for
// is kept, so a folder created at the returned path is named as asked. With `listings`, each
// folder's listing is taken from there (and kept there) instead of being read anew.
fs::path ResolveGamePath(const fs::path& game_folder, std::string_view backslash_path,
                         FolderListings* listings = nullptr);

}  // namespace tarvex
