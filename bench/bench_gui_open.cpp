// The main window's own work on a generated game, offscreen: the whole open (without its
// dialog), showing each item row in turn, and a save; beside them the floors of reading the
// files an open reads and writing the files a save writes.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QTableWidget>
#include <filesystem>
#include <vector>

#include "core/base/file_io.h"
#include "core/game/document.h"
#include "gui/app/path_text.h"
#include "gui/app/platform.h"
#include "gui/app/tform1.h"
#include "support/synthetic_game.h"
#include "support/temp_dir.h"

namespace tarvex {
namespace bench_detail {

// Answers every message with OK or No and never shows anything.
class QuietPlatform : public Platform {
 public:
  MessageAnswer ShowMessage(const QString&, const QString&, MessageButtons buttons,
                            MessageIcon) override {
    ++messages;
    return buttons == MessageButtons::kOk ? MessageAnswer::kOk : MessageAnswer::kNo;
  }
  QString PickOpenFile(const QString&, const QString&) override { return {}; }
  QString ShellOpen(const QString&) override { return {}; }
  QRect ScreenGeometry() const override { return {0, 0, 1280, 1024}; }
  void ShowStandardError(const QString&) override { ++messages; }
  QString CurrentFolder() const override { return folder; }
  int messages = 0;
  QString folder;
};

struct Bench {
  TempDir temp;
  SyntheticGame game;
  QuietPlatform platform;
  std::unique_ptr<TForm1> form;

  Bench() {
    SyntheticGameOptions options;
    options.build = 2;
    auto made = MakeSyntheticGame(temp.path() / "game", options);
    if (!made.ok()) std::abort();
    game = *made;
    platform.folder = QStringFromPath(temp.path());
    form = std::make_unique<TForm1>(&platform);
    form->show();
    QApplication::processEvents();
    form->OpenPath(QStringFromPath(game.exe_path));  // leaves the loose picture copies
  }
  ~Bench() {
    form->close();
    form.reset();
  }

  // What an open reads: the executable, both description files, the four small pictures.
  std::vector<std::filesystem::path> OpenedFiles() const {
    std::vector<std::filesystem::path> files = {game.exe_path, game.item_desc_path,
                                                game.shop_desc_path};
    for (const auto& entry : std::filesystem::directory_iterator(game.folder / "Data" / "Interface")) {
      files.push_back(entry.path());
    }
    return files;
  }
};

// Made in main, after the application and before the benchmarks; gone before the application.
Bench* g_bench = nullptr;
Bench& Shared() { return *g_bench; }

void BM_OpenWholeGame(benchmark::State& state) {
  Bench& b = Shared();
  const QString path = QStringFromPath(b.game.exe_path);
  for (auto _ : state) {
    b.form->OpenPath(path);
    benchmark::DoNotOptimize(b.form->Document());
  }
  if (b.platform.messages != 0) state.SkipWithError("the open reported a failure");
}
BENCHMARK(BM_OpenWholeGame)->Unit(benchmark::kMillisecond);

void BM_FloorReadOpenedFiles(benchmark::State& state) {
  const auto files = Shared().OpenedFiles();
  for (auto _ : state) {
    for (const auto& f : files) {
      auto bytes = ReadWholeFile(f);
      benchmark::DoNotOptimize(bytes.ok());
    }
  }
}
BENCHMARK(BM_FloorReadOpenedFiles)->Unit(benchmark::kMillisecond);

// Each item row shown in turn, as clicking down the list does.
void BM_ShowItemRow(benchmark::State& state) {
  Bench& b = Shared();
  QTableWidget* annot = b.form->Components().Annot;
  int row = 0;
  for (auto _ : state) {
    annot->setCurrentCell(row, 1);
    row = (row + 1) % 351;
  }
}
BENCHMARK(BM_ShowItemRow)->Unit(benchmark::kMicrosecond);

void BM_SaveGame(benchmark::State& state) {
  Bench& b = Shared();
  for (auto _ : state) b.form->Components().N7->trigger();
  if (b.platform.messages != 0) state.SkipWithError("the save reported a failure");
}
BENCHMARK(BM_SaveGame)->Unit(benchmark::kMillisecond);

// The same bytes a save writes, through the same safe writer.
void BM_FloorWriteSavedFiles(benchmark::State& state) {
  Bench& b = Shared();
  const GameDocument& doc = *b.form->Document();
  for (auto _ : state) {
    benchmark::DoNotOptimize(WriteFileAtomically(doc.ItemDescPath, doc.ItemDescBuffer).ok());
    benchmark::DoNotOptimize(WriteFileAtomically(doc.ShopDescPath, doc.ShopDescBuffer).ok());
    benchmark::DoNotOptimize(WriteFileAtomically(doc.ExePath, doc.ExeImage).ok());
  }
}
BENCHMARK(BM_FloorWriteSavedFiles)->Unit(benchmark::kMillisecond);

}  // namespace bench_detail
}  // namespace tarvex

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  {
    tarvex::bench_detail::Bench bench;
    tarvex::bench_detail::g_bench = &bench;
    benchmark::RunSpecifiedBenchmarks();
    tarvex::bench_detail::g_bench = nullptr;
  }
  benchmark::Shutdown();
  return 0;
}
