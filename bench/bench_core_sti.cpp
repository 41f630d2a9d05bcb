// SPDX-License-Identifier: GPL-3.0-or-later
// Decoding speed of the item pictures against the floor of copying the same output bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>

#include "core/gamedata/sti_image.h"
#include "core/gamedata_writers.h"

namespace tarvex {
namespace {

using testing::CompressRows;
using testing::MakeSti;
using testing::StiSub;
using testing::TestPalette;

// An item-like sub-image: a blob of opaque pixels of a few shades inside a transparent frame.
StiSub ItemPicture(int width, int height, std::mt19937& rng) {
  std::vector<Bytes> rows;
  const int base = static_cast<int>(rng() % 200) + 1;
  for (int y = 0; y < height; ++y) {
    Bytes row(static_cast<std::size_t>(width), 0);
    const int margin = static_cast<int>(rng() % (width / 4 + 1));
    for (int x = margin; x < width - margin; ++x) {
      row[static_cast<std::size_t>(x)] = static_cast<std::uint8_t>(base + rng() % 40);
    }
    if (y % 7 == 3 && width > 6) row[static_cast<std::size_t>(width / 2)] = 0;  // a hole
    rows.push_back(std::move(row));
  }
  return StiSub{width, height, CompressRows(rows)};
}

struct PictureSet {
  std::vector<Bytes> files;  // 4 small-picture files of 60 sub-images and one big picture
  std::size_t output_bytes = 0;
};

const PictureSet& Pictures() {
  static const PictureSet set = [] {
    PictureSet s;
    std::mt19937 rng(7);
    for (int f = 0; f < 4; ++f) {
      std::vector<StiSub> subs;
      for (int i = 0; i < 60; ++i) {
        subs.push_back(
            ItemPicture(20 + static_cast<int>(rng() % 45), 12 + static_cast<int>(rng() % 20), rng));
      }
      s.files.push_back(MakeSti(TestPalette(), subs));
    }
    s.files.push_back(MakeSti(TestPalette(), {ItemPicture(160, 90, rng)}));
    for (const Bytes& file : s.files) {
      const std::uint16_t count = *SubImageCount(file);
      const DisplayPalette p = MakeDisplayPalette(file);
      for (std::uint16_t i = 0; i < count; ++i) {
        s.output_bytes += DecodeSubImage(file, i, count, p)->bitmap_file.size();
      }
    }
    return s;
  }();
  return set;
}

void BM_DecodeItemPictures(benchmark::State& state) {
  const PictureSet& set = Pictures();
  std::vector<DisplayPalette> palettes;
  for (const Bytes& file : set.files) palettes.push_back(MakeDisplayPalette(file));
  for (auto _ : state) {
    for (std::size_t f = 0; f < set.files.size(); ++f) {
      const std::uint16_t count = *SubImageCount(set.files[f]);
      for (std::uint16_t i = 0; i < count; ++i) {
        auto image = DecodeSubImage(set.files[f], i, count, palettes[f]);
        benchmark::DoNotOptimize(image.value().bitmap_file.data());
      }
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * set.output_bytes));
}
BENCHMARK(BM_DecodeItemPictures);

// The floor: producing the same number of output bytes by copying them, one allocation per
// picture as the decoder makes.
void BM_CopySameOutputBytes(benchmark::State& state) {
  const PictureSet& set = Pictures();
  std::vector<Bytes> sources;
  for (const Bytes& file : set.files) {
    const std::uint16_t count = *SubImageCount(file);
    const DisplayPalette p = MakeDisplayPalette(file);
    for (std::uint16_t i = 0; i < count; ++i) {
      sources.push_back(DecodeSubImage(file, i, count, p)->bitmap_file);
    }
  }
  for (auto _ : state) {
    for (const Bytes& src : sources) {
      Bytes out(src.size());
      std::memcpy(out.data(), src.data(), src.size());
      benchmark::DoNotOptimize(out.data());
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * set.output_bytes));
}
BENCHMARK(BM_CopySameOutputBytes);

}  // namespace
}  // namespace tarvex

BENCHMARK_MAIN();
