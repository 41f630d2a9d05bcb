// SPDX-License-Identifier: GPL-3.0-or-later
// The main window on a game whose description texts have no end mark, so that every text runs
// on to the end of its file: showing one item row after another, beside the floor of decoding
// the same five texts of each item.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTableWidget>
#include <cstdlib>

#include "core/game/document.h"
#include "gui/app/tform1.h"
#include "gui/frame/description_texts.h"
#include "gui/frame/path_text.h"
#include "quiet_platform.h"
#include "support/synthetic_game.h"
#include "support/temp_dir.h"

namespace tarvex {
namespace bench_detail {

struct RunOnBench {
  TempDir temp;
  SyntheticGame game;
  QuietPlatform platform;
  std::unique_ptr<TForm1> form;

  RunOnBench() {
    SyntheticGameOptions options;
    options.build = 2;
    auto made = MakeSyntheticGame(temp.path() / "game", options);
    if (!made.ok() || !MakeTextsRunOn(*made).ok()) std::abort();
    game = *made;
    platform.folder = QStringFromPath(temp.path());
    ::setenv("XDG_DATA_HOME", (temp.path() / "data").c_str(), 1);
    form = std::make_unique<TForm1>(&platform);
    form->show();
    QApplication::processEvents();
    form->OpenPath(game.exe_path);
    QApplication::processEvents();
  }
  ~RunOnBench() {
    form->close();
    form.reset();
  }
};

RunOnBench* g_bench = nullptr;

// One click on an item row: the names, descriptions, pages and pictures are filled, and the
// window is painted as the event loop paints it after a click.
void BM_ShowRunOnItem(benchmark::State& state) {
  QTableWidget* annot = g_bench->form->Components().Annot;
  int row = 0;
  for (auto _ : state) {
    annot->setCurrentCell(row + 1, 1);
    g_bench->form->repaint();
    QApplication::processEvents();
    row = (row + 37) % 351;
  }
}
BENCHMARK(BM_ShowRunOnItem)->Unit(benchmark::kMillisecond);

// The floor: decoding the five texts of the same items into the window's strings.
void BM_FloorDecodeRunOnTexts(benchmark::State& state) {
  const GameDocument& doc = *g_bench->form->Document();
  int row = 0;
  for (auto _ : state) {
    for (const DescText t : {DescText::kShortName, DescText::kLongName, DescText::kDescription}) {
      benchmark::DoNotOptimize(ReadDescText(doc.ItemDescBuffer, row, t));
    }
    for (const DescText t : {DescText::kShopName, DescText::kShopDescription}) {
      benchmark::DoNotOptimize(ReadDescText(doc.ShopDescBuffer, row, t));
    }
    row = (row + 37) % 351;
  }
}
BENCHMARK(BM_FloorDecodeRunOnTexts)->Unit(benchmark::kMillisecond);

}  // namespace bench_detail
}  // namespace tarvex

int main(int argc, char** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  tarvex::bench_detail::g_bench = new tarvex::bench_detail::RunOnBench();
  benchmark::RunSpecifiedBenchmarks();
  delete tarvex::bench_detail::g_bench;
  benchmark::Shutdown();
  return 0;
}
