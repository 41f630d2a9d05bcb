// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's own work on a generated game, offscreen: the whole open (without its
// dialog), showing each item row in turn, and a save; beside them the floors of reading the
// files an open reads and writing the files a save writes.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QTableWidget>
#include <QKeyEvent>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <utility>
#include <vector>

#include "core/attach/attach_matrix.h"
#include "core/base/file_io.h"
#include "core/exe/records.h"
#include "core/game/document.h"
#include "core/game/open_game.h"
#include "core/gamedata/item_pictures.h"
#include "core/gamedata/shifted_text.h"
#include "gui/app/item_picture_view.h"
#include "gui/app/tform1.h"
#include "gui/frame/path_text.h"
#include "gui/frame/platform.h"
#include "gui/history/change_list_window.h"
#include "gui/history/undo_recorder.h"
#include "gui/widgets/number_box.h"
#include "quiet_platform.h"
#include "support/synthetic_game.h"
#include "support/temp_dir.h"

namespace tarvex {
namespace bench_detail {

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
    // The first save backs up the originals: into the benchmark's own folder.
    ::setenv("XDG_DATA_HOME", (temp.path() / "data").c_str(), 1);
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

// The core's part of the open, over the same files as the floor: the executable and the
// description files read, checked and fingerprinted, and the small pictures loaded. The rest of
// BM_OpenWholeGame is the window's own work (lists, pages, pictures shown, undo history).
void BM_OpenGameFiles(benchmark::State& state) {
  const SyntheticGame& game = Shared().game;
  for (auto _ : state) {
    OpenOutcome opened = OpenGameDocument(game.exe_path, ArchiveCopies::kInMemoryOnly);
    if (opened.failure != OpenFailure::kNone) {
      state.SkipWithError("the game did not open");
      return;
    }
    GameDocument& doc = *opened.doc;
    LoadSmallPictures(doc.GameFolder, doc.Build().name, doc.SmallPictures, false);
    benchmark::DoNotOptimize(doc.SmallPictures.data());
  }
}
BENCHMARK(BM_OpenGameFiles)->Unit(benchmark::kMillisecond);

// Each item row shown in turn, as clicking down the list does: names, pages and both
// pictures (the big one taken out of the big-items archive each time).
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

UndoRecorder& Recorder() { return *Shared().form->findChild<UndoRecorder*>(); }

// Showing an item row and typing one digit into its weight, then the event-loop turn that
// records the edit; argument 1 with the edit history recording, 0 without.
void BM_ShowAndEditItem(benchmark::State& state) {
  Bench& b = Shared();
  QTableWidget* annot = b.form->Components().Annot;
  auto* weight = b.form->findChild<NumberBox*>(QStringLiteral("Weight"));
  Recorder().SetRecording(state.range(0) != 0);
  int row = 0;
  for (auto _ : state) {
    annot->setCurrentCell(row, 1);
    weight->setFocus();
    weight->selectAll();
    const QChar digit(u'1' + row % 9);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_1 + row % 9, Qt::NoModifier, QString(digit));
    QApplication::sendEvent(weight, &press);
    QApplication::processEvents();
    row = (row + 1) % 351;
  }
  Recorder().SetRecording(true);
}
BENCHMARK(BM_ShowAndEditItem)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// What recording one keystroke costs: comparing every buffer with the history's copy.
void BM_HistoryCommitOneByte(benchmark::State& state) {
  GameDocument doc = *Shared().form->Document();
  EditHistory history;
  history.Reset(doc);
  std::uint8_t v = 0;
  for (auto _ : state) {
    doc.ExeImage[doc.ExeImage.size() / 2] = ++v;
    benchmark::DoNotOptimize(history.Commit(doc, "Weight", {}));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(doc.ExeImage.size() + 2 * kDescFileSize + 32768));
}
BENCHMARK(BM_HistoryCommitOneByte)->Unit(benchmark::kMicrosecond);

// The floor of that: one memcmp over the same bytes.
void BM_FloorCompareBuffers(benchmark::State& state) {
  const GameDocument& doc = *Shared().form->Document();
  const DocumentBytes copy = SnapshotOf(doc);
  for (auto _ : state) {
    int r = 0;
    r |= std::memcmp(copy[DocBuffer::kExe].data(), doc.ExeImage.data(), doc.ExeImage.size());
    r |= std::memcmp(copy[DocBuffer::kItemDesc].data(), doc.ItemDescBuffer.data(), kDescFileSize);
    r |= std::memcmp(copy[DocBuffer::kShopDesc].data(), doc.ShopDescBuffer.data(), kDescFileSize);
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_FloorCompareBuffers)->Unit(benchmark::kMicrosecond);

// A document where every byte of every field the list names has changed.
GameDocument FullyEdited(const GameDocument& opened) {
  GameDocument doc = opened;
  const GameBuild& b = doc.Build();
  for (int t = 0; t < kTableEntryCount; ++t) {
    const auto table = static_cast<TableEntry>(t);
    const std::size_t first = RecordOffset(b, table, FirstItem(table));
    const std::size_t end = RecordOffset(b, table, kItemCount - 1) + RecordSize(table);
    for (std::size_t i = first; i < end && i < doc.ExeImage.size(); ++i) doc.ExeImage[i] ^= 0x5A;
  }
  for (std::size_t i = b.attach_table_start; i < b.combine3_table_end; ++i) doc.ExeImage[i] ^= 0x5A;
  for (std::size_t i = 0; i < 291 * 255; ++i) doc.ExeImage[b.sound_names + i] ^= 0x21;
  // Every name and description rewritten as the window writes them.
  for (int item = 0; item < kItemCount; ++item) {
    const std::string text = "Edited " + std::to_string(item);
    for (ShiftedField f : {ShiftedField::kShortName, ShiftedField::kLongName, ShiftedField::kDescription}) {
      WriteShiftedText(doc.ItemDescBuffer, item, f, text);
    }
    for (ShiftedField f : {ShiftedField::kShopName, ShiftedField::kShopDescription}) {
      WriteShiftedText(doc.ShopDescBuffer, item, f, text);
    }
  }
  for (int w = 1; w < 70; ++w) {
    for (int row = 0; row < kFitDeviceCount; ++row) {
      if (doc.AttachMatrix.At(row, w) == 0) {
        SetDeviceFit(doc.AttachMatrix, static_cast<std::uint16_t>(w), FitDevices[row].item);
      } else {
        ClearDeviceFit(doc.AttachMatrix, row, static_cast<std::uint16_t>(w));
      }
    }
  }
  return doc;
}

// The list of changes of a fully edited game, read from the buffers (the core's part).
void BM_ListChangesFullyEdited(benchmark::State& state) {
  const GameDocument& opened = *Shared().form->Document();
  const DocumentBytes baseline = SnapshotOf(opened);
  const GameDocument doc = FullyEdited(opened);
  std::size_t rows = 0;
  for (auto _ : state) rows = ListDocumentChanges(baseline, doc).size();
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_ListChangesFullyEdited)->Unit(benchmark::kMillisecond);

// The window's list of changes of a fully edited game: reading the differences and
// formatting every row's four cells (more than a view shows at once).
void BM_ChangeListWindowFullyEdited(benchmark::State& state) {
  Bench& b = Shared();
  GameDocument& doc = *b.form->Document();
  const GameDocument kept = doc;
  doc = FullyEdited(kept);
  auto* window = b.form->findChild<ChangeListWindow*>();
  if (window == nullptr) {
    b.form->findChild<QAction*>(QStringLiteral("MI_E_Changes"))->trigger();
    window = b.form->findChild<ChangeListWindow*>();
  }
  int rows = 0;
  for (auto _ : state) {
    window->Refresh();
    const ChangeListModel& model = window->Model();
    rows = model.rowCount();
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < 4; ++c) benchmark::DoNotOptimize(model.data(model.index(r, c), Qt::DisplayRole));
    }
  }
  state.counters["rows"] = rows;
  doc = kept;
  window->hide();
}
BENCHMARK(BM_ChangeListWindowFullyEdited)->Unit(benchmark::kMillisecond);
// The pictures' share of showing a row: both pictures of each item in turn, as the display's
// last step shows them.
void BM_ShowItemPictures(benchmark::State& state) {
  Bench& b = Shared();
  const GameDocument& doc = *b.form->Document();
  ItemPictureView view(b.form->Components());
  std::vector<std::pair<QString, QString>> numbers;
  for (int n = 0; n < kItemCount; ++n) {
    numbers.emplace_back(
        QString::number(doc.ReadField(kAllItemsTable, n, 7, FieldType::kU8).value_or(0)),
        QString::number(doc.ReadField(kAllItemsTable, n, 8, FieldType::kU8).value_or(0)));
  }
  std::size_t n = 0;
  for (auto _ : state) {
    const Status shown = view.Show(doc, numbers[n].first, numbers[n].second);
    if (!shown.ok()) state.SkipWithError("the big-items archive could not be opened");
    n = (n + 1) % numbers.size();
  }
}
BENCHMARK(BM_ShowItemPictures)->Unit(benchmark::kMicrosecond);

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
