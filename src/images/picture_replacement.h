// SPDX-License-Identifier: GPL-3.0-or-later
// Replacing an item's picture from pixels: the colours reduced to the game's palette form,
// the picture encoded as the game's files hold it, and the new file made a pending picture of
// the open game (pending_pictures.h), which a save writes as a loose file.
#pragma once

#include <string>

#include "core/base/status.h"
#include "core/game/document.h"
#include "core/game/pending_pictures.h"
#include "core/gamedata/indexed_picture.h"

namespace tarvex {

// Much larger than any of the game's own pictures: refused.
inline constexpr int kMaxReplacedSide = 256;

struct PictureReplacement {
  std::string game_path;  // the file's game path, the key of PendingPictures
  fs::path file;          // where a save writes it
  Bytes bytes;            // the whole new file
  int colours = 0;        // palette entries the picture uses, entry 0 not counted
};

// The new file for the big picture of (group, picture): a one-sub-image file of the picture's
// own palette (255 colours at most, entry 0 transparent). Its header, beyond the fields the
// picture sets, is the shown big picture's, else the group's small-picture file's. Fails with
// kInvalidArgument for a picture without pixels or over kMaxReplacedSide a side.
Result<PictureReplacement> ReplacedBigPicture(const GameDocument& doc, int group, int picture,
                                              const RgbaPicture& pixels);
// The new file for the small picture: the group's file as shown with sub-image `picture`
// replaced by the pixels mapped onto that file's palette; every other sub-image keeps its
// bytes. Fails as above, and naming the file when the group has no small-picture file or
// `picture` is no sub-image of it.
Result<PictureReplacement> ReplacedSmallPicture(const GameDocument& doc, int group, int picture,
                                                const RgbaPicture& pixels);
Result<PictureReplacement> ReplacedPicture(const GameDocument& doc, PictureKind kind, int group,
                                           int picture, const RgbaPicture& pixels);

// Makes the replacement pending: shown at once, written by the next save.
void PutPending(GameDocument& doc, const PictureReplacement& replacement);

}  // namespace tarvex
