// SPDX-License-Identifier: GPL-3.0-or-later
// Where opening takes the two description files from: the loose files beside the game, or, for
// one that is missing, the game's archive, whose copy is then written as the loose file (both
// copies or neither) or kept in memory only.
#pragma once

#include "core/game/open_game.h"

namespace tarvex {

// What stands at a loose path other than a regular file (a folder, a pipe, a device, a link to
// nothing or a loop of links) is refused, naming it: taking the archive's copy would replace it.
// A failure that names an archive's entry names the archive as its path. A folder created for
// the copies is removed again when the opening fails. Fills the description paths and buffers
// and NoShopTexts of `doc`; returns a failure without document, or an outcome with kNone.
// With `listings`, the folders are looked into through them (and they are forgotten once a copy
// is written).
OpenOutcome LoadDescriptionFiles(GameDocument& doc, ArchiveCopies copies, FolderListings* listings = nullptr);

}  // namespace tarvex
