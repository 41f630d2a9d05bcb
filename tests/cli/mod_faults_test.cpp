// SPDX-License-Identifier: GPL-3.0-or-later
// Mods that always apply: every mod diff makes applies to its source and then says "no
// change"; entries a game cannot take are refused by name, never a crash or a silent drop;
// conflicts are settled by --prefer and --keep, and without them nothing is written.
#include "cli/cli_error.h"
#include "cli/uses_mods.h"
#include "cli_fixture.h"
#include "core/attach/attach_matrix.h"
#include "core/attach/integration_patch.h"
#include "core/attach/relation_tables.h"
#include "core/game/save_game.h"
#include "mods/hex_bytes.h"
#include "mods/mod_file.h"

namespace tarvex::cli {
namespace {

std::string LastLine(const std::string& out) {
  const std::size_t end = out.find_last_not_of('\n');
  const std::size_t start = out.rfind('\n', end);
  return out.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1) + 1);
}

class ModFaults : public ::testing::Test {
 protected:
  // `edit` run on a copy of `clean`, saved, and diffed into a mod file.
  template <typename Edit>
  fs::path ModOf(const SyntheticGame& clean, const fs::path& from_exe, const std::string& name, Edit edit) {
    const fs::path exe = CopyGame(clean, dir.path() / name);
    // Removed first: MinGW's copy_file refuses to overwrite even when asked to.
    fs::remove(exe);
    fs::copy_file(from_exe, exe);
    {
      std::unique_ptr<GameDocument> doc = Open(exe);
      edit(*doc);
      EXPECT_TRUE(SaveGameFiles(*doc).failure.ok());
    }
    const fs::path mod = dir.path() / (name + ".json");
    EXPECT_EQ(RunTool({"diff", Str(from_exe), Str(exe), "--format", "json", "-o", Str(mod)}).status, 1);
    return mod;
  }
  TempDir dir;
};

// Mod files that name what the game cannot take: exit 2 naming the file, the entry and what is
// wrong, nothing written, with and without --dry-run.
struct BadMod {
  const char* name;
  std::string changes;  // the "changes" array's entries, or a whole file when it starts with {
  std::string message;
};

const BadMod kBadMods[] = {
    {"IntegratedDeviceThatIsNone", R"({"integrated": 6, "field": "X", "from": false, "to": true})",
     "mod.json changes[0]: integrated weapon 6 X: no device \"X\""},
    {"FitsDeviceThatIsNone", R"({"fits": 6, "field": "X", "from": false, "to": true})",
     "mod.json changes[0]: fits weapon 6 X: no device \"X\""},
    {"FitsWeaponPastTheItems", R"({"fits": 351, "field": "Bipod", "from": false, "to": true})",
     "mod.json changes[0]: fits weapon 351 Bipod: weapon 351 is no item (items run 0..350)"},
    {"FitsWeaponAtTheMatrixEnd", R"({"fits": 1023, "field": "Bipod", "from": false, "to": true})",
     "weapon 1023 is no item (items run 0..350)"},
    {"NoBuild", R"({"changes": [{"item": 3, "field": "Weight", "from": 12, "to": 14}]})",
     "mod.json: no \"build\": a mod file names the build it was made for"},
    {"UnknownFormat",
     R"({"format": "tarvex-mod/2", "build": {"row": 2}, "changes": []})",
     "mod.json: format \"tarvex-mod/2\" is not one this program reads (it reads \"tarvex-mod/1\")"},
    {"BytesOfUnequalLength", R"({"executable": 100, "from": "00 01", "to": "02"})",
     "mod.json changes[0]: executable : \"from\" and \"to\" give different numbers of bytes"},
    // The reader's own refusals win over what a member would be refused for.
    {"KeyGivenTwiceInAChange", R"({"item": "x", "item": 3, "field": "Weight", "from": 12, "to": 14})",
     "mod.json: changes[0]: key \"item\" given twice"},
    {"ValueNestedInAChange", R"({"item": "x", "field": "Weight", "from": {"a": 1}, "to": 14})",
     "mod.json: changes[0].from: nested deeper than the format allows"},
    {"ChangeThatIsNoObject", R"({"item": 3, "field": "Weight", "from": 12, "to": 14}, [3, "Weight"])",
     "mod.json changes[1]: a change is an object"},
};

class BadMods : public ::testing::TestWithParam<BadMod> {
 protected:
  TempDir dir;
};

