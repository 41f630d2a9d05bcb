// SPDX-License-Identifier: GPL-3.0-or-later
// The item pictures as the open game shows them: a picture file replaced and not yet saved
// (GameDocument::PendingPictures) stands in for the file on disk or in the archive, and a
// save writes it as a loose file beside the others, all or none; the archives never change.
#pragma once

#include <optional>
#include <string>

#include "core/base/file_set_writer.h"
#include "core/base/status.h"
#include "core/game/document.h"
#include "core/gamedata/indexed_picture.h"
#include "core/gamedata/item_pictures.h"

namespace tarvex {

enum class PictureKind { kBig, kSmall };

// The graphic group and picture number of an item's record (zeros for an item without one).
struct ItemPicture {
  int group = 0;
  int picture = 0;
};
ItemPicture ItemPictureOf(const GameDocument& doc, int item);

// The game path of the file that holds the picture: "\Data\Bigitems\<name>" for a big one,
// "\Data\Interface\<group's file>" for a small one (empty for a group without one).
std::string PictureGamePath(const GameDocument& doc, PictureKind kind, int group, int picture);

// The big picture of (group, picture) as shown: the pending file (labelled with the loose
// file it will be saved as) or LoadBigPicture's (`listings` as there).
Result<BigPicture> ShownBigPicture(const GameDocument& doc, int group, int picture,
                                   FolderListings* listings = nullptr);

// The small-picture file of a group as shown: the pending file, else the slot loaded at
// opening; none for a group outside 0..3 or a slot left empty.
struct SmallPictureFile {
  ByteSpan file;
  DisplayPalette palette{};
  std::uint16_t count = 0;
};
std::optional<SmallPictureFile> ShownSmallPictureFile(const GameDocument& doc, int group);

// The picture as shown, as pixels with alpha 0 where the game draws nothing. The status names
// the file (or the archive's entry) when it cannot be had or decoded.
Result<RgbaPicture> ShownPicturePixels(const GameDocument& doc, PictureKind kind, int group,
                                       int picture);

// Stages every pending picture file, at its loose path, into `writer`; the paths staged are
// added to `staged` in order. A failure names the file.
Status StagePendingPictures(const GameDocument& doc, FileSetWriter& writer,
                            std::vector<fs::path>& staged);
// After a save that wrote them: the small-picture slots hold the files written, nothing is
// pending.
void PendingPicturesSaved(GameDocument& doc);

}  // namespace tarvex
