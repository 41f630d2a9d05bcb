// SPDX-License-Identifier: GPL-3.0-or-later
// The names in a folder, read through the system's own calls (the standard library's folder
// iterator on Windows is held to the classic 260-character path limit).
#pragma once

#include <filesystem>
#include <map>
#include <optional>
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
// ".." left out. False (and `names` empty) when the folder cannot be read.
bool ListFolder(const fs::path& folder, std::vector<std::string>& names);
// The same, empty when the folder cannot be read.
std::vector<std::string> FolderEntryNames(const fs::path& folder);

// Listings kept for work that looks into the same few folders many times within a moment (one
// open of a game looks up a dozen paths below three folders): each folder is listed at the
// first ask. Whoever changes a folder's entries meanwhile calls Forget.
class FolderListings {
 public:
  // The names in `folder`; null when it cannot be read.
  const std::vector<std::string>* Names(const fs::path& folder);
  void Forget() { listed_.clear(); }

 private:
  std::map<fs::path, std::optional<std::vector<std::string>>> listed_;
};

// Forgets what `listings` (which may be null) holds: for those that change folders.
inline void ForgetListings(FolderListings* listings) {
  if (listings != nullptr) listings->Forget();
}

}  // namespace tarvex
