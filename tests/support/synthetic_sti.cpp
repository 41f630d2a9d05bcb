// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/synthetic_sti.h"

#include <algorithm>

#include "core/gamedata/sti_encoder.h"
#include "core/gamedata/sti_image.h"

namespace tarvex {

// Adds up the sizes first so that the buffer is allocated once, then fills in the records and the
// pixel data together. The width and height are stored as given and are not checked against the
// compressed bytes.
Bytes AssembleStiFile(const StiPalette& palette, const std::vector<StiSubImageData>& sub_images) {
  const std::size_t data_area = kStiTableOffset + kStiRecordSize * sub_images.size();
  std::size_t data_size = 0;
  for (const auto& sub : sub_images) data_size += sub.compressed.size();

  Bytes out(data_area + data_size, 0);
  // The count field has 16 bits, so a file can describe at most 65535 sub-images.
  EncodeU16(out.data() + kStiCountOffset, static_cast<std::uint16_t>(sub_images.size()));
  std::copy(palette.begin(), palette.end(), out.begin() + kStiPaletteOffset);
  std::size_t at = 0;
  for (std::size_t k = 0; k < sub_images.size(); ++k) {
    const auto& sub = sub_images[k];
    std::uint8_t* record = out.data() + kStiTableOffset + kStiRecordSize * k;
    // Offsets are relative to the pixel data area, not to the file: pieces of 10 and 7 bytes get
    // offsets 0 and 10. The copy below therefore adds data_area.
    EncodeU32(record, static_cast<std::uint32_t>(at));
    EncodeU32(record + 4, static_cast<std::uint32_t>(sub.compressed.size()));
    EncodeU16(record + kStiRecordHeight, sub.height);
    EncodeU16(record + kStiRecordWidth, sub.width);
    std::copy(sub.compressed.begin(), sub.compressed.end(),
              out.begin() + static_cast<std::ptrdiff_t>(data_area + at));
    at += sub.compressed.size();
  }
  return out;
}

Bytes EncodeStiFile(const StiPalette& palette, const std::vector<IndexImage>& images) {
  std::vector<StiSubImageData> subs;
  subs.reserve(images.size());
  for (const auto& image : images) {
    // Sizes are narrowed to the 16 bits of the record, so neither side may exceed 65535.
    subs.push_back({static_cast<std::uint16_t>(image.width), static_cast<std::uint16_t>(image.height),
                    CompressRows(image)});
  }
  return AssembleStiFile(palette, subs);
}

}  // namespace tarvex
