// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/gamedata/game_path.h"

#include <optional>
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

// The entry of `folder` named exactly `wanted`, else the one whose name equals it ignoring
// ASCII case (the first in byte order), or none.
std::optional<fs::path> FindFolding(const fs::path& folder, std::string_view wanted) {
  std::optional<std::string> best;
  for (std::string& name : FolderEntryNames(folder)) {
    if (name == wanted) return folder / PathFromText(name);
    if (EqualIgnoringAsciiCase(name, wanted) && (!best || name < *best)) best = std::move(name);
  }
  if (!best) return std::nullopt;
  return folder / PathFromText(*best);
}

}  // namespace

fs::path ResolveGamePath(const fs::path& game_folder, std::string_view backslash_path) {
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
    if (on_disk) {
      std::error_code ec;
      // Where the file system ignores case, finding "data" for "Data" says nothing of how it is
      // spelled on disk: only the folder's listing does.
      if (!kFileNamesIgnoreCase && fs::exists(fs::symlink_status(asked, ec))) {
        result = asked;
        continue;
      }
      if (auto folded = FindFolding(result, component)) {
        result = std::move(*folded);
        continue;
      }
      on_disk = false;
    }
    result = asked;
  }
  return result;
}

}  // namespace tarvex
