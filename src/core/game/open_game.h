// SPDX-License-Identifier: GPL-3.0-or-later
// Opening a game executable: reading and recognising it, loading its description files
// (taking them out of the game's archive when they are not there as loose files) and
// building the device-fit matrix. The window reports each failure with its own message.
#pragma once

#include <memory>
#include <string>

#include "core/base/file_io.h"
#include "core/base/folder_listing.h"
#include "core/base/readable_file.h"
#include "core/game/document.h"

namespace tarvex {

enum class OpenFailure {
  kNone,
  kCannotOpenExe,
  kUnknownBuild,
  kNoMemoryExe,
  kCannotOpenArchive,
  kCannotOpenItemDesc,
  kNoMemoryItemDesc,
  kCannotOpenShopDesc,
  kNoMemoryShopDesc,
};

// Why a file named by a failure could not be had, beyond what the failure itself says.
enum class OpenCause {
  kUnspecified,
  kNotAFile,         // something else stands at the path: `kind` says what
  kEntryDamaged,     // the archive's `entry` lies outside the archive or cannot be read
  kEntryTooLarge,    // the archive's `entry` is larger than such a file may be
  kCopyNotWritten,   // the loose copy of an entry taken out of the archive could not be written
};

struct OpenOutcome {
  std::unique_ptr<GameDocument> doc;  // set on success only
  OpenFailure failure = OpenFailure::kNone;
  std::string path;  // the file the failure is about
  OpenCause cause = OpenCause::kUnspecified;
  PathKind kind = PathKind::kNothing;  // kNotAFile: what stands at `path`
  std::string entry;                   // the archive's entry the failure is about, if any
  std::string detail;  // what went wrong, in English; empty when the failure says it all
};

// The archive that holds the description files, relative to the game folder.
inline constexpr const char* kBinaryDataArchive = "\\Data\\binarydata.slf";

// What opening does with description files it takes out of the archive: the window writes
// them beside the game as loose copies (saving replaces loose files only); a reader that
// must leave the folder as it was keeps them in memory.
enum class ArchiveCopies { kWriteLoose, kInMemoryOnly };

// With `listings`, the game's folders are looked into through them (see FolderListings).
OpenOutcome OpenGameDocument(const fs::path& exe_path,
                             ArchiveCopies copies = ArchiveCopies::kWriteLoose,
                             FolderListings* listings = nullptr);

}  // namespace tarvex
