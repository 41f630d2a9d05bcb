#include "support/synthetic_sti.h"

#include <algorithm>

namespace tarvex {

using namespace synthetic;

namespace {
constexpr int kMaxRun = 0x7F;
}  // namespace

Bytes CompressStiRows(const IndexImage& image) {
  Bytes out;
  for (int y = 0; y < image.height; ++y) {
    int x = 0;
    while (x < image.width) {
      const bool transparent = image.At(x, y) == 0;
      int run = 1;
      while (x + run < image.width && run < kMaxRun && (image.At(x + run, y) == 0) == transparent) ++run;
      if (transparent) {
        out.push_back(static_cast<std::uint8_t>(0x80 + run));
      } else {
        out.push_back(static_cast<std::uint8_t>(run));
        for (int i = 0; i < run; ++i) out.push_back(image.At(x + i, y));
      }
      x += run;
    }
    out.push_back(0x00);
  }
  return out;
}

Bytes AssembleStiFile(const StiPalette& palette, const std::vector<StiSubImageData>& sub_images) {
  const std::size_t data_area = kStiSubImageTable + kStiSubImageRecordSize * sub_images.size();
  std::size_t data_size = 0;
  for (const auto& sub : sub_images) data_size += sub.compressed.size();

  Bytes out(data_area + data_size, 0);
  EncodeU16(out.data() + kStiCountOffset, static_cast<std::uint16_t>(sub_images.size()));
  std::copy(palette.begin(), palette.end(), out.begin() + kStiPaletteOffset);
  std::size_t at = 0;
  for (std::size_t k = 0; k < sub_images.size(); ++k) {
    const auto& sub = sub_images[k];
    std::uint8_t* record = out.data() + kStiSubImageTable + kStiSubImageRecordSize * k;
    EncodeU32(record + kStiRecordDataOffset, static_cast<std::uint32_t>(at));
    EncodeU32(record + kStiRecordDataLength, static_cast<std::uint32_t>(sub.compressed.size()));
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
    subs.push_back({static_cast<std::uint16_t>(image.width), static_cast<std::uint16_t>(image.height),
                    CompressStiRows(image)});
  }
  return AssembleStiFile(palette, subs);
}

}  // namespace tarvex
