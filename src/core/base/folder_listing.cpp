// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/base/folder_listing.h"

namespace tarvex {

// Lists folders through ListFolder, either afresh on each call or once per path, with the result
// kept in a map.
std::vector<std::string> FolderEntryNames(const fs::path& folder) {
  std::vector<std::string> names;
  ListFolder(folder, names);
  return names;
}

const std::vector<std::string>* FolderListings::Names(const fs::path& folder) {
  // A failed listing stays as an empty optional, so it is not retried before Forget.
  auto [it, added] = listed_.try_emplace(folder);
  if (added) {
    std::vector<std::string> names;
    if (ListFolder(folder, names)) it->second = std::move(names);
  }
  return it->second ? &*it->second : nullptr;
}

}  // namespace tarvex
