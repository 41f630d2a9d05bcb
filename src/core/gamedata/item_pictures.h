// SPDX-License-Identifier: GPL-3.0-or-later
// The item pictures: the small pictures of graphic groups 0..3 (one .sti file per group, one
// sub-image per picture number, loaded once per opened game) and the big pictures (one .sti
// file per group and picture number, loaded each time an item is shown). Both come from loose
// files in the data folders or out of the game's archives.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/base/bytes.h"
#include "core/base/folder_listing.h"
#include "core/base/status.h"
#include "core/gamedata/sti_image.h"

namespace tarvex {

namespace fs = std::filesystem;

// A picture file larger than this is refused unread: the game's own are a few hundred
// kilobytes, and a picture is read at every display of an item.
inline constexpr std::uint64_t kMaxPictureFileBytes = 64ull * 1024 * 1024;

// Game paths, below the game folder.
inline constexpr std::string_view kInterfaceFolder = "\\Data\\Interface";
inline constexpr std::string_view kInterfaceArchive = "\\Data\\interface.slf";
inline constexpr std::string_view kBigItemsFolder = "\\Data\\Bigitems\\";
inline constexpr std::string_view kBigItemsArchive = "\\Data\\bigitems.slf";

// "GUN07.sti", "P2ITEM15.sti", "P1ITEM112.sti"; for "DI5 Rus" "gwf07.sti" in group 0 and
// "DI5i1t03.sti" in groups 1 and 2 (and any group below 3). Numbers are written as %i writes
// them, a picture number below 10 after a "0" (so -5 gives "GUN0-5.sti").
std::string BigPictureFileName(std::string_view build_name, int group, int picture);
// The group's small-picture file of the build; empty for groups outside 0..3.
std::string SmallPictureFileName(std::string_view build_name, int group);

struct SmallPictureSlot {
  bool loaded = false;
  Bytes file;
  DisplayPalette palette{};
  std::uint16_t count = 0;  // 0 also when the file is too short to hold a count
};
using SmallPictureSet = std::array<SmallPictureSlot, 4>;

// Fills `set` (emptied first) with the four small-picture files, creating the interface folder
// with its parents when missing. A group's loose file is used when it exists ("DI5 Rus" always
// reads its own loose files for groups 0..2); otherwise the file is taken out of the interface
// archive and written as a loose copy (the copies are written all or none; a failed copy is
// ignored). A loose file that cannot be read or an archive without the entry leaves that slot
// empty and goes on. When the archive cannot be opened, the result names it (kNotFound or
// kIoError, path = the archive's path) and the later groups stay empty. Without
// `write_copies` nothing is created or written: a reader that leaves the folder as it was. With
// `listings`, the folders are looked into through them (forgotten once a copy is written).
Status LoadSmallPictures(const fs::path& game_folder, std::string_view build_name,
                         SmallPictureSet& set, bool write_copies = true,
                         FolderListings* listings = nullptr);

// How the picture labels name a loose file: "<folder><separator><name>". (An archive's entry
// is "<archive> <name>".)
std::string PictureFileLabel(const fs::path& folder, std::string_view name);

// The label under the small picture of `group`: the interface folder, a separator and the
// group's file name (the loose file, wherever its bytes came from); empty outside 0..3.
std::string SmallPictureLabel(const fs::path& game_folder, std::string_view build_name, int group);

inline constexpr std::string_view kNoBigPictureEntry = "no such entry in the archive";

struct BigPicture {
  Bytes file;
  std::string label;  // folder + separator + " " + name, or archive path + " " + name
};

// The big picture of (group, picture): the loose file in the big-items folder (found without
// regard to letter case), else the archive's entry (no loose copy). Labels and paths are the
// resolved paths in this system's spelling. Failures:
// - kNotFound or kIoError with path = the archive's path: the archive cannot be opened (the
//   window reports this one);
// - kNotFound with path = the label (archive path + " " + name) and detail kNoBigPictureEntry:
//   the archive has no such entry;
// - kCorrupt/kTooLarge with the archive's path, or kIoError/kTooLarge with the loose file's path,
//   when the bytes cannot be read.
Result<BigPicture> LoadBigPicture(const fs::path& game_folder, std::string_view build_name,
                                  int group, int picture);

}  // namespace tarvex
