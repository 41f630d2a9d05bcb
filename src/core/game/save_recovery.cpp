// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/game/save_recovery.h"

#include <set>
#include <system_error>
#include <vector>

#include "core/base/file_io.h"
#include "core/gamedata/game_path.h"
#include "core/gamedata/item_pictures.h"

namespace tarvex {

RecoveryReport RecoverGameFolder(const fs::path& exe_path, FileCalls& calls, std::chrono::milliseconds wait,
                                 FolderListings* listings) {
  std::error_code ec;
  fs::path exe = fs::absolute(exe_path, ec);
  if (ec) exe = exe_path;
  const fs::path game = exe.parent_path();
  // The description files' folder (the same in every build) and the small pictures' folder take
  // loose copies.
  const fs::path folders[] = {game, ResolveGamePath(game, "\\Data\\BinaryData", listings),
                              ResolveGamePath(game, kInterfaceFolder, listings)};
  std::vector<fs::path> existing;
  std::set<fs::path> seen;
  for (const fs::path& folder : folders) {
    if (DirectoryExists(folder) && seen.insert(folder.lexically_normal()).second) existing.push_back(folder);
  }
  return RecoverFolders(existing, game, calls, wait, listings);
}

}  // namespace tarvex
