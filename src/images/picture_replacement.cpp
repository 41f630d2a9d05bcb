// SPDX-License-Identifier: GPL-3.0-or-later
#include "images/picture_replacement.h"

#include <array>

#include "core/base/file_io.h"
#include "core/gamedata/game_path.h"
#include "core/gamedata/sti_encoder.h"
#include "images/palette_quantizer.h"

namespace tarvex {

namespace {

// Refuses a zero or negative side and one above kMaxReplacedSide: 256 passes, 257 does not. It
// looks only at the stated width and height; whether the pixel data matches them is left to the
// quantizer.
Status CheckSize(const RgbaPicture& pixels) {
  if (pixels.width <= 0 || pixels.height <= 0) return Status::InvalidArgument("the picture has no pixels");
  if (pixels.width > kMaxReplacedSide || pixels.height > kMaxReplacedSide) {
    return Status::InvalidArgument("a picture of " + std::to_string(pixels.width) + " x " +
                                   std::to_string(pixels.height) + " pixels is much larger than the game's own (at most " +
                                   std::to_string(kMaxReplacedSide) + " x " + std::to_string(kMaxReplacedSide) + ")");
  }
  return Status::Ok();
}

// Marks each palette index that occurs, then counts the marks, so repeated pixels count once:
// indices 0, 5, 5, 9 give 2. The count starts at 1 because entry 0 is the transparent one.
int ColoursUsed(const IndexedPicture& picture) {
  std::array<bool, 256> used{};
  for (std::uint8_t i : picture.pixels) used[i] = true;
  int n = 0;
  for (int i = 1; i < 256; ++i) n += used[static_cast<std::size_t>(i)] ? 1 : 0;
  return n;
}

// Adds the target file to an error that names none; a path already in the status is kept, as are
// its code and detail.
Status WithPath(const Status& st, const std::string& path) {
  return Status(st.code(), st.path().empty() ? path : st.path(), st.detail());
}

}  // namespace

Result<PictureReplacement> ReplacedBigPicture(const GameDocument& doc, int group, int picture,
                                              const RgbaPicture& pixels) {
  if (Status st = CheckSize(pixels); !st.ok()) return st;
  PictureReplacement out;
  out.game_path = PictureGamePath(doc, PictureKind::kBig, group, picture);
  out.file = ResolveGamePath(doc.GameFolder, out.game_path);
  // The header comes from one of the game's own files: the picture replaced, else the group's
  // small pictures; entry 0 keeps the colour those files give it.
  Bytes model;
  if (auto shown = ShownBigPicture(doc, group, picture); shown.ok()) {
    model = std::move(shown->file);
  } else if (auto small = ShownSmallPictureFile(doc, group)) {
    model.assign(small->file.begin(), small->file.end());
  }
  // `model` is still empty here when the group has neither a big picture nor a small-picture file
  // to show.
  const FilePalette model_palette = FilePaletteOf(model);
  // The palette is flat, three bytes to an entry, so bytes 0 to 2 are entry 0.
  auto quantized = QuantizePicture(pixels, {model_palette[0], model_palette[1], model_palette[2]});
  if (!quantized.ok()) return WithPath(quantized.status(), PathText(out.file));
  auto file = EncodeSingleImageFile(model, quantized->palette, quantized->picture);
  if (!file.ok()) return WithPath(file.status(), PathText(out.file));
  out.bytes = std::move(*file);
  out.colours = ColoursUsed(quantized->picture);
  return out;
}

Result<PictureReplacement> ReplacedSmallPicture(const GameDocument& doc, int group, int picture,
                                                const RgbaPicture& pixels) {
  if (Status st = CheckSize(pixels); !st.ok()) return st;
  PictureReplacement out;
  out.game_path = PictureGamePath(doc, PictureKind::kSmall, group, picture);
  // Tested before the path is resolved, so that the error can name the interface folder instead of
  // a file.
  if (out.game_path.empty()) {
    return Status::NotFound(PathText(ResolveGamePath(doc.GameFolder, kInterfaceFolder)),
                            "graphic group " + std::to_string(group) + " has no small-picture file");
  }
  out.file = ResolveGamePath(doc.GameFolder, out.game_path);
  const auto shown = ShownSmallPictureFile(doc, group);
  if (!shown) return Status::NotFound(PathText(out.file), "the small-picture file was not loaded");
  // Must come before the cast to 16 bits below, which would turn -1 into 65535. With a count of
  // 10, pictures 0 to 9 pass.
  if (picture < 0 || picture >= shown->count) {
    return Status::InvalidArgument("the file has no picture number " + std::to_string(picture) + " (it holds " +
                                   std::to_string(shown->count) + ")");
  }
  // The sub-images share this palette, so the new pixels are fitted to it; a palette made for them
  // would recolour the others.
  auto mapped = MapOntoPalette(pixels, FilePaletteOf(shown->file));
  if (!mapped.ok()) return WithPath(mapped.status(), PathText(out.file));
  auto file = ReplaceSubImage(shown->file, static_cast<std::uint16_t>(picture), *mapped);
  if (!file.ok()) return WithPath(file.status(), PathText(out.file));
  out.bytes = std::move(*file);
  out.colours = ColoursUsed(*mapped);
  return out;
}

Result<PictureReplacement> ReplacedPicture(const GameDocument& doc, PictureKind kind, int group,
                                           int picture, const RgbaPicture& pixels) {
  // Any kind other than kBig is handled as a small picture.
  return kind == PictureKind::kBig ? ReplacedBigPicture(doc, group, picture, pixels)
                                   : ReplacedSmallPicture(doc, group, picture, pixels);
}

void PutPending(GameDocument& doc, const PictureReplacement& replacement) {
  // Keyed by game path: a later replacement of the same file overwrites the earlier bytes. The
  // bytes are copied, so `replacement` stays usable.
  doc.PendingPictures[replacement.game_path] = replacement.bytes;
}

}  // namespace tarvex
