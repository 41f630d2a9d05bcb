// SPDX-License-Identifier: GPL-3.0-or-later
// Replacing a 256 x 256 big picture (quantizing, encoding, making it pending) against the floor
// of reading its pixels and writing the file's bytes once. (`pictures -o` is in bench_cli.)
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>

#include "core/base/file_io.h"
#include "core/game/open_game.h"
#include "images/picture_replacement.h"
#include "support/synthetic_game.h"
#include "support/temp_dir.h"

namespace tarvex {
namespace {

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void Report(benchmark::State& state, double total, double floor) {
  const double n = static_cast<double>(state.iterations());
  state.counters["floor_ms"] = floor / n * 1000;
  state.counters["ratio_to_floor"] = total / floor;
}

// A photograph-like picture: smooth colours everywhere, a clear border.
RgbaPicture Picture(int side) {
  RgbaPicture p{side, side, Bytes(4 * static_cast<std::size_t>(side) * side)};
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      std::uint8_t* px = &p.rgba[4 * (static_cast<std::size_t>(y) * side + x)];
      px[0] = static_cast<std::uint8_t>(x);
      px[1] = static_cast<std::uint8_t>(y);
      px[2] = static_cast<std::uint8_t>((x * y) >> 8);
      px[3] = x < 8 || y < 8 || x >= side - 8 || y >= side - 8 ? 0 : 255;
    }
  }
  return p;
}

struct BenchGame {
  TempDir dir;
  SyntheticGame game;
  BenchGame() {
    SyntheticGameOptions options;
    options.build = 2;
    game = *MakeSyntheticGame(dir.path() / "game", options);
  }
};

void BM_ReplaceBigPicture256(benchmark::State& state) {
  BenchGame g;
  auto doc = std::move(OpenGameDocument(g.game.exe_path).doc);
  const RgbaPicture pixels = Picture(256);
  Bytes copy(pixels.rgba.size()), file;
  double total = 0, floor = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    auto made = ReplacedBigPicture(*doc, 0, 7, pixels);
    if (!made.ok()) state.SkipWithError("replacement failed");
    PutPending(*doc, *made);
    total += Since(start);
    // The floor: the pixels read once, the file's bytes written once.
    start = Clock::now();
    std::memcpy(copy.data(), pixels.rgba.data(), copy.size());
    file.assign(made->bytes.size(), copy[copy.size() / 2]);
    benchmark::DoNotOptimize(file.data());
    floor += Since(start);
  }
  Report(state, total, floor);
}
BENCHMARK(BM_ReplaceBigPicture256)->Unit(benchmark::kMillisecond);


}  // namespace
}  // namespace tarvex

BENCHMARK_MAIN();
