// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/gamedata/item_pictures.h"

#include <cstdio>
#include <system_error>

#include "core/base/file_io.h"
#include "core/base/file_set_writer.h"
#include "core/base/writer_lock.h"
#include "core/gamedata/game_path.h"
#include "core/gamedata/slf_archive.h"

namespace tarvex {

namespace {

constexpr int kSmallGroups = 4;

struct SmallFiles {
  const char* standard;
  const char* di5;
};
constexpr std::array<SmallFiles, kSmallGroups> kSmallFiles = {{
    {"mdguns.sti", "DI5gns.sti"},
    {"mdp1items.sti", "DI5itm1.sti"},
    {"mdp2items.sti", "DI5itm2.sti"},
    {"mdp3items.sti", "mdp3items.sti"},
}};

// The one build whose pictures are named and stored by a scheme of its own; the callers pass
// the build's name, so this folder needs nothing of the build table.
bool IsDi5(std::string_view build_name) { return build_name == "DI5 Rus"; }

std::string Concat(std::string_view a, std::string_view b) {
  std::string s(a);
  s += b;
  return s;
}


// Reads the loose file whole into the slot; a file that cannot be read leaves it empty. False
// when there is no regular file at `path`.
bool LoadLoose(const fs::path& path, SmallPictureSlot& slot) {
  auto bytes = ReadWholeFile(path, kMaxPictureFileBytes);
  if (!bytes.ok()) return FileExists(path);
  slot.file = std::move(*bytes);
  slot.loaded = true;
  return true;
}

// The loose copies of the pictures taken out of the archive, written all or none when the
// loading ends; a copy that cannot be written is not needed now, so none is (nor any when
// the caller wants none). They are written holding the game folder's writer lock, as every
// writer of the game's files does.
class LooseCopies {
 public:
  LooseCopies(bool wanted, const fs::path& game_folder) : game_folder_(game_folder), failed_(!wanted) {}
  void Stage(const fs::path& path, ByteSpan bytes) {
    if (failed_) return;
    if (!locked_) {
      Result<WriterLock> lock = WriterLock::Take(game_folder_);
      locked_ = lock.ok();
      if (locked_) lock_ = std::move(*lock);
    }
    if (!locked_ || !writer_.Stage(path, bytes).ok()) {
      writer_.Abandon();
      failed_ = true;
    }
  }
  // False when nothing was written.
  bool Commit() {
    if (failed_ || !locked_) return false;
    writer_.Commit();
    return true;
  }

