// SPDX-License-Identifier: GPL-3.0-or-later
// The names in a folder, read through the system's own calls (the standard library's folder
// iterator on Windows is held to the classic 260-character path limit).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tarvex {

namespace fs = std::filesystem;

// Whether the system's file names ignore letter case ("data" opens "Data").
#ifdef _WIN32
inline constexpr bool kFileNamesIgnoreCase = true;
#else
inline constexpr bool kFileNamesIgnoreCase = false;
#endif

// Names of the entries of `folder` as UTF-8 on Windows, as the bytes on disk elsewhere; "." and
// ".." left out. Empty when the folder cannot be read.
std::vector<std::string> FolderEntryNames(const fs::path& folder);

}  // namespace tarvex
