// SPDX-License-Identifier: GPL-3.0-or-later
// Saving a whole game (two description files and the largest executable) against the floor of
// the same work: writing the same bytes through the safe writer with nothing else to do.
#include <benchmark/benchmark.h>

#include <chrono>

#include "core/attach/attach_matrix.h"
#include "core/base/file_io.h"
#include "core/game/save_game.h"
#include "support/temp_dir.h"

namespace tarvex {
namespace {

// Each benchmark builds its own SavedGame, an in-memory document filled with constant bytes whose
// two files already exist in a temporary folder before timing starts. The save benchmark first
// averages a few plain writes of those files, then times real saves and reports the ratio between
// the two. The other benchmarks time the plain writes and the rebuilding of the device fit table
// on their own.
constexpr int kBuild = 20;  // the largest executable

struct SavedGame {
  TempDir dir;
  GameDocument doc;

  SavedGame() {
    const GameBuild& b = BuildTable[kBuild];
    doc.BuildIndex = kBuild;
    doc.ExePath = dir.path() / "kdlub.exe";
    doc.ExeSize = b.file_size;
    doc.ExeImage.assign(b.file_size, 0x5A);
    doc.ItemDescPath = dir.path() / "itmdsc25.edt";
    doc.ItemDescBuffer.assign(kDescFileSize, 0x41);
    doc.NoShopTexts = true;
    // Gives each w from 1 to 69 one fitting device, cycling through the first eight entries: w = 1
    // takes entry 1, w = 8 takes entry 0.
    for (int w = 1; w < 70; ++w) SetDeviceFit(doc.AttachMatrix, w, FitDevices[w % 8].item);
    // Puts both files on disk up front, so the timed writes replace existing files.
    WriteFileAtomically(doc.ItemDescPath, doc.ItemDescBuffer);
    WriteFileAtomically(doc.ExePath, doc.ExeImage);
  }

  double FloorSeconds() {
    const auto start = std::chrono::steady_clock::now();
    WriteFileAtomically(doc.ItemDescPath, doc.ItemDescBuffer);
    WriteFileAtomically(doc.ExePath, doc.ExeImage);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
};

std::int64_t BytesPerSave(const GameDocument& doc) {
  // Shop texts are not counted, since the document is marked as having none.
  return static_cast<std::int64_t>(doc.ExeImage.size() + doc.ItemDescBuffer.size());
}

void BM_SaveGameFiles(benchmark::State& state) {
  SavedGame game;
  double floor = 0;
  constexpr int kFloorRuns = 5;
  for (int i = 0; i < kFloorRuns; ++i) floor += game.FloorSeconds();
  floor /= kFloorRuns;
  double total = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const SaveOutcome out = SaveGameFiles(game.doc);
    total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!out.failure.ok()) state.SkipWithError(out.failure.ToString().c_str());
  }
  state.SetBytesProcessed(state.iterations() * BytesPerSave(game.doc));
  // With a floor of 0.10 s, ten saves taking 1.5 s in total give 0.15 / 0.10 = 1.5.
  state.counters["ratio_to_floor"] = total / static_cast<double>(state.iterations()) / floor;
}
BENCHMARK(BM_SaveGameFiles)->Unit(benchmark::kMillisecond);

void BM_WriteSameBytesFloor(benchmark::State& state) {
  SavedGame game;
  for (auto _ : state) game.FloorSeconds();
  state.SetBytesProcessed(state.iterations() * BytesPerSave(game.doc));
}
BENCHMARK(BM_WriteSameBytesFloor)->Unit(benchmark::kMillisecond);

void BM_RebuildDeviceFitTable(benchmark::State& state) {
  SavedGame game;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        RebuildDeviceFitTable(game.doc.AttachMatrix, game.doc.ExeImage, game.doc.Build()));
  }
}
BENCHMARK(BM_RebuildDeviceFitTable);

}  // namespace
}  // namespace tarvex

BENCHMARK_MAIN();
