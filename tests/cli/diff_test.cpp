// SPDX-License-Identifier: GPL-3.0-or-later
// diff: exit status 0 for equal games, 1 with every differing field listed, 2 on an error.
#include "cli_fixture.h"

namespace tarvex::cli {
namespace {

// Each test gets its own temporary folder and builds its games in named subfolders of it.
class Diff : public ::testing::Test {
 protected:
  TempDir dir;
};

// The second comparison is with a game built separately under another folder, so the paths
// themselves must not count as a difference.
TEST_F(Diff, AGameEqualsItselfAndAFreshCopy) {
  const SyntheticGame a = MakeGame(dir.path(), "a", 2);
  const SyntheticGame b = MakeGame(dir.path(), "b", 2);
  for (const SyntheticGame* other : {&a, &b}) {
    const RunResult r = RunTool({"diff", Str(a.exe_path), Str(other->exe_path)});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
  }
}

TEST_F(Diff, ListsEveryEditedFieldAndAnswersOne) {
  const SyntheticGame a = MakeGame(dir.path(), "a", 19);
  const SyntheticGame b = MakeGame(dir.path(), "b", 19);
  const fs::path edit = dir.path() / "edit.csv";
  // An empty cell leaves its field alone: item 5 changes only its ShortName, item 170 all three
  // fields. With the burst sound below that makes five edited fields.
  Put(edit, "item,ShortName,Weight,ArmourType\r\n5,Новое имя,,\r\n170,Бронежилет,77,Поножи\r\n");
  ASSERT_EQ(RunTool({"import", Str(b.exe_path), Str(edit)}).status, 0);
  const fs::path sounds = dir.path() / "sounds.csv";
  Put(sounds, "burst_sound,LongName\r\n16,BURST\\NEW.WAV\r\n");
  ASSERT_EQ(RunTool({"import", Str(b.exe_path), Str(sounds)}).status, 0);

  const RunResult r = RunTool({"diff", Str(a.exe_path), Str(b.exe_path)});
  EXPECT_EQ(r.status, 1) << r.err;
  // Swapping the games swaps the values shown, but the status stays 1 whichever game holds the
  // edits.
  const RunResult back = RunTool({"diff", Str(b.exe_path), Str(a.exe_path)});
  EXPECT_EQ(back.status, 1);
  // Each edited field once, named as the export names it, A's value first.
  for (const char* line : {"item 5 ShortName: ", "item 170 ShortName: ", "item 170 Weight: ",
                           "\u2192 77\n", "item 170 ArmourType: ", "\u2192 \"Поножи\"\n",
                           "burst_sound 16 LongName: ", "\u2192 \"BURST\\\\NEW.WAV\"\n"}) {
    // B's value follows the arrow. Texts are printed in quotes with the backslash doubled, so the
    // single backslash imported in BURST\NEW.WAV is looked for as two.
    EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
  }
  // Five edits give five lines, and the bound leaves room for one more; a listing with many
  // unedited fields fails here.
  EXPECT_LE(std::count(r.out.begin(), r.out.end(), '\n'), 6) << r.out;
}

TEST_F(Diff, NamesAreLeftOutWhenAGameHasNoDescriptionFiles) {
  const SyntheticGame a = MakeGame(dir.path(), "a", 2);
  SyntheticGameOptions bare;
  bare.build = 2;
  bare.seed = 7;
  // Both sources have to be switched off, because a game without loose description files has them
  // read from its archive.
  bare.loose_descriptions = false;
  bare.descriptions_in_archive = false;
  auto b = MakeSyntheticGame(dir.path() / "b", bare);
  ASSERT_TRUE(b.ok());
  const RunResult r = RunTool({"diff", Str(a.exe_path), Str(b->exe_path)});
  // Texts that cannot be compared are neither a difference nor an error: the status stays 0 and
  // the omission is told on standard error.
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.err.find("names and descriptions not compared"), std::string::npos);
}

TEST_F(Diff, GamesOfTwoBuildsOrAMissingGameAreErrors) {
  const SyntheticGame a = MakeGame(dir.path(), "a", 2);
  const SyntheticGame b = MakeGame(dir.path(), "b", 0);
  const RunResult builds = RunTool({"diff", Str(a.exe_path), Str(b.exe_path)});
  // Status 2 keeps "cannot be compared" apart from the 1 that means "compared and different".
  EXPECT_EQ(builds.status, 2);
  EXPECT_NE(builds.err.find("only games of one build can be compared"), std::string::npos);
  const RunResult missing = RunTool({"diff", Str(a.exe_path), Str(dir.path() / "none.exe")});
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.err.find("none.exe"), std::string::npos) << missing.err;
}

}  // namespace
}  // namespace tarvex::cli
