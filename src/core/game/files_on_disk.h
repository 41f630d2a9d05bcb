// Noticing that another program changed the game's files while the game is open: opening
// remembers what each file a save replaces held, every save what it wrote, and a save in the
// window first asks about each file that holds something else now.
#pragma once

#include <filesystem>
#include <span>
#include <vector>

#include "core/base/file_fingerprint.h"
#include "core/game/document.h"

namespace tarvex {

namespace fs = std::filesystem;

// Fingerprints every file a save of `doc` replaces, as it is on disk now.
void RememberFilesOnDisk(GameDocument& doc);

// Puts the fingerprints of files just written in place of those remembered for them.
void RememberWritten(GameDocument& doc, std::span<const FileFingerprint> written);

// The remembered files whose content is not the one remembered, in the order a save writes them.
std::vector<fs::path> FilesChangedOnDisk(const GameDocument& doc);

}  // namespace tarvex
