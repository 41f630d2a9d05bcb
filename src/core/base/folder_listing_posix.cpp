// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef _WIN32

#include <dirent.h>

#include <cstring>

#include "core/base/folder_listing.h"

namespace tarvex {

// Lists a folder with opendir and readdir, emptying `names` first so that a folder that cannot be
// opened leaves no old names behind.
bool ListFolder(const fs::path& folder, std::vector<std::string>& names) {
  names.clear();
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return false;
  while (const dirent* entry = ::readdir(dir)) {
    const char* name = entry->d_name;
    if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
    // Copied because the next readdir may overwrite the entry.
    names.emplace_back(name);
  }
  ::closedir(dir);
  return true;
}

}  // namespace tarvex

#endif  // _WIN32
