// SPDX-License-Identifier: GPL-3.0-or-later
// Small writers of the game's archive and picture formats for the tests and benchmarks of the
// readers. They write the layout plainly so that a test can then damage single fields.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/base/bytes.h"
#include "core/gamedata/slf_archive.h"
#include "core/gamedata/sti_image.h"

namespace tarvex::testing {

// An archive holding `entries`, whose records are written in the given order from the front,
// so the last one given is entry 0. Names longer than 255 bytes fill the field without a zero.
inline Bytes MakeSlf(const std::vector<std::pair<std::string, Bytes>>& entries) {
  Bytes file(kSlfCountOffset + 4 + 28, 0xEE);  // header bytes the reader must not use
  EncodeU32(file.data() + kSlfCountOffset, static_cast<std::uint32_t>(entries.size()));
  std::vector<std::pair<std::uint32_t, std::uint32_t>> ranges;
  for (const auto& [name, data] : entries) {
    ranges.emplace_back(static_cast<std::uint32_t>(file.size()),
                        static_cast<std::uint32_t>(data.size()));
    file.insert(file.end(), data.begin(), data.end());
  }
  for (std::size_t i = 0; i < entries.size(); ++i) {
    Bytes record(kSlfRecordSize, 0);
    const std::string& name = entries[i].first;
    std::copy_n(name.begin(), std::min(name.size(), kSlfNameSize), record.begin());
    EncodeU32(record.data() + kSlfRecordDataOffset, ranges[i].first);
    EncodeU32(record.data() + kSlfRecordDataLength, ranges[i].second);
    std::fill(record.begin() + 264, record.end(), std::uint8_t{0xAB});
    file.insert(file.end(), record.begin(), record.end());
  }
  return file;
}

// File offset of entry k's record.
inline std::size_t SlfRecordAt(const Bytes& file, int k) {
  return file.size() - kSlfRecordSize * (static_cast<std::size_t>(k) + 1);
}

// Control bytes of rows of palette indices, index 0 written as transparent runs.
inline Bytes CompressRows(const std::vector<Bytes>& rows) {
  Bytes out;
  for (const Bytes& row : rows) {
    std::size_t i = 0;
    while (i < row.size()) {
      const bool transparent = row[i] == 0;
      std::size_t n = 1;
      while (i + n < row.size() && (row[i + n] == 0) == transparent && n < 127) ++n;
      if (transparent) {
        out.push_back(static_cast<std::uint8_t>(0x80 + n));
      } else {
        out.push_back(static_cast<std::uint8_t>(n));
        out.insert(out.end(), row.begin() + static_cast<std::ptrdiff_t>(i),
                   row.begin() + static_cast<std::ptrdiff_t>(i + n));
      }
      i += n;
    }
    out.push_back(0);
  }
  return out;
}

struct StiSub {
  int width;
  int height;
  Bytes data;  // control bytes
};

// Palette entry i is (red, green, blue) = rgb[3i], rgb[3i+1], rgb[3i+2].
inline Bytes MakeSti(const std::vector<std::uint8_t>& rgb, const std::vector<StiSub>& subs) {
  Bytes file(kStiTableOffset + kStiRecordSize * subs.size(), 0);
  EncodeU16(file.data() + kStiCountOffset, static_cast<std::uint16_t>(subs.size()));
  std::copy_n(rgb.begin(), std::min<std::size_t>(rgb.size(), 768),
              file.begin() + kStiPaletteOffset);
  std::uint32_t offset = 0;
  for (std::size_t i = 0; i < subs.size(); ++i) {
    std::uint8_t* r = file.data() + kStiTableOffset + kStiRecordSize * i;
    EncodeU32(r, offset);
    EncodeU32(r + 4, static_cast<std::uint32_t>(subs[i].data.size()));
    EncodeU16(r + kStiRecordHeight, static_cast<std::uint16_t>(subs[i].height));
    EncodeU16(r + kStiRecordWidth, static_cast<std::uint16_t>(subs[i].width));
    offset += static_cast<std::uint32_t>(subs[i].data.size());
  }
  for (const StiSub& s : subs) file.insert(file.end(), s.data.begin(), s.data.end());
  return file;
}

// A palette whose entry i is (i, 255 - i, i ^ 0x5A), so every entry differs from the others.
inline std::vector<std::uint8_t> TestPalette() {
  std::vector<std::uint8_t> rgb(768);
  for (int i = 0; i < 256; ++i) {
    rgb[3 * i] = static_cast<std::uint8_t>(i);
    rgb[3 * i + 1] = static_cast<std::uint8_t>(255 - i);
    rgb[3 * i + 2] = static_cast<std::uint8_t>(i ^ 0x5A);
  }
  return rgb;
}

}  // namespace tarvex::testing
