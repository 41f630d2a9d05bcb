// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/game/original_backup.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <system_error>

#include "core/base/file_io.h"

namespace tarvex {

namespace {

// FNV-1a over the path's text: stable across runs and systems, enough to tell folders apart.
std::uint32_t PathHash(const std::string& text) {
  std::uint32_t h = 2166136261u;
  // Each byte is read unsigned. Where char is signed, a byte above 127 would widen to a negative
  // value and flip the upper bits, giving the same folder another hash.
  for (unsigned char c : text) {
    h ^= c;
    h *= 16777619u;
  }
  return h;
}

// Local time with the largest unit first, such as 2024-03-09_17-05-42, so that folder names sort
// by time. It has no colon, which Windows forbids in file names.
std::string TimeText(std::time_t now) {
  std::tm parts{};
#ifdef _WIN32
  localtime_s(&parts, &now);
#else
  localtime_r(&now, &parts);
#endif
  char text[32];
  // A return of 0 means the text did not fit and the buffer's content is unspecified, so a fixed
  // word takes its place.
  if (std::strftime(text, sizeof text, "%Y-%m-%d_%H-%M-%S", &parts) == 0) return "time";
  return text;
}

// The file's place below the game folder; a file outside it keeps its name only.
fs::path PlaceInBackup(const fs::path& file, const fs::path& game_folder) {
  // Works on the path text alone, without the disk. Below /g, /g/Data/a.edt gives Data/a.edt,
  // while /x/a.edt gives ../x/a.edt, whose leading ".." would lead out of the backup folder, so
  // a.edt is used. The result is empty when the roots differ, as with two drives.
  const fs::path rel = file.lexically_normal().lexically_relative(game_folder.lexically_normal());
  if (rel.empty() || rel.is_absolute() || *rel.begin() == "..") return file.filename();
  return rel;
}

// A new folder named after the save time; a second save within the same second (another
// window on the same game) gets a numbered one beside it.
Status MakeSessionFolder(const fs::path& game_backups, std::time_t now, fs::path& out) {
  std::error_code ec;
  fs::create_directories(game_backups, ec);
  if (ec || !DirectoryExists(game_backups)) {
    return Status::IoError(PathText(game_backups), "cannot create the folder: " + ec.message());
  }
  const std::string base = TimeText(now);
  // Tries base, then base-2 up to base-99. create_directory returns true only for the caller that
  // made the folder, so two windows cannot both take one name; an existing folder gives false
  // without an error and the loop moves on.
  for (int n = 1; n < 100; ++n) {
    const fs::path candidate = game_backups / (n == 1 ? base : base + "-" + std::to_string(n));
    if (fs::create_directory(candidate, ec) && !ec) {
      out = candidate;
      return Status::Ok();
    }
    if (ec && ec != std::errc::file_exists) {
      return Status::IoError(PathText(candidate), "cannot create the folder: " + ec.message());
    }
  }
  return Status::IoError(PathText(game_backups / base), "cannot create the folder");
}

}  // namespace

fs::path BackupRoot(const char* xdg_data_home, const char* home) {
  fs::path data_home;
  // An empty value is not an absolute path either, so it falls through to `home` just as an unset
  // one does.
  if (xdg_data_home != nullptr && fs::path(xdg_data_home).is_absolute()) {
    data_home = xdg_data_home;
  } else if (home != nullptr && home[0] != '\0') {
    data_home = fs::path(home) / ".local" / "share";
  } else {
    return {};
  }
  return data_home / "tarvex" / "backups";
}

fs::path BackupRootFromEnvironment() {
#ifdef _WIN32
  // Wide: the folder holds the user's name, which the 8-bit code page may not spell.
  const wchar_t* local = _wgetenv(L"LOCALAPPDATA");
  if (local == nullptr || local[0] == L'\0') return {};
  return fs::path(local) / "tarvex" / "backups";
#else
  return BackupRoot(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
#endif
}

fs::path GameBackupFolder(const fs::path& root, const fs::path& game_folder) {
  const fs::path folder = game_folder.lexically_normal();
  // A path that ends in a separator has no filename, so the name comes from its parent: /games/X/
  // gives X. A bare root has neither and becomes "game".
  std::string name = PathText(folder.has_filename() ? folder.filename() : folder.parent_path().filename());
  if (name.empty()) name = "game";
  char hash[16];
  std::snprintf(hash, sizeof hash, "-%08x", PathHash(PathText(folder)));
  return root / (name + hash);
}

std::vector<fs::path> FilesSavingReplaces(const GameDocument& doc) {
  std::vector<fs::path> files;
  if (!doc.ItemDescPath.empty()) files.push_back(doc.ItemDescPath);
  // SaveGameFiles skips the shop texts under the same flag; the two conditions must change
  // together.
  if (!doc.NoShopTexts && !doc.ShopDescPath.empty()) files.push_back(doc.ShopDescPath);
  if (!doc.ExePath.empty()) files.push_back(doc.ExePath);
  return files;
}

Status BackUpOriginals(OriginalBackups& state, const fs::path& root, const fs::path& game_folder,
                       std::span<const fs::path> files, std::time_t now) {
  std::vector<fs::path> pending;
  for (const fs::path& f : files) {
    const bool done = std::find(state.done.begin(), state.done.end(), f) != state.done.end();
    if (!done && FileExists(f)) pending.push_back(f);  // a missing file has nothing to keep
  }
  // Returns before `root` is looked at, so an unknown data folder is an error only when there is
  // something to copy.
  if (pending.empty()) return Status::Ok();
  if (root.empty()) {
    return Status(StatusCode::kNotFound, std::string(), "no folder for the user's data is known");
  }
  // Later calls with the same state add to the first folder, and their `now` goes unused.
  if (state.folder.empty()) {
    if (Status st = MakeSessionFolder(GameBackupFolder(root, game_folder), now, state.folder);
        !st.ok()) {
      return st;
    }
  }
  for (const fs::path& f : pending) {
    auto bytes = ReadWholeFile(f);
    if (!bytes.ok()) return bytes.status();
    const fs::path copy = state.folder / PlaceInBackup(f, game_folder);
    std::error_code ec;
    fs::create_directories(copy.parent_path(), ec);
    if (ec) return Status::IoError(PathText(copy.parent_path()), "cannot create the folder: " + ec.message());
    if (Status st = WriteFileAtomically(copy, *bytes); !st.ok()) return st;
    // Recorded only once the copy is written, so a retry after a failure takes up the files still
    // left. Recorded files are skipped from then on, since by the next save the file on disk may
    // hold edited bytes.
    state.done.push_back(f);
  }
  return Status::Ok();
}

}  // namespace tarvex
