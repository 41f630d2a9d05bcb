// SPDX-License-Identifier: GPL-3.0-or-later
// Mod files and byte-honest writes: random edits made through the window's edit rules, diffed
// to a mod file and applied onto a copy of the original, give the edited game byte for byte;
// an import reports exactly what diff shows afterwards; a second run changes nothing; mods
// that disagree with the game or each other are conflicts, and nothing is written.
#include <random>

#include "cli/cli_error.h"
#include "cli/uses_mods.h"
#include "cli_fixture.h"
#include "core/game/save_game.h"

namespace tarvex::cli {
namespace {

// The change lines of an import or apply, without the closing count.
std::vector<std::string> ChangeLines(const std::string& out) {
  std::vector<std::string> lines = Lines(out);
  if (!lines.empty()) lines.pop_back();
  return lines;
}

// Edits cells at random through the command line's view of the window's edit rules.
void EditAtRandom(GameDocument& doc, std::uint32_t seed) {
  GameView view(doc);
  std::mt19937 random(seed);
  const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const TableId tables[] = {TableId::kItems, TableId::kItems, TableId::kItems, TableId::kSounds,
                            TableId::kAmmoTypes, TableId::kAttach, TableId::kCombine2};
  for (int edit = 0; edit < 120; ++edit) {
    const TableId t = tables[pick(std::size(tables))];
    const std::vector<Column> cols = view.Columns(t);
    const Column& c = cols[1 + static_cast<std::size_t>(pick(static_cast<int>(cols.size()) - 1))];
    const int row = pick(view.RowCount(t));
    Json value;
    switch (c.kind) {
      case ColumnKind::kText: value = "Правка " + std::to_string(pick(1000)) + (pick(2) ? "\nстрока" : ""); break;
      case ColumnKind::kFlag: value = pick(2) == 1; break;
      case ColumnKind::kSlot: value = pick(65536); break;
      default:
        value = c.field->rule == FieldRule::kActionPoints ? pick(100)
                : c.field->type == FieldType::kI8         ? pick(256) - 128
                                                          : pick(256);
    }
    try {
      view.Write(t, row, c, value);
    } catch (const CliError&) {
      // A field the row does not have, a value its list cannot take: not an edit.
    }
  }
  for (int edit = 0; edit < 6; ++edit) {
    view.WritePair(TableId::kFits, {1 + pick(69), pick(kFitDeviceCount)}, pick(2) == 1);
  }
}

class ModRoundTrip : public ::testing::TestWithParam<int> {
 protected:
  TempDir dir;
};

TEST_P(ModRoundTrip, DiffThenApplyGivesTheEditedGameAndImportReportsWhatDiffShows) {
  for (const std::uint32_t seed : {3u, 11u}) {
    const fs::path root = dir.path() / std::to_string(seed);
    const SyntheticGame clean = MakeGame(root, "clean", GetParam(), seed);
    const fs::path edited = CopyGame(clean, root / "edited");
    {
      std::unique_ptr<GameDocument> doc = Open(edited);
      EditAtRandom(*doc, seed);
      ASSERT_TRUE(SaveGameFiles(*doc).failure.ok());
    }
    const fs::path mod = root / "mod.json";
    const RunResult diff = RunTool({"diff", Str(clean.exe_path), Str(edited), "--format", "json", "-o", Str(mod)});
    ASSERT_EQ(diff.status, 1) << diff.err;

    const fs::path target = CopyGame(clean, root / "target");
    const RunResult apply = RunTool({"apply", Str(target), Str(mod)});
    ASSERT_EQ(apply.status, 0) << apply.err << apply.out;
    EXPECT_EQ(Differing(Files(target.parent_path()), Files(edited.parent_path())), std::vector<std::string>{});
    EXPECT_EQ(RunTool({"diff", Str(clean.exe_path), Str(target)}).out,
              [&] { std::string s; for (auto& l : ChangeLines(apply.out)) s += l + "\n"; return s; }());
    EXPECT_EQ(RunTool({"apply", Str(target), Str(mod)}).out, "no change; nothing written\n");

    // A whole export of the edited game imported onto the original: what it prints is what
    // diff finds afterwards, and it settles.
    const fs::path exported = root / "edited.json";
    ASSERT_EQ(RunTool({"export", Str(edited), "-o", Str(exported)}).status, 0);
    const fs::path imported = CopyGame(clean, root / "imported");
    const RunResult import = RunTool({"import", Str(imported), Str(exported)});
    ASSERT_EQ(import.status, 0) << import.err;
    EXPECT_EQ(ChangeLines(import.out), Lines(RunTool({"diff", Str(clean.exe_path), Str(imported)}).out));
    EXPECT_EQ(RunTool({"import", Str(imported), Str(exported)}).out, "no change; nothing written\n");
  }
}

// 2 and 16 have overlapping record tables.
INSTANTIATE_TEST_SUITE_P(Builds, ModRoundTrip, ::testing::ValuesIn(kTestBuilds),
                         [](const auto& p) { return "Build" + std::to_string(p.param); });

class Mods : public ::testing::Test {
 protected:
  // A mod file made by diff from a CSV import on a copy of `clean`.
  fs::path ModOf(const SyntheticGame& clean, const std::string& name, const std::string& csv) {
    const fs::path exe = CopyGame(clean, dir.path() / name);
    const fs::path edit = dir.path() / (name + ".csv");
    Put(edit, csv);
    EXPECT_EQ(RunTool({"import", Str(exe), Str(edit)}).status, 0);
    const fs::path mod = dir.path() / (name + ".json");
    EXPECT_EQ(RunTool({"diff", Str(clean.exe_path), Str(exe), "--format", "json", "-o", Str(mod)}).status, 1);
    return mod;
  }
  TempDir dir;
};

TEST_F(Mods, MergeByFieldAndNameEveryConflict) {
  const SyntheticGame clean = MakeGame(dir.path(), "clean", 2, 1);  // item 3: Weight 12, Price 700
  const fs::path weight = ModOf(clean, "weight", "item,Weight\n3,14\n");
  const fs::path price = ModOf(clean, "price", "item,Price\n3,560\n");
  const fs::path heavier = ModOf(clean, "heavier", "item,Weight\n3,15\n");
  // Row 2: item 198's ArmourDur is item 131's ExpType.
  const fs::path armour = ModOf(clean, "armour", "item,ArmourDur\n198,11\n");
  const fs::path explosive = ModOf(clean, "explosive", "item,ExpType\n131,22\n");

  const Snapshot before = Files(clean.folder);
  const RunResult both = RunTool({"apply", Str(clean.exe_path), Str(weight), Str(heavier), Str(armour), Str(explosive)});
  EXPECT_EQ(both.status, 1);
  EXPECT_NE(both.out.find("conflict: item 3 Weight: the game has 12; " + Str(weight) + " sets 14, " +
                          Str(heavier) + " sets 15\n"), std::string::npos) << both.out;
  // The two mods' entries are one byte: each mod lists both fields.
  EXPECT_NE(both.out.find("conflict: item 131 ExpType: the game has "), std::string::npos) << both.out;
  EXPECT_NE(both.out.find(") set the same bytes differently (executable byte 0x"), std::string::npos) << both.out;
  EXPECT_NE(both.out.find("3 conflicts; nothing written"), std::string::npos);
  EXPECT_TRUE(Differing(before, Files(clean.folder)).empty());

  // Different fields of one item both apply; a mod already applied is no change.
  const RunResult merged = RunTool({"apply", Str(clean.exe_path), Str(weight), Str(price)});
  EXPECT_EQ(merged.status, 0) << merged.err;
  EXPECT_EQ(ChangeLines(merged.out).front(), "item 3 Weight: 12 \u2192 14");
  EXPECT_EQ(ChangeLines(merged.out)[1], "item 3 Price: 700 \u2192 560");
  EXPECT_EQ(RunTool({"apply", Str(clean.exe_path), Str(weight)}).out, "no change; nothing written\n");

  // The game moved on since the mod was made.
  const Snapshot applied = Files(clean.folder);
  const RunResult moved = RunTool({"apply", Str(clean.exe_path), Str(heavier)});
  EXPECT_EQ(moved.status, 1);
  EXPECT_EQ(moved.out, "conflict: item 3 Weight: the game has 14; " + Str(heavier) +
                           " changes 12 \u2192 15\n1 conflict; nothing written\n");
  EXPECT_TRUE(Differing(applied, Files(clean.folder)).empty());
}

TEST_F(Mods, TextsOfOneItemRenamedTogetherAreGivenByTheirTextsAlone) {
  const SyntheticGame clean = MakeGame(dir.path(), "clean", 2, 1);
  const fs::path mod = ModOf(clean, "names", "item,ShortName,LongName\n3,Варск,Пистолет Варск\n");
  // Writing each text gives its bytes: none are carried (each would add hundreds of bytes).
  EXPECT_EQ(Text(mod).find("_bytes"), std::string::npos) << Text(mod);
}

TEST_F(Mods, CellsThatWriteOneByteDifferentlyAreRefusedAndAgreeingOnesApply) {
  const SyntheticGame game = MakeGame(dir.path(), "game", 2);
  const fs::path clash = dir.path() / "clash.csv";
  Put(clash, "item,ArmourDur,ExpType\n198,11,\n131,,22\n");
  const Snapshot before = Files(dir.path());
  const RunResult refused = RunTool({"import", Str(game.exe_path), Str(clash)});
  EXPECT_EQ(refused.status, 2);
  EXPECT_NE(refused.err.find(Str(clash) + " line 2: item 198 ArmourDur 11 and " + Str(clash) +
                             " line 3: item 131 ExpType 22 write different values into the same "
                             "bytes (executable byte 0x"),
            std::string::npos) << refused.err;
  EXPECT_TRUE(Differing(before, Files(dir.path())).empty());

  // Cells that agree are one write, and both fields are reported: they are one byte.
  const fs::path agree = dir.path() / "agree.csv";
  Put(agree, "item,ArmourDur,ExpType\n198,22,\n131,,22\n");
  const RunResult done = RunTool({"import", Str(game.exe_path), Str(agree)});
  EXPECT_EQ(done.status, 0) << done.err;
  EXPECT_NE(done.out.find("item 131 ExpType: "), std::string::npos) << done.out;
  EXPECT_NE(done.out.find("item 198 ArmourDur: "), std::string::npos) << done.out;
  EXPECT_EQ(RunTool({"import", Str(game.exe_path), Str(agree)}).out, "no change; nothing written\n");
}

TEST_F(Mods, AFileOfAnotherBuildIsRefusedUnlessAnyBuildIsGiven) {
  const SyntheticGame game = MakeGame(dir.path(), "game", 16);
  const fs::path file = dir.path() / "other.json";
  Put(file, R"({"build": {"row": 2, "name": "V1.12 Rus"}, "items": [{"item": 3, "Weight": 33}]})");
  const fs::path mod = dir.path() / "mod.json";
  Put(mod, R"({"build": {"row": 2}, "changes": [{"item": 3, "field": "Weight", "from": 12, "to": 33}]})");
  const Snapshot before = Files(dir.path());
  for (const char* command : {"import", "apply"}) {
    const RunResult r = RunTool({command, Str(game.exe_path), Str(std::string(command) == "import" ? file : mod)});
    EXPECT_EQ(r.status, 2) << command;
    EXPECT_NE(r.err.find("was made for build 2 \"V1.12 Rus\", the game is build 16"), std::string::npos) << r.err;
  }
  EXPECT_TRUE(Differing(before, Files(dir.path())).empty());
  const RunResult any = RunTool({"import", Str(game.exe_path), Str(file), "--any-build"});
  EXPECT_EQ(any.status, 0) << any.err;
  EXPECT_NE(any.out.find("item 3 Weight: "), std::string::npos) << any.out;
  EXPECT_EQ(RunTool({"apply", Str(game.exe_path), Str(mod), "--any-build"}).out, "no change; nothing written\n");
}

TEST_F(Mods, PairTablesChangeOnlyThePairsGiven) {
  const SyntheticGame game = MakeGame(dir.path(), "game", 2);
  std::unique_ptr<GameDocument> doc = Open(game.exe_path);
  const GameView view(*doc);
  const std::vector<DevicePair> pairs = view.ReadPairs(TableId::kFits);
  ASSERT_FALSE(pairs.empty());
  const DevicePair gone = pairs.front();
  int weapon = 1, device = 0;
  while (view.HasPair(TableId::kFits, {weapon, device})) ++weapon;

  const fs::path fits = dir.path() / "fits.csv";
  Put(fits, "weapon,device,fits\n" + std::to_string(weapon) + "," + FitDevices[device].combo_name + ",\n" +
                std::to_string(gone.weapon) + "," + FitDevices[gone.device].combo_name + ",no\n");
  const RunResult r = RunTool({"import", Str(game.exe_path), Str(fits), "--dry-run"});
  EXPECT_EQ(r.status, 0) << r.err;
  std::vector<std::string> lines;
  for (const std::string& line : ChangeLines(r.out))
    if (line.starts_with("fits ")) lines.push_back(line);
  ASSERT_EQ(lines.size(), 2u) << r.out;
  EXPECT_EQ(lines[0], "fits weapon " + std::to_string(std::min(weapon, gone.weapon)) + " " +
                          FitDevices[weapon < gone.weapon ? device : gone.device].combo_name +
                          (weapon < gone.weapon ? ": no \u2192 yes" : ": yes \u2192 no"));
}

}  // namespace
}  // namespace tarvex::cli
