// SPDX-License-Identifier: GPL-3.0-or-later
// Item picture files: the picture file names of every build for any group and picture number,
// and a picture file taken as a small-picture slot (palette, count, the picture shown).
#include <string>

#include "core/exe/build_table.h"
#include "core/gamedata/item_pictures.h"
#include "fuzz_support.h"

namespace tarvex::fuzz {

namespace {
constexpr const char* kName = "item_pictures";

bool EndsWith(const std::string& s, std::string_view end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}
}  // namespace

void FuzzItemPictures(ByteSpan data) {
  InputReader in(data);
  const GameBuild& build = BuildTable[in.U8() % kBuildCount];
  const int group = static_cast<std::int32_t>(in.U32());
  const int picture = static_cast<std::int32_t>(in.U32());
  const std::string odd_name = in.Text(64);
  const ByteSpan file = in.Rest();

  for (const std::string_view name : {std::string_view(build.name), std::string_view(odd_name)}) {
    const std::string big = BigPictureFileName(name, group, picture);
    TARVEX_FUZZ_CHECK(kName, EndsWith(big, ".sti") && big.size() < 64);
    const std::string small = SmallPictureFileName(name, group);
    TARVEX_FUZZ_CHECK(kName, small.empty() == (group < 0 || group > 3));
  }

  SmallPictureSlot slot;
  slot.file.assign(file.begin(), file.end());
  slot.loaded = true;
  slot.palette = MakeDisplayPalette(slot.file);
  slot.count = SubImageCount(slot.file).value_or(0);
  if (picture >= 0 && picture < slot.count &&
      QuickToDecode(slot.file, static_cast<std::uint16_t>(picture), static_cast<std::uint16_t>(slot.count))) {
    const auto shown = DecodeSubImage(slot.file, static_cast<std::uint16_t>(picture), slot.count,
                                      slot.palette);
    if (shown.ok()) {
      TARVEX_FUZZ_CHECK(kName, shown->bitmap_file.size() >= kBitmapHeadersSize);
    }
  }
  // A big picture shows its first sub-image.
  if (slot.count > 0 && QuickToDecode(slot.file, 0, static_cast<std::uint16_t>(slot.count))) {
    DecodeSubImage(slot.file, 0, slot.count, slot.palette);
  }
}

}  // namespace tarvex::fuzz

TARVEX_FUZZ_ENTRY(tarvex::fuzz::FuzzItemPictures)
