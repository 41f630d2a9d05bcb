// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/game/pending_pictures.h"

#include <system_error>

#include "core/base/file_io.h"
#include "core/base/system_path.h"
#include "core/exe/records.h"
#include "core/gamedata/game_path.h"
#include "core/gamedata/picture_pixels.h"
#include "core/gamedata/sti_image.h"

namespace tarvex {

namespace {

// Byte offsets inside an item's record. Both fields are read as one unsigned byte, so
// ItemPictureOf yields 0 to 255.
constexpr int kGroupOffset = 7;    // ItemRecord, u8 (Graphic1)
constexpr int kPictureOffset = 8;  // ItemRecord, u8 (Picture)

// Looks up the replaced file by the game path that PictureGamePath builds. The pointer leads into
// the document's map and is good only until that entry goes. An empty path, from a group without a
// small-picture file, has nothing pending.
const Bytes* Pending(const GameDocument& doc, const std::string& game_path) {
  if (game_path.empty()) return nullptr;
  const auto it = doc.PendingPictures.find(game_path);
  return it == doc.PendingPictures.end() ? nullptr : &it->second;
}

std::string Which(PictureKind kind, int group, int picture) {
  return std::string(kind == PictureKind::kBig ? "big" : "small") + " picture of group " +
         std::to_string(group) + ", number " + std::to_string(picture);
}

}  // namespace

ItemPicture ItemPictureOf(const GameDocument& doc, int item) {
  ItemPicture p;
  // A field that cannot be read comes out as 0, which callers cannot tell from a stored 0.
  p.group = static_cast<int>(doc.ReadField(kAllItemsTable, item, kGroupOffset, FieldType::kU8).value_or(0));
  p.picture = static_cast<int>(doc.ReadField(kAllItemsTable, item, kPictureOffset, FieldType::kU8).value_or(0));
  return p;
}

std::string PictureGamePath(const GameDocument& doc, PictureKind kind, int group, int picture) {
  const std::string_view build = doc.Build().name;
  if (kind == PictureKind::kBig) return std::string(kBigItemsFolder) + BigPictureFileName(build, group, picture);
  const std::string name = SmallPictureFileName(build, group);
  // The empty name is passed on as it is: with the folder in front it would look like a real path
  // to Pending.
  return name.empty() ? name : std::string(kInterfaceFolder) + "\\" + name;
}

Result<BigPicture> ShownBigPicture(const GameDocument& doc, int group, int picture, FolderListings* listings) {
  const std::string game_path = PictureGamePath(doc, PictureKind::kBig, group, picture);
  if (const Bytes* pending = Pending(doc, game_path)) {
    return BigPicture{*pending,
                      PictureFileLabel(ResolveGamePath(doc.GameFolder, kBigItemsFolder, listings),
                                       BigPictureFileName(doc.Build().name, group, picture))};
  }
  return LoadBigPicture(doc.GameFolder, doc.Build().name, group, picture, listings);
}

// The result's `file` is a span over bytes the document holds, so it must not be kept across a
// change to the pending pictures or the slot, such as PendingPicturesSaved makes.
std::optional<SmallPictureFile> ShownSmallPictureFile(const GameDocument& doc, int group) {
  if (group < 0 || group >= static_cast<int>(doc.SmallPictures.size())) return std::nullopt;
  // One file serves the whole group, and the small path ignores the picture number, so 0 stands
  // for any of them. Palette and count are worked out from the pending bytes, because the slot
  // still describes the old file.
  if (const Bytes* pending = Pending(doc, PictureGamePath(doc, PictureKind::kSmall, group, 0))) {
    return SmallPictureFile{*pending, MakeDisplayPalette(*pending), SubImageCount(*pending).value_or(0)};
  }
  const SmallPictureSlot& slot = doc.SmallPictures[static_cast<std::size_t>(group)];
  if (!slot.loaded) return std::nullopt;
  return SmallPictureFile{slot.file, slot.palette, slot.count};
}

Result<RgbaPicture> ShownPicturePixels(const GameDocument& doc, PictureKind kind, int group,
                                       int picture) {
  // Keeps the status code and puts the picture in front of the detail, as in "big picture of group
  // 1, number 5: ...".
  auto failed = [&](const std::string& file, const Status& why) {
    return Status(why.code(), file, Which(kind, group, picture) + ": " + why.detail());
  };
  // The number is narrowed to 16 bits further down; without this check 65536 would become 0 and
  // show another picture.
  if (picture < 0 || picture > 0xFFFF) {
    return Status::InvalidArgument(Which(kind, group, picture) + ": no such picture number");
  }
  if (kind == PictureKind::kBig) {
    auto big = ShownBigPicture(doc, group, picture);
    if (!big.ok()) return failed(big.status().path(), big.status());
    // A big picture has a file of its own and is taken from the first sub-image, whereas a small
    // one is picked by its number within the group's file.
    auto pixels = DecodeSubImageRgba(big->file, 0, 1);
    if (!pixels.ok()) return failed(big->label, pixels.status());
    return pixels;
  }
  const std::string label = SmallPictureLabel(doc.GameFolder, doc.Build().name, group);
  const auto small = ShownSmallPictureFile(doc, group);
  if (!small) {
    // An empty label tells a group that has no file at all from one whose file was not loaded at
    // opening.
    return Status::NotFound(label, Which(kind, group, picture) + ": " +
                                       (label.empty() ? "the group has no small-picture file" : "not loaded"));
  }
  auto pixels = DecodeSubImageRgba(small->file, static_cast<std::uint16_t>(picture), small->count);
  if (!pixels.ok()) return failed(label, pixels.status());
  return pixels;
}

Status StagePendingPictures(const GameDocument& doc, FileSetWriter& writer,
                            std::vector<fs::path>& staged) {
  for (const auto& [game_path, bytes] : doc.PendingPictures) {
    const fs::path target = ResolveGamePath(doc.GameFolder, game_path);
    // The big pictures may all lie in the archive, with no folder for loose ones yet.
    std::error_code ec;
    // The error code is not looked at here: a folder that could not be made shows up when the file
    // is staged into it, and that status is the one returned.
    if (!DirectoryExists(target.parent_path())) fs::create_directories(SystemPath(target.parent_path()), ec);
    if (Status st = writer.Stage(target, bytes); !st.ok()) return st;
    // Added only after staging succeeded. SaveGameFiles counts these paths to match the writer's
    // file index to the pictures step, so there must be one for each staged file, in the same
    // order.
    staged.push_back(target);
  }
  return Status::Ok();
}

// To be called only after a commit that replaced every file, as SaveGameFiles does; earlier, the
// slots would show pictures that are not on disk.
void PendingPicturesSaved(GameDocument& doc) {
  for (int group = 0; group < static_cast<int>(doc.SmallPictures.size()); ++group) {
    const std::string game_path = PictureGamePath(doc, PictureKind::kSmall, group, 0);
    const Bytes* pending = Pending(doc, game_path);
    if (pending == nullptr) continue;
    SmallPictureSlot& slot = doc.SmallPictures[static_cast<std::size_t>(group)];
    slot.file = *pending;
    slot.loaded = true;
    slot.palette = MakeDisplayPalette(slot.file);
    slot.count = SubImageCount(slot.file).value_or(0);
  }
  // Cleared last, because `pending` points into this map while the slots are filled. Big pictures
  // have no slot: from here on ShownBigPicture gets them through LoadBigPicture.
  doc.PendingPictures.clear();
}

}  // namespace tarvex
