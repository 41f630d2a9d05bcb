#include "cli/diff_games.h"

#include <algorithm>

#include "cli/cli_error.h"
#include "cli/open_for_cli.h"
#include "core/base/file_io.h"

namespace tarvex::cli {

namespace {

void DiffRows(const GameView& a, const GameView& b, TableId t, std::vector<Change>& out) {
  const std::vector<Column> cols_a = a.Columns(t);
  const std::vector<Column> cols_b = b.Columns(t);
  const int rows = std::min(a.RowCount(t), b.RowCount(t));
  for (int r = 0; r < rows; ++r) {
    for (const Column& c : cols_a) {
      if (c.kind == ColumnKind::kKey) continue;
      if (std::none_of(cols_b.begin(), cols_b.end(), [&](const Column& o) { return o.name == c.name; }))
        continue;  // texts one of the games has no description files for
      Json va = a.Read(t, r, c);
      Json vb = b.Read(t, r, c);
      // Item fields compare by their stored value: the same value may show differently
      // (a calibre named differently) and different values the same (two rates of fire).
      const auto sa = a.Stored(c, r), sb = b.Stored(c, r);
      const bool differ = c.kind == ColumnKind::kFlag ? va != vb : (sa ? sa != sb : va != vb);
      if (!differ) continue;
      if (va == vb && sa && sb) {
        va = va.dump() + " (" + std::to_string(*sa) + ")";
        vb = vb.dump() + " (" + std::to_string(*sb) + ")";
      }
      out.push_back({a.Where(t, r), c.name, std::move(va), std::move(vb)});
    }
  }
}

void DiffPairs(const GameView& a, const GameView& b, TableId t, std::vector<Change>& out) {
  const std::vector<DevicePair> pa = a.ReadPairs(t), pb = b.ReadPairs(t);
  std::vector<DevicePair> all;
  std::set_symmetric_difference(pa.begin(), pa.end(), pb.begin(), pb.end(), std::back_inserter(all));
  for (const DevicePair& p : all) {
    const bool in_a = std::binary_search(pa.begin(), pa.end(), p);
    out.push_back({std::string(TableOf(t).name) + " weapon " + std::to_string(p.weapon),
                   GameView::DeviceName(p.device).get<std::string>(), in_a, !in_a});
  }
}

}  // namespace

std::vector<Change> DiffGames(const GameView& a, const GameView& b) {
  std::vector<Change> changes;
  for (const TableDef& t : Tables()) {
    if (t.pairs) {
      DiffPairs(a, b, t.id, changes);
    } else {
      DiffRows(a, b, t.id, changes);
    }
  }
  return changes;
}

int RunDiff(const fs::path& game_a, const fs::path& game_b, std::ostream& out, std::ostream& err) {
  const std::string name_a = PathText(game_a), name_b = PathText(game_b);
  const std::unique_ptr<GameDocument> doc_a = OpenForCli(game_a, true);
  const std::unique_ptr<GameDocument> doc_b = OpenForCli(game_b, true);
  if (doc_a->BuildIndex != doc_b->BuildIndex) {
    throw CliError(name_a + " is build " + std::to_string(doc_a->BuildIndex) + " \"" +
                   doc_a->Build().name + "\", " + name_b + " build " +
                   std::to_string(doc_b->BuildIndex) + " \"" + doc_b->Build().name +
                   "\": only games of one build can be compared");
  }
  const GameView a(*doc_a), b(*doc_b);
  for (const auto& [view, name] : {std::pair{&a, &name_a}, std::pair{&b, &name_b}}) {
    if (!view->HasItemTexts())
      err << "tarvex-cli: " << *name << ": no description files; names and descriptions not compared\n";
  }
  const std::vector<Change> changes = DiffGames(a, b);
  for (const Change& c : changes) out << FormatChange(c) << "\n";
  return changes.empty() ? 0 : 1;
}

}  // namespace tarvex::cli
