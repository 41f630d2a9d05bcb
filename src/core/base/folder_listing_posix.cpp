// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef _WIN32

#include <system_error>

#include "core/base/folder_listing.h"

namespace tarvex {

std::vector<std::string> FolderEntryNames(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) return names;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    names.push_back(it->path().filename().string());
  }
  return names;
}

}  // namespace tarvex

#endif  // _WIN32
