// SPDX-License-Identifier: GPL-3.0-or-later
// Noticing that another program changed the game's files while the game is open: opening
// remembers what each file a save replaces held, every save what it wrote, and a save in the
// window first asks about each file that holds something else now. Opening takes the
// fingerprints from the bytes it reads (open_game.cpp).
#pragma once

#include <filesystem>
#include <span>
#include <vector>

#include "core/base/file_fingerprint.h"
#include "core/game/document.h"

namespace tarvex {

namespace fs = std::filesystem;

// Puts the fingerprints of files just written in place of those remembered for them.
void RememberWritten(GameDocument& doc, std::span<const FileFingerprint> written);

// The remembered files whose content is not the one remembered, in the order a save writes them.
std::vector<fs::path> FilesChangedOnDisk(const GameDocument& doc);

}  // namespace tarvex
