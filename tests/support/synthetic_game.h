// SPDX-License-Identifier: GPL-3.0-or-later
// A complete synthetic game folder for any known build, as a Linux copy of the game
// would look: the executable, the description files, the three archives and item
// pictures. Deterministic for a seed; no file of the real game is used or needed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/base/bytes.h"
#include "core/base/status.h"
#include "support/synthetic_exe.h"
#include "support/synthetic_slf.h"
#include "support/synthetic_sti.h"

namespace tarvex {

namespace fs = std::filesystem;

struct SyntheticGameOptions {
  int build = 2;                         // BuildTable row
  std::uint32_t seed = 1;
  bool loose_descriptions = true;        // description files present as loose files
  bool descriptions_in_archive = true;   // and inside Data/binarydata.slf
  bool loose_small_pictures = false;     // Data/Interface/*.sti present loose
  bool loose_big_pictures = false;       // Data/Bigitems/*.sti present loose
  bool with_archives = true;             // write the three .slf archives
  bool mixed_case = true;                // folder names as a Linux copy of the game has them (e.g. Data/BinaryData)
  bool long_item_desc_file = false;      // item description file longer than 280800 bytes (tail kept on save)
};

struct SyntheticGame {
  fs::path folder;
  fs::path exe_path;        // folder / "kdl.exe" (or "kdlub.exe" for builds 17..20)
  fs::path item_desc_path;  // where the loose item description file is (or would be)
  fs::path shop_desc_path;  // empty for builds without shop texts
};

// Bytes appended to the item description file by `long_item_desc_file`.
inline constexpr std::size_t kLongItemDescTail = 1200;

// Folder layout. With mixed_case the data folders are "Data", "BinaryData",
// "Interface" and "Bigitems"; without it every folder is spelled as the first game
// path that names it: "data" and "binarydata" (the build table's description paths),
// "Interface" and "Bigitems" (the picture paths). File names keep their spelling.
//
// Archive entries are named as the game stores them and as the editor asks for them:
// "itemdesc.edt" and "mirandodesc.edt" in binarydata.slf, whatever the loose file's
// name in the build; in builds 17..20 "itemdsc25.edt" or "itmdsc25.edt" by the seed; the standard
// small-picture names in interface.slf; big-picture names in bigitems.slf. Depending
// on the seed, some entries carry their name in other letter case ("ITEMDESC.EDT",
// "gun07.STI"). Each archive also holds a few other entries of the game's kind.
//
// The "DI5 Rus" build reads its own small-picture files for groups 0..2 only loose, so
// they are written loose in every case.
Result<SyntheticGame> MakeSyntheticGame(const fs::path& folder, const SyntheticGameOptions& options);

// Rewrites the game's loose description files as texts without any end mark: every unit is the
// letter "A", so each text runs on to the end of its file (about 140,000 characters for item 0).
Status MakeTextsRunOn(const SyntheticGame& game);

}  // namespace tarvex
