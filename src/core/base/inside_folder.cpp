// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/base/inside_folder.h"

#include <system_error>

#include "core/base/system_path.h"

namespace tarvex {

// Resolves paths through their links and compares the results name by name; a path that cannot be
// resolved counts as outside.
fs::path RealPath(const fs::path& path) {
  std::error_code ec;
  const fs::path absolute = fs::absolute(path, ec);
  if (ec) return {};
  fs::path real = fs::weakly_canonical(SystemPath(absolute), ec);
  return ec ? fs::path() : real;
}

bool ResolvesInside(const fs::path& path, const fs::path& folder) {
  const fs::path real = RealPath(path);
  const fs::path real_folder = RealPath(folder);
  if (real.empty() || real_folder.empty()) return false;
  // For folder /game, /game/data gives "data" and /game gives ".", while /other gives "../other"
  // and is refused.
  const fs::path rel = real.lexically_relative(real_folder);
  return !rel.empty() && *rel.begin() != "..";
}

}  // namespace tarvex
