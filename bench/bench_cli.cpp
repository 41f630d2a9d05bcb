// SPDX-License-Identifier: GPL-3.0-or-later
// Export and import of everything (every table of a Russian build with shop texts) against the
// floor of the same file work: for export, reading the game's three files and writing an
// output of the export's size through the safe writer; for import, reading the game's files
// and the import file and writing the game's three files through the safe writer. `pictures -o`
// of every item against reading the two picture archives and writing files of the same sizes
// through the safe writer. Export of a game whose texts have no end mark, run as a program of
// its own for its peak memory, against the same floor as export.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/cli_error.h"
#include "cli/commands.h"
#include "cli/uses_mods.h"
#include "core/game/open_game.h"
#include "core/game/save_game.h"
#include "core/base/file_io.h"
#include "core/gamedata/game_path.h"
#include "core/gamedata/item_pictures.h"
#include "support/measured_process.h"
#include "support/synthetic_game.h"
#include "support/temp_dir.h"

namespace tarvex {
namespace {

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

int Cli(std::vector<std::string> args) {
  args.insert(args.begin(), "tarvex-cli");
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  std::ostringstream out, err;
  return cli::RunCli(static_cast<int>(argv.size()), argv.data(), out, err);
}

ByteSpan Span(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

struct BenchGame {
  TempDir dir;
  SyntheticGame game;
  std::vector<fs::path> files;  // the executable and the description files

  BenchGame() {
    SyntheticGameOptions options;
    options.build = 2;
    game = *MakeSyntheticGame(dir.path() / "game", options);
    files = {game.exe_path, game.item_desc_path, game.shop_desc_path};
  }

  void ReadGame() const {
    for (const fs::path& f : files) benchmark::DoNotOptimize(ReadWholeFile(f));
  }
};

template <typename Work>
double Mean(int runs, Work work) {
  double total = 0;
  for (int i = 0; i < runs; ++i) {
    const auto start = Clock::now();
    work();
    total += Since(start);
  }
  return total / runs;
}

void Report(benchmark::State& state, double total, double floor) {
  const double mean = total / static_cast<double>(state.iterations());
  state.counters["floor_ms"] = floor * 1000;
  state.counters["ratio_to_floor"] = mean / floor;
}

void RunExport(benchmark::State& state, const char* format, const char* output) {
  BenchGame g;
  const fs::path out = g.dir.path() / output;
  std::vector<std::string> args = {"export", PathText(g.game.exe_path), "--format", format, "-o",
                                   PathText(out)};
  if (std::string(format) == "csv") args.insert(args.end(), {"--only", "items"});
  if (Cli(args) != 0) state.SkipWithError("export failed");
  const auto exported = ReadWholeFile(out);
  const std::string same_size(exported->size(), 'x');
  const fs::path floor_out = g.dir.path() / "floor.out";
  // The floor is measured in every run beside the export, so that both see the same load.
  double total = 0, floor = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    if (Cli(args) != 0) state.SkipWithError("export failed");
    total += Since(start);
    state.PauseTiming();
    floor += Mean(1, [&] {
      g.ReadGame();
      WriteFileAtomically(floor_out, Span(same_size));
    });
    state.ResumeTiming();
  }
  Report(state, total, floor / static_cast<double>(state.iterations()));
}

void BM_ExportJsonEverything(benchmark::State& state) { RunExport(state, "json", "all.json"); }
BENCHMARK(BM_ExportJsonEverything)->Unit(benchmark::kMillisecond);

void BM_ExportCsvItems(benchmark::State& state) { RunExport(state, "csv", "items.csv"); }
BENCHMARK(BM_ExportCsvItems)->Unit(benchmark::kMillisecond);

#ifdef TARVEX_PROCESS_TIMES
// Every description text runs on to the end of its file, so the export writes each item's
// texts at their longest. The program runs in a process of its own, as a user runs it; its
// peak memory is reported beside the bound of ten times the game's files plus 50 MiB. The
// floor: reading the game's files (also given alone) and writing an output of the export's size.
void BM_ExportRunOnGameAsProgram(benchmark::State& state) {
  BenchGame g;
  if (!MakeTextsRunOn(g.game).ok()) state.SkipWithError("the texts could not be made to run on");
  const fs::path out = g.dir.path() / "run_on.json";
  const std::vector<std::string> args = {"export", PathText(g.game.exe_path), "-o", PathText(out)};
  const auto run = [&] {
    return RunMeasured(TARVEX_PROCESS_TIMES, TARVEX_CLI_PROGRAM, args, g.dir.path() / "stdout.txt",
                       g.dir.path() / "stderr.txt");
  };
  if (run().status != 0) state.SkipWithError("export failed");
  const std::string same_size(static_cast<std::size_t>(fs::file_size(out)), 'x');
  const fs::path floor_out = g.dir.path() / "floor.out";
  double total = 0, floor = 0, read = 0;
  long peak_kib = 0;
  for (auto _ : state) {
    const MeasuredRun measured = run();
    if (measured.status != 0) state.SkipWithError("export failed");
    total += measured.wall_seconds;
    peak_kib = std::max(peak_kib, measured.peak_kib);
    state.PauseTiming();
    read += Mean(1, [&] { g.ReadGame(); });
    floor += Mean(1, [&] { WriteFileAtomically(floor_out, Span(same_size)); });
    state.ResumeTiming();
  }
  const auto iterations = static_cast<double>(state.iterations());
  state.counters["read_floor_ms"] = read / iterations * 1000;
  double game_bytes = 0;
  for (const fs::path& f : g.files) game_bytes += static_cast<double>(fs::file_size(f));
  const double mib = 1 << 20;
  state.counters["peak_mib"] = static_cast<double>(peak_kib) / 1024;
  state.counters["game_mib"] = game_bytes / mib;
  state.counters["bound_mib"] = 10 * game_bytes / mib + 50;
  state.counters["json_mib"] = static_cast<double>(fs::file_size(out)) / mib;
  Report(state, total, (read + floor) / iterations);
}
BENCHMARK(BM_ExportRunOnGameAsProgram)->Unit(benchmark::kMillisecond);
#endif

// Every item's weight changes on every run (two exports applied in turn), so every run
// applies and writes the whole game.
void BM_ImportJsonEverything(benchmark::State& state) {
  BenchGame g;
  const fs::path original = g.dir.path() / "original.json";
  const fs::path edited = g.dir.path() / "edited.json";
  if (Cli({"export", PathText(g.game.exe_path), "-o", PathText(original)}) != 0)
    state.SkipWithError("export failed");
  const auto text = ReadWholeFile(original);
  nlohmann::ordered_json j = nlohmann::ordered_json::parse(text->begin(), text->end());
  for (auto& item : j["items"]) item["Weight"] = (item["Weight"].get<int>() + 1) % 256;
  WriteFileAtomically(edited, Span(j.dump(2)));

  std::vector<Bytes> game_bytes;
  for (const fs::path& f : g.files) game_bytes.push_back(*ReadWholeFile(f));
  const fs::path floor_dir = g.dir.path() / "floor";
  fs::create_directories(floor_dir);
  double total = 0, floor = 0;
  bool flip = false;
  for (auto _ : state) {
    flip = !flip;
    const auto start = Clock::now();
    if (Cli({"import", PathText(g.game.exe_path), PathText(flip ? edited : original)}) != 0)
      state.SkipWithError("import failed");
    total += Since(start);
    state.PauseTiming();
    floor += Mean(1, [&] {
      g.ReadGame();
      benchmark::DoNotOptimize(ReadWholeFile(edited));
      for (std::size_t i = 0; i < g.files.size(); ++i)
        WriteFileAtomically(floor_dir / g.files[i].filename(), game_bytes[i]);
    });
    state.ResumeTiming();
  }
  Report(state, total, floor / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_ImportJsonEverything)->Unit(benchmark::kMillisecond);

void ApplyInTurn(benchmark::State& state, const BenchGame& g, const fs::path& edited);

// A mod of every field of every item (every number, list and flag of every item that has the
// field, and the texts), applied in turn with its reverse so that every run writes the whole
// game, against the floor of reading the game's files and the mod and writing the game's files.
void BM_ApplyModEveryItemField(benchmark::State& state) {
  BenchGame g;
  const fs::path edited_folder = g.dir.path() / "edited";
  fs::copy(g.game.folder, edited_folder, fs::copy_options::recursive);
  const fs::path edited = edited_folder / g.game.exe_path.filename();
  {
    // Every field of every item changed through the edit rules (the last write of bytes that
    // two records share wins, as in the window).
    OpenOutcome opened = OpenGameDocument(edited);
    cli::GameView view(*opened.doc);
    const std::vector<cli::Column> cols = view.Columns(cli::TableId::kItems);
    for (int item = 0; item < kItemCount; ++item) {
      for (std::size_t k = 1; k < cols.size(); ++k) {
        const cli::Json now = view.Read(cli::TableId::kItems, item, cols[k]);
        cli::Json next;
        if (now.is_boolean()) next = !now.get<bool>();
        else if (now.is_string()) next = now.get<std::string>() + "!";
        else if (now.is_number_integer()) next = now.get<std::int64_t>() == 1 ? 2 : 1;
        else continue;
        try {
          view.Write(cli::TableId::kItems, item, cols[k], next);
        } catch (const cli::CliError&) {
        }
      }
    }
    SaveGameFiles(*opened.doc);
  }
  ApplyInTurn(state, g, edited);
}
BENCHMARK(BM_ApplyModEveryItemField)->Unit(benchmark::kMillisecond);

// The mod that turns one generated game into another of the same build made from another
// seed: every field that differs and the executable's bytes no field explains (megabytes of
// code), applied in turn with its reverse.
void BM_ApplyModOfAnUnrelatedGame(benchmark::State& state) {
  BenchGame g;
  SyntheticGameOptions options;
  options.build = 2;
  options.seed = 2;
  const SyntheticGame other = *MakeSyntheticGame(g.dir.path() / "other", options);
  ApplyInTurn(state, g, other.exe_path);
}
BENCHMARK(BM_ApplyModOfAnUnrelatedGame)->Unit(benchmark::kMillisecond);

// Applies the mod of the game to `edited` and its reverse in turn, so that every run writes
// the whole game, against the floor of reading the game's files and the mod and writing the
// game's files.
void ApplyInTurn(benchmark::State& state, const BenchGame& g, const fs::path& edited) {
  const fs::path forward = g.dir.path() / "forward.json", back = g.dir.path() / "back.json";
  Cli({"diff", PathText(g.game.exe_path), PathText(edited), "--format", "json", "-o", PathText(forward)});
  Cli({"diff", PathText(edited), PathText(g.game.exe_path), "--format", "json", "-o", PathText(back)});
  const auto mod = ReadWholeFile(forward);
  state.counters["mod_entries"] = static_cast<double>(nlohmann::ordered_json::parse(mod->begin(), mod->end())["changes"].size());
  state.counters["mod_mib"] = static_cast<double>(mod->size()) / (1 << 20);

  std::vector<Bytes> game_bytes;
  for (const fs::path& f : g.files) game_bytes.push_back(*ReadWholeFile(f));
  const fs::path floor_dir = g.dir.path() / "floor";
  fs::create_directories(floor_dir);
  double total = 0, floor = 0;
  bool flip = false;
  for (auto _ : state) {
    flip = !flip;
    const auto start = Clock::now();
    if (Cli({"apply", PathText(g.game.exe_path), PathText(flip ? forward : back)}) != 0)
      state.SkipWithError("apply failed");
    total += Since(start);
    state.PauseTiming();
    floor += Mean(1, [&] {
      g.ReadGame();
      benchmark::DoNotOptimize(ReadWholeFile(forward));
      for (std::size_t i = 0; i < g.files.size(); ++i)
        WriteFileAtomically(floor_dir / g.files[i].filename(), game_bytes[i]);
    });
    state.ResumeTiming();
  }
  Report(state, total, floor / static_cast<double>(state.iterations()));
}

void BM_PicturesOutEveryItem(benchmark::State& state) {
  BenchGame g;
  const fs::path out = g.dir.path() / "pictures";
  const std::vector<std::string> args = {"pictures", PathText(g.game.exe_path), "-o", PathText(out)};
  if (Cli(args) != 0) state.SkipWithError("pictures -o failed");
  std::vector<Bytes> same_sizes;
  for (const auto& e : fs::directory_iterator(out)) same_sizes.emplace_back(e.file_size(), 0x5A);
  const fs::path floor_out = g.dir.path() / "floor";
  fs::create_directories(floor_out);
  double total = 0, floor = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    if (Cli(args) != 0) state.SkipWithError("pictures -o failed");
    total += Since(start);
    state.PauseTiming();
    floor += Mean(1, [&] {
      for (std::string_view archive : {kInterfaceArchive, kBigItemsArchive}) {
        benchmark::DoNotOptimize(ReadWholeFile(ResolveGamePath(g.game.folder, archive)));
      }
      for (std::size_t i = 0; i < same_sizes.size(); ++i) {
        WriteFileAtomically(floor_out / (std::to_string(i) + ".png"), same_sizes[i]);
      }
    });
    state.ResumeTiming();
  }
  state.counters["files"] = static_cast<double>(same_sizes.size());
  Report(state, total, floor / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_PicturesOutEveryItem)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarvex

BENCHMARK_MAIN();
