// Item pictures in and out. Replacing a 256 x 256 big picture (quantizing, encoding, making it
// pending) against the floor of reading its pixels and writing the file's bytes once; and
// `pictures -o` of every item of a Russian build against the floor of the same file work:
// reading the two picture archives and writing files of the same sizes through the safe writer.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "core/base/file_io.h"
#include "core/gamedata/game_path.h"
#include "core/gamedata/item_pictures.h"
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

int Cli(std::vector<std::string> args) {
  args.insert(args.begin(), "tarvex-cli");
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  std::ostringstream out, err;
  return cli::RunCli(static_cast<int>(argv.size()), argv.data(), out, err);
}

void BM_PicturesOutEveryItem(benchmark::State& state) {
  BenchGame g;
  const fs::path out = g.dir.path() / "pictures";
  const std::vector<std::string> args = {"pictures", PathText(g.game.exe_path), "-o", PathText(out)};
  if (Cli(args) != 0) state.SkipWithError("pictures -o failed");
  std::vector<std::uintmax_t> sizes;
  for (const auto& e : fs::directory_iterator(out)) sizes.push_back(e.file_size());
  const fs::path floor_out = g.dir.path() / "floor";
  fs::create_directories(floor_out);
  double total = 0, floor = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    if (Cli(args) != 0) state.SkipWithError("pictures -o failed");
    total += Since(start);
    start = Clock::now();
    for (std::string_view archive : {kInterfaceArchive, kBigItemsArchive}) {
      benchmark::DoNotOptimize(ReadWholeFile(ResolveGamePath(g.game.folder, archive)));
    }
    for (std::size_t i = 0; i < sizes.size(); ++i) {
      const Bytes same(sizes[i], 0x5A);
      WriteFileAtomically(floor_out / (std::to_string(i) + ".png"), same);
    }
    floor += Since(start);
  }
  state.counters["files"] = static_cast<double>(sizes.size());
  Report(state, total, floor);
}
BENCHMARK(BM_PicturesOutEveryItem)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarvex

BENCHMARK_MAIN();
