// SPDX-License-Identifier: GPL-3.0-or-later
// Whether a path stays inside a folder once every symbolic link on its way is followed: a
// link below the folder that leads elsewhere takes a path that reads as inside out of it.
#pragma once

#include <filesystem>

namespace tarvex {

namespace fs = std::filesystem;

// The path with every link followed, "." and ".." resolved; the part that does not exist yet
// is kept as written. Empty when the system cannot tell.
fs::path RealPath(const fs::path& path);

// Whether `path` resolves to `folder` itself or below it, both resolved by RealPath.
bool ResolvesInside(const fs::path& path, const fs::path& folder);

}  // namespace tarvex
