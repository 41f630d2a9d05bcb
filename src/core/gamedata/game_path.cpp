// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/gamedata/game_path.h"

#include <string>
#include <system_error>

#include "core/base/file_io.h"
#include "core/base/folder_listing.h"

namespace tarvex {

namespace {

char FoldAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  }
  return true;
}

// The entry of `names` that is exactly `wanted`, else the one that equals it ignoring ASCII
// case (the first in byte order), or none.
const std::string* Pick(const std::vector<std::string>& names, std::string_view wanted) {
  const std::string* best = nullptr;
  for (const std::string& name : names) {
    if (name == wanted) return &name;
    if (EqualIgnoringAsciiCase(name, wanted) && (best == nullptr || name < *best)) best = &name;
  }
  return best;
}

}  // namespace

fs::path ResolveGamePath(const fs::path& game_folder, std::string_view backslash_path,
                         FolderListings* listings) {
  fs::path result = game_folder;
  bool on_disk = true;  // false once a component is missing: nothing below it can exist
  std::size_t pos = 0;
  while (pos <= backslash_path.size()) {
    std::size_t end = backslash_path.find_first_of("\\/", pos);
    if (end == std::string_view::npos) end = backslash_path.size();
    const std::string_view component = backslash_path.substr(pos, end - pos);
    pos = end + 1;
    if (component.empty()) continue;

    const fs::path asked = result / PathFromText(component);
    if (on_disk && listings != nullptr && component != "." && component != "..") {
      // A folder's listing also tells whether the exact spelling is there.
      if (const std::vector<std::string>* names = listings->Names(result)) {
        const std::string* found = Pick(*names, component);
        on_disk = found != nullptr;
        result = on_disk ? result / PathFromText(*found) : asked;
        continue;
      }
    }
    if (on_disk) {
      std::error_code ec;
      // Where the file system ignores case, finding "data" for "Data" says nothing of how it is
      // spelled on disk: only the folder's listing does.
      if (!kFileNamesIgnoreCase && fs::exists(fs::symlink_status(asked, ec))) {
        result = asked;
        continue;
      }
      const std::vector<std::string> names = FolderEntryNames(result);
      if (const std::string* folded = Pick(names, component)) {
        result /= PathFromText(*folded);
        continue;
      }
      on_disk = false;
    }
    result = asked;
  }
  return result;
}

}  // namespace tarvex
