// SPDX-License-Identifier: GPL-3.0-or-later
// For generated pairs of games of one build, B given edge cases (list values no entry stores,
// the largest and smallest numbers): B's export imported into A gives A B's field bytes; the mod
// diff makes of A and B turns A into B and then changes nothing.
#include <random>

#include "cli/uses_mods.h"
#include "cli_fixture.h"
#include "core/game/save_game.h"

namespace tarvex::cli {
namespace {

// Stored values at the edges of each item field, on items chosen at random.
void GiveEdgeCases(GameDocument& doc, std::uint32_t seed) {
  GameView view(doc);
  std::mt19937 random(seed);
  for (const Column& c : view.Columns(TableId::kItems)) {
    // Action points per shot give back only the rates they round to: an export of the rate
    // as points cannot carry the others.
    if (c.field == nullptr || c.kind == ColumnKind::kFlag || c.field->rule == FieldRule::kActionPoints) continue;
    const std::int64_t max = (std::int64_t{1} << (8 * FieldWidth(c.field->type))) - 1;
    for (const std::int64_t stored : {std::int64_t{0}, max, max / 2 + 1, std::int64_t{3}, std::int64_t{200}}) {
      const int item = static_cast<int>(random() % kItemCount);
      // A signed field stores the same bits as a negative number.
      const std::int64_t bits = stored & max, sign = (max + 1) / 2;
      const bool is_signed = c.field->type == FieldType::kI8 || c.field->type == FieldType::kI16;
      if (view.Stored(c, item)) view.WriteStored(item, c, is_signed && bits >= sign ? bits - 2 * sign : bits);
    }
  }
}

class ModProperty : public ::testing::TestWithParam<int> {
 protected:
  TempDir dir;
};

TEST_P(ModProperty, ExportImportAndDiffApplyGiveTheOtherGame) {
  for (const std::uint32_t seed : {5u, 23u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const fs::path root = dir.path() / std::to_string(seed);
    const SyntheticGame a = MakeGame(root, "a", GetParam(), seed);
    const SyntheticGame b = MakeGame(root, "b", GetParam(), seed + 1);
    {
      std::unique_ptr<GameDocument> doc = Open(b.exe_path);
      GiveEdgeCases(*doc, seed);
      ASSERT_TRUE(SaveGameFiles(*doc).failure.ok());
    }
    // The export of B into a copy of A: every field as B has it. Pair tables are left out (an
    // import adds and removes only the pairs it names), and so are the executable's bytes that
    // no field explains (the seeds make them differ; an export holds fields only).
    const fs::path exported = root / "b.json";
    ASSERT_EQ(RunTool({"export", Str(b.exe_path), "--only",
                       "items,sounds,burst_sounds,ammo_types,attach,ammo_attach,exclude,combine2,combine3", "-o",
                       Str(exported)})
                  .status,
              0);
    const fs::path imported = CopyGame(a, root / "imported");
    const RunResult import = RunTool({"import", Str(imported), Str(exported)});
    ASSERT_EQ(import.status, 0) << import.err;
    std::string left;
    for (const std::string& line : Lines(RunTool({"diff", Str(imported), Str(b.exe_path)}).out))
      if (!line.starts_with("fits ") && !line.starts_with("executable ")) left += line + "\n";
    EXPECT_EQ(left, "");

    // The mod of A to B onto a copy of A: B's bytes, and no change the second time.
    const fs::path mod = root / "mod.json";
    ASSERT_EQ(RunTool({"diff", Str(a.exe_path), Str(b.exe_path), "--format", "json", "-o", Str(mod)}).status, 1);
    const fs::path target = CopyGame(a, root / "target");
    const RunResult applied = RunTool({"apply", Str(target), Str(mod)});
    ASSERT_EQ(applied.status, 0) << applied.err << applied.out.substr(0, 2000);
    const std::string after = RunTool({"diff", Str(target), Str(b.exe_path)}).out;
    EXPECT_TRUE(after.empty() || after.starts_with("executable fit table: ")) << after.substr(0, 2000);
    EXPECT_EQ(RunTool({"apply", Str(target), Str(mod)}).out, "no change; nothing written\n");
  }
}

INSTANTIATE_TEST_SUITE_P(Builds, ModProperty, ::testing::ValuesIn(kTestBuilds),
                         [](const auto& p) { return "Build" + std::to_string(p.param); });

}  // namespace
}  // namespace tarvex::cli