TEST_P(BadMods, AreRefusedByNameAndWriteNothing) {
  const BadMod& c = GetParam();
  const SyntheticGame game = MakeGame(dir.path(), "game", 2);
  const fs::path mod = dir.path() / "mod.json";
  Put(mod, c.changes.starts_with("{\"changes\"") || c.changes.starts_with("{\"format\"")
               ? c.changes
               : R"({"format": "tarvex-mod/1", "build": {"row": 2}, "changes": [)" + c.changes + "]}");
  const Snapshot before = Files(dir.path());
  for (const bool dry : {true, false}) {
    std::vector<std::string> args = {"apply", Str(game.exe_path), Str(mod)};
    if (dry) args.push_back("--dry-run");
    const RunResult r = RunTool(args);
    EXPECT_EQ(r.status, 2) << r.out;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
  EXPECT_TRUE(Differing(before, Files(dir.path())).empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, BadMods, ::testing::ValuesIn(kBadMods),
                         [](const auto& p) { return std::string(p.param.name); });

// A list value whose shown entry stores another value (every armour type from 3 up shows
// "Creature Hide", which stores 4) is exported as the number stored, so that importing the
// export into another game gives the same bytes; checked for every list field.
TEST_F(ModFaults, ExportOfEveryListFieldGivesBackTheStoredValue) {
  const SyntheticGame a = MakeGame(dir.path(), "a", 2, 1);
  const fs::path b = CopyGame(a, dir.path() / "b");
  struct Odd {
    const char* field;
    int item;
    std::int64_t stored;
  };
  const Odd odd[] = {{"ArmourType", 170, 200}, {"ClipKind", 100, 5},        {"CursorType", 3, 9},
                     {"ItemClass", 3, 3},      {"LocknLoadSound", 3, 0x169}, {"ReloadSound", 3, 98},
                     {"WeaponType", 3, 200},   {"ExpType", 140, 30},         {"AmmoType", 3, 250}};
  {
    std::unique_ptr<GameDocument> doc = Open(b);
    GameView view(*doc);
    for (const Odd& o : odd) {
      for (const Column& c : view.Columns(TableId::kItems))
        if (c.name == o.field) view.WriteStored(o.item, c, o.stored);
    }
    ASSERT_TRUE(SaveGameFiles(*doc).failure.ok());
  }
  const fs::path exported = dir.path() / "b.json";
  ASSERT_EQ(RunTool({"export", Str(b), "--only", "items", "-o", Str(exported)}).status, 0);
  const RunResult imported = RunTool({"import", Str(a.exe_path), Str(exported)});
  ASSERT_EQ(imported.status, 0) << imported.err;
  EXPECT_EQ(RunTool({"diff", Str(a.exe_path), Str(b)}).out, "");
  for (const Odd& o : odd) {
    std::unique_ptr<GameDocument> doc = Open(a.exe_path);
    const GameView view(*doc);
    for (const Column& c : view.Columns(TableId::kItems))
      if (c.name == o.field) {
        EXPECT_EQ(view.Stored(c, o.item), o.stored) << o.field;
      }
  }
}

// Build 16: the integration patch and two built-in devices, diffed from the unpatched game,
// apply onto it (the patch's bytes before the devices that need them), as one mod or as two.
TEST_F(ModFaults, BuiltInDevicesApplyAfterThePatchTheSameCallBrings) {
  const SyntheticGame clean = MakeGame(dir.path(), "clean", 16);
  const auto patch = [](GameDocument& doc) { ASSERT_TRUE(ApplyIntegrationPatch(doc.ExeImage)); };
  const auto devices = [](GameDocument& doc) {
    GameView view(doc);
    view.WritePair(TableId::kIntegrated, {5, 3}, true);  // Bipod
    view.WritePair(TableId::kIntegrated, {7, 0}, true);  // Silencer
  };
  const fs::path whole = ModOf(clean, clean.exe_path, "whole", [&](GameDocument& doc) { patch(doc), devices(doc); });
  const fs::path patch_only = ModOf(clean, clean.exe_path, "patch", patch);
  const fs::path devices_only = ModOf(clean, dir.path() / "patch" / "kdl.exe", "devices", devices);

  for (const std::vector<fs::path>& mods : {std::vector<fs::path>{whole}, std::vector<fs::path>{patch_only, devices_only}}) {
    const fs::path target = CopyGame(clean, dir.path() / ("target" + std::to_string(mods.size())));
    std::vector<std::string> args = {"apply", Str(target)};
    for (const fs::path& m : mods) args.push_back(Str(m));
    const RunResult applied = RunTool(args);
    ASSERT_EQ(applied.status, 0) << applied.err << applied.out;
    EXPECT_NE(applied.out.find("integrated weapon 5 Bipod: no \u2192 yes"), std::string::npos) << applied.out;
    EXPECT_EQ(Differing(Files(target.parent_path()), Files(dir.path() / "whole")), std::vector<std::string>{});
    EXPECT_EQ(RunTool(args).out, "no change; nothing written\n");
  }
}

// Two games never saved by the editor: their fit tables are not in the editor's order. The
// mod diff makes applies, says "no change" the second time, carries no raw bytes inside the fit
// table (a save rebuilds them), and the note counts the bytes that differ, not a span.
TEST_F(ModFaults, DiffOfUnrelatedGamesAppliesOnceAndThenChangesNothing) {
  const SyntheticGame a = MakeGame(dir.path(), "a", 2, 1);
  const SyntheticGame b = MakeGame(dir.path(), "b", 2, 2);
  const fs::path mod = dir.path() / "mod.json";
  ASSERT_EQ(RunTool({"diff", Str(a.exe_path), Str(b.exe_path), "--format", "json", "-o", Str(mod)}).status, 1);

  std::unique_ptr<GameDocument> doc_a = Open(a.exe_path), doc_b = Open(b.exe_path);
  const TableSpan fit = RelationTableSpan(doc_a->Build(), RelationTable::kDeviceFit);
  const ModFile parsed = ReadModFile(mod);
  for (const ModEntry& e : parsed.entries) {
    if (e.table) continue;
    const std::size_t end = static_cast<std::size_t>(e.row) + HexByteCount(e.to.get<std::string>());
    EXPECT_TRUE(end <= fit.start || static_cast<std::size_t>(e.row) >= fit.end) << parsed.Where(e);
  }
  std::size_t differ = 0;
  for (std::size_t i = fit.start; i < fit.end; ++i) differ += doc_a->ExeImage[i] != doc_b->ExeImage[i];
  const std::string note = "executable fit table: " + std::to_string(differ) + " of its " +
                           std::to_string(fit.end - fit.start) + " bytes differ";
  EXPECT_NE(RunTool({"diff", Str(a.exe_path), Str(b.exe_path)}).out.find(note), std::string::npos);

  const RunResult applied = RunTool({"apply", Str(a.exe_path), Str(mod)});
  ASSERT_EQ(applied.status, 0) << applied.err << applied.out;
  // The note is no change of its own.
  const auto lines = static_cast<std::size_t>(std::count(applied.out.begin(), applied.out.end(), '\n'));
  EXPECT_TRUE(LastLine(applied.out).starts_with(std::to_string(lines - 2) + " changes; written: ")) << LastLine(applied.out);
  EXPECT_EQ(RunTool({"apply", Str(a.exe_path), Str(mod)}).out, "no change; nothing written\n");
  EXPECT_EQ(RunTool({"diff", Str(a.exe_path), Str(b.exe_path)}).out.find("item "), std::string::npos);
}

// CSV as spreadsheets save it: CR-only line ends name the right line; a Russian locale's
// semicolons are read as separators; a text longer than its field is cut with a warning.
TEST_F(ModFaults, CsvOfSpreadsheetsIsReadAndTextsCutAreTold) {
  const SyntheticGame game = MakeGame(dir.path(), "game", 2);
  const fs::path cr = dir.path() / "cr.csv";
  Put(cr, "item,Weight\r5,3\r6,300\r");
  const RunResult bad = RunTool({"import", Str(game.exe_path), Str(cr)});
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.err.find(Str(cr) + " line 3: item 6, Weight: 300 does not fit"), std::string::npos) << bad.err;

  const fs::path semi = dir.path() / "semi.csv";
  const std::string long_name(80, 'x');
  Put(semi, "item;Weight;ShortName\r\n5;7;\"a;b\"\r\n6;;" + long_name + "\r\n");
  const RunResult r = RunTool({"import", Str(game.exe_path), Str(semi)});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("item 5 Weight: "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("item 5 ShortName: "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\u2192 \"a;b\""), std::string::npos) << r.out;
  EXPECT_EQ(r.err, "tarvex-cli: warning: " + Str(semi) + " line 3: item 6, ShortName: cut to 70 of its 80 characters (the field holds no more)\n");
}

// Two modders' mods on one field: without a choice a conflict, nothing written; --prefer
// settles every conflict its mod takes part in by its values, --keep the others by the game's.
TEST_F(ModFaults, ConflictsAreSettledByPreferAndKeep) {
  const SyntheticGame clean = MakeGame(dir.path(), "clean", 2, 1);  // item 3: Weight 12, Price 700
  const auto set = [](const char* field, int item, int value) {
    return [=](GameDocument& doc) {
      GameView view(doc);
      for (const Column& c : view.Columns(TableId::kItems))
        if (c.name == field) view.Write(TableId::kItems, item, c, value);
    };
  };
  const fs::path anna = ModOf(clean, clean.exe_path, "anna", [&](GameDocument& d) { set("Weight", 3, 14)(d), set("Price", 5, 90)(d); });
  const fs::path boris = ModOf(clean, clean.exe_path, "boris", [&](GameDocument& d) { set("Weight", 3, 15)(d), set("Price", 5, 80)(d), set("Size", 3, 9)(d); });
  const fs::path vera = ModOf(clean, clean.exe_path, "vera", set("Weight", 4, 1));
  const fs::path game = CopyGame(clean, dir.path() / "game");
  const Snapshot before = Files(game.parent_path());

  const RunResult open = RunTool({"apply", Str(game), Str(anna), Str(boris), Str(vera)});
  EXPECT_EQ(open.status, 1);
  EXPECT_NE(open.out.find("conflict: item 3 Weight: the game has 12; " + Str(anna) + " sets 14, " + Str(boris) + " sets 15"),
            std::string::npos) << open.out;
  EXPECT_TRUE(open.out.ends_with("2 conflicts; nothing written\n")) << open.out;
  EXPECT_TRUE(Differing(before, Files(game.parent_path())).empty());

  const RunResult preferred = RunTool({"apply", Str(game), Str(anna), Str(boris), Str(vera), "--prefer", Str(boris), "--dry-run"});
  EXPECT_EQ(preferred.status, 0) << preferred.err;
  EXPECT_NE(preferred.out.find("conflict resolved, " + Str(boris) + " applied: item 3 Weight: the game has 12;"),
            std::string::npos) << preferred.out;
  for (const char* line : {"item 3 Weight: 12 \u2192 15", "item 5 Price: ", "\u2192 80", "item 3 Size: ", "item 4 Weight: "})
    EXPECT_NE(preferred.out.find(line), std::string::npos) << line << "\n" << preferred.out;
  EXPECT_EQ(preferred.out.find("\u2192 90"), std::string::npos) << preferred.out;

  const RunResult kept = RunTool({"apply", Str(game), Str(anna), Str(boris), Str(vera), "--keep"});
  EXPECT_EQ(kept.status, 0) << kept.err;
  EXPECT_NE(kept.out.find("conflict resolved, the game's value kept: item 3 Weight:"), std::string::npos) << kept.out;
  EXPECT_EQ(kept.out.find("item 3 Weight: 12 \u2192"), std::string::npos) << kept.out;
  EXPECT_NE(kept.out.find("item 3 Size: "), std::string::npos) << kept.out;
  EXPECT_NE(kept.out.find("item 4 Weight: "), std::string::npos) << kept.out;

  // The game moved on since Anna's mod was made: a conflict of the game with the mod, settled
  // for the mod; --prefer names one of the mods given.
  ASSERT_EQ(RunTool({"apply", Str(game), Str(boris)}).status, 0);
  EXPECT_EQ(RunTool({"apply", Str(game), Str(anna)}).status, 1);
  const RunResult moved = RunTool({"apply", Str(game), Str(anna), "--prefer", Str(anna)});
  EXPECT_EQ(moved.status, 0) << moved.out;
  EXPECT_NE(moved.out.find("item 3 Weight: 15 \u2192 14"), std::string::npos) << moved.out;
  const RunResult stranger = RunTool({"apply", Str(game), Str(anna), "--prefer", Str(vera)});
  EXPECT_EQ(stranger.status, 2);
  EXPECT_NE(stranger.err.find("--prefer " + Str(vera) + ": not one of the mod files given"), std::string::npos);
}

}  // namespace
}  // namespace tarvex::cli