 private:
  fs::path game_folder_;
  bool locked_ = false;
  WriterLock lock_;  // declared before the writer: released after it has given its files up
  FileSetWriter writer_;
  bool failed_ = false;
};

// Takes `name` out of the interface archive into the slot and stages a loose copy at `loose`.
// Fails only when the archive cannot be opened.
Status LoadFromArchive(const fs::path& game_folder, const std::string& name, const fs::path& loose,
                       SmallPictureSlot& slot, LooseCopies& copies, FolderListings* listings) {
  auto archive = SlfArchive::Open(ResolveGamePath(game_folder, kInterfaceArchive, listings));
  if (!archive.ok()) return archive.status();
  const auto entry = archive->FindEntry(name);
  if (!entry) return Status::Ok();
  auto bytes = archive->ReadEntry(*entry, kMaxPictureFileBytes);
  archive->Close();
  if (!bytes.ok()) return Status::Ok();
  slot.file = std::move(*bytes);
  slot.loaded = true;
  copies.Stage(loose, slot.file);
  return Status::Ok();
}

}  // namespace

std::string BigPictureFileName(std::string_view build_name, int group, int picture) {
  char prefix[32];
  if (group == 0) {
    std::snprintf(prefix, sizeof prefix, "%s", IsDi5(build_name) ? "gwf" : "GUN");
  } else if (IsDi5(build_name) && group < 3) {
    std::snprintf(prefix, sizeof prefix, "DI5i%it", group);
  } else {
    std::snprintf(prefix, sizeof prefix, "P%iITEM", group);
  }
  char name[64];
  std::snprintf(name, sizeof name, "%s%s%i.sti", prefix, picture < 10 ? "0" : "", picture);
  return name;
}

std::string SmallPictureFileName(std::string_view build_name, int group) {
  if (group < 0 || group >= kSmallGroups) return std::string();
  const SmallFiles& files = kSmallFiles[static_cast<std::size_t>(group)];
  return IsDi5(build_name) ? files.di5 : files.standard;
}

std::string PictureFileLabel(const fs::path& folder, std::string_view name) {
  std::string label = PathText(folder);
  label += static_cast<char>(fs::path::preferred_separator);
  label += name;
  return label;
}

std::string SmallPictureLabel(const fs::path& game_folder, std::string_view build_name, int group) {
  const std::string name = SmallPictureFileName(build_name, group);
  if (name.empty()) return name;
  return PictureFileLabel(ResolveGamePath(game_folder, kInterfaceFolder), name);
}

Status LoadSmallPictures(const fs::path& game_folder, std::string_view build_name,
                         SmallPictureSet& set, bool write_copies, FolderListings* listings) {
  set = SmallPictureSet{};
  const fs::path interface_folder = ResolveGamePath(game_folder, kInterfaceFolder, listings);
  if (write_copies && !DirectoryExists(interface_folder)) {
    std::error_code ec;
    fs::create_directories(interface_folder, ec);  // without it only the loose copies are lost
    ForgetListings(listings);
  }

  Status outcome;
  LooseCopies copies(write_copies, game_folder);
  for (int group = 0; group < kSmallGroups; ++group) {
    SmallPictureSlot& slot = set[static_cast<std::size_t>(group)];
    const std::string standard = kSmallFiles[static_cast<std::size_t>(group)].standard;
    const std::string own = SmallPictureFileName(build_name, group);
    const fs::path loose = ResolveGamePath(game_folder, Concat(kInterfaceFolder, "\\" + standard), listings);
    // "DI5 Rus" keeps its own files for groups 0..2 and never takes them out of the archive.
    if (own != standard) {
      LoadLoose(ResolveGamePath(game_folder, Concat(kInterfaceFolder, "\\" + own), listings), slot);
    } else if (!LoadLoose(loose, slot)) {
      outcome = LoadFromArchive(game_folder, standard, loose, slot, copies, listings);
      if (!outcome.ok()) break;
    }
  }
  if (copies.Commit()) ForgetListings(listings);

  for (SmallPictureSlot& slot : set) {
    if (!slot.loaded) continue;
    slot.palette = MakeDisplayPalette(slot.file);
    slot.count = SubImageCount(slot.file).value_or(0);
  }
  return outcome;
}

Result<BigPicture> LoadBigPicture(const fs::path& game_folder, std::string_view build_name, int group,
                                  int picture) {
  const std::string name = BigPictureFileName(build_name, group, picture);
  const fs::path loose = ResolveGamePath(game_folder, Concat(kBigItemsFolder, name));
  if (FileExists(loose)) {
    auto bytes = ReadWholeFile(loose, kMaxPictureFileBytes);
    if (!bytes.ok()) return bytes.status();
    const auto on_disk = loose.filename().u8string();
    return BigPicture{std::move(*bytes), PictureFileLabel(loose.parent_path(),
                                                     std::string(on_disk.begin(), on_disk.end()))};
  }

  const fs::path archive_path = ResolveGamePath(game_folder, kBigItemsArchive);
  auto archive = SlfArchive::Open(archive_path);
  if (!archive.ok()) return archive.status();
  std::string label = PathText(archive_path) + " " + name;
  const auto entry = archive->FindEntry(name);
  if (!entry) return Status::NotFound(std::move(label), std::string(kNoBigPictureEntry));
  auto bytes = archive->ReadEntry(*entry, kMaxPictureFileBytes);
  if (!bytes.ok()) return bytes.status();
  return BigPicture{std::move(*bytes), std::move(label)};
}

}  // namespace tarvex
