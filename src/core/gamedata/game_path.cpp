#include "core/gamedata/game_path.h"

#include <optional>
#include <string>
#include <system_error>

#include "core/base/system_path.h"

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

std::string NameText(const fs::path& p) {
  const auto u8 = p.filename().u8string();
  return std::string(u8.begin(), u8.end());
}

fs::path PathFromText(std::string_view text) {
  return fs::path(std::u8string(text.begin(), text.end()));
}

// Whether a look-up by name tells that the exact spelling is on disk. Not on Windows: its file
// system finds "data" for "Data", so there only the folder's listing shows the spelling.
#ifdef _WIN32
constexpr bool kLookupIsExact = false;
#else
constexpr bool kLookupIsExact = true;
#endif

// The entry of `folder` named exactly `wanted`, else the one whose name equals it ignoring
// ASCII case (the first in byte order), or none.
std::optional<fs::path> FindFolding(const fs::path& folder, std::string_view wanted) {
  std::error_code ec;
  fs::directory_iterator it(SystemPath(folder), ec);
  if (ec) return std::nullopt;
  std::optional<std::string> best;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    std::string name = NameText(it->path());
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
      if (kLookupIsExact && fs::exists(fs::symlink_status(asked, ec))) {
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
