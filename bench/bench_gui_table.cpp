// SPDX-License-Identifier: GPL-3.0-or-later
// The item table on a generated game, offscreen: opening it (the model and the first paint of
// the window), a paste of 1,000 cells, and showing item rows in the main window while it is
// open. Beside each, the same work without the table: a plain table view of the same texts
// painted in a window of the same size, the same 1,000 fields written straight into the
// document and recorded as one undo step, and the item rows shown with the table closed.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QStandardItemModel>
#include <QTableView>
#include <QTableWidget>
#include <cstdlib>

#include "core/game/document.h"
#include "core/game/edit_history.h"
#include "gui/app/tform1.h"
#include "gui/frame/main_window_layout.h"
#include "gui/frame/path_text.h"
#include "gui/frame/platform.h"
#include "gui/table/item_table_clipboard.h"
#include "gui/table/item_table_model.h"
#include "gui/table/item_table_view.h"
#include "gui/table/item_table_window.h"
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
    form = std::make_unique<TForm1>(&platform);
    form->show();
    QApplication::processEvents();
    form->OpenPath(QStringFromPath(game.exe_path));
    if (form->Document() == nullptr) std::abort();
  }
  // Вид → Таблица предметов: the window's one table.
  ItemTableWindow& Table() {
    form->Components().MI_ItemTable->trigger();
    return *form->findChild<ItemTableWindow*>(QStringLiteral("ItemTableWindow"));
  }
  ~Bench() {
    form->close();
    form.reset();
  }
};

Bench* g_bench = nullptr;
Bench& Shared() { return *g_bench; }

constexpr QSize kTableWindowSize(1000, 600);

void BM_OpenItemTable(benchmark::State& state) {
  Bench& b = Shared();
  for (auto _ : state) {
    auto* window = new ItemTableWindow(*b.form, *b.form, b.form.get());
    window->resize(kTableWindowSize);
    window->show();
    benchmark::DoNotOptimize(window->grab());
    state.PauseTiming();
    delete window;
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenItemTable)->Unit(benchmark::kMillisecond);

// Qt's own share: a table view of the same size over a model of the same texts, made and
// painted the same way.
void BM_FloorOpenPlainTable(benchmark::State& state) {
  Bench& b = Shared();
  ItemTableWindow reference(*b.form, *b.form, nullptr);
  const ItemTableModel& ours = reference.Model();
  QStandardItemModel texts(ours.rowCount(), ours.columnCount());
  for (int r = 0; r < ours.rowCount(); ++r)
    for (int c = 0; c < ours.columnCount(); ++c)
      texts.setItem(r, c, new QStandardItem(ours.CellText(r, c)));
  for (auto _ : state) {
    auto* window = new QWidget(b.form.get(), Qt::Window);
    auto* view = new QTableView(window);
    view->setModel(&texts);
    view->resize(kTableWindowSize);
    window->resize(kTableWindowSize);
    window->show();
    benchmark::DoNotOptimize(window->grab());
    state.PauseTiming();
    delete window;
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FloorOpenPlainTable)->Unit(benchmark::kMillisecond);

// 100 rows of 10 number columns pasted at item 201's Weight; two blocks alternate so that
// every paste changes every cell.
QString PasteBlock(int base) {
  std::vector<QStringList> rows;
  for (int r = 0; r < 100; ++r) {
    QStringList row;
    for (int c = 0; c < 10; ++c) row.append(QString::number((base + r + c) % 100));
    rows.push_back(row);
  }
  return TsvText(rows);
}

void BM_PasteThousandCells(benchmark::State& state) {
  Bench& b = Shared();
  ItemTableWindow& window = b.Table();
  QTableView* table = window.Table();
  table->sortByColumn(kItemColumn, Qt::AscendingOrder);
  const QString blocks[] = {PasteBlock(1), PasteBlock(2)};
  const int weight = FindTableColumn(QStringLiteral("Weight"));
  int n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    QApplication::clipboard()->setText(blocks[n++ % 2]);
    table->setCurrentIndex(table->model()->index(201, weight));
    state.ResumeTiming();
    window.PasteClipboard();
  }
  if (b.platform.messages != 0) state.SkipWithError("the paste reported an error");
  window.close();
}
BENCHMARK(BM_PasteThousandCells)->Unit(benchmark::kMillisecond);

// The same fields written straight into the document and recorded as one undo step.
void BM_FloorWriteThousandFields(benchmark::State& state) {
  GameDocument doc = *Shared().form->Document();
  EditHistory history;
  history.Reset(doc);
  const auto fields = ItemFields().subspan(0, 10);
  int n = 0;
  for (auto _ : state) {
    ++n;
    for (int r = 0; r < 100; ++r) {
      for (std::size_t c = 0; c < fields.size(); ++c) {
        const ItemField& f = fields[c];
        doc.WriteField(f.table, 201 + r, f.offset, f.type, (n + r + static_cast<int>(c)) % 100);
      }
    }
    benchmark::DoNotOptimize(history.Commit(doc, std::string(), {}));
  }
}
BENCHMARK(BM_FloorWriteThousandFields)->Unit(benchmark::kMillisecond);

// Each item row shown in turn, as clicking down the list does; argument 1 with the table
// open and sorted by name, 0 with it closed.
void BM_ShowItemRowTable(benchmark::State& state) {
  Bench& b = Shared();
  const bool open = state.range(0) != 0;
  if (open) {
    b.Table().Table()->sortByColumn(kShortNameColumn, Qt::AscendingOrder);
    QApplication::processEvents();
  }
  QTableWidget* annot = b.form->Components().Annot;
  int row = 0;
  for (auto _ : state) {
    annot->setCurrentCell(row, 1);
    row = (row + 1) % 351;
  }
  if (open) b.Table().close();
}
BENCHMARK(BM_ShowItemRowTable)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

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
