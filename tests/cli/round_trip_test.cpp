// SPDX-License-Identifier: GPL-3.0-or-later
// Export then import onto the same game changes nothing: no change printed, no byte written.
#include "cli_fixture.h"

namespace tarvex::cli {
namespace {

class RoundTrip : public ::testing::TestWithParam<int> {
 protected:
  TempDir dir;
};

TEST_P(RoundTrip, JsonExportImportedOntoTheSameGameWritesNothing) {
  const SyntheticGame game = MakeGame(dir.path(), "game", GetParam());
  const fs::path json = dir.path() / "all.json";
  ASSERT_EQ(RunTool({"export", Str(game.exe_path), "-o", Str(json)}).status, 0);
  const Snapshot before = Files(game.folder);

  const RunResult r = RunTool({"import", Str(game.exe_path), Str(json)});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "no change; nothing written\n");
  EXPECT_TRUE(Differing(before, Files(game.folder)).empty());
  EXPECT_EQ(Text(json), RunTool({"export", Str(game.exe_path)}).out) << "stdout and -o agree";
}

TEST_P(RoundTrip, EveryCsvTableImportedOntoTheSameGameWritesNothing) {
  const SyntheticGame game = MakeGame(dir.path(), "game", GetParam());
  const fs::path csv = dir.path() / "csv";
  const RunResult exported = RunTool({"export", Str(game.exe_path), "--format", "csv", "-o", Str(csv)});
  ASSERT_EQ(exported.status, 0) << exported.err;
  const Snapshot before = Files(game.folder);

  int tables = 0;
  for (const auto& e : fs::directory_iterator(csv)) {
    ++tables;
    const RunResult r = RunTool({"import", Str(game.exe_path), Str(e.path())});
    EXPECT_EQ(r.status, 0) << e.path() << r.err;
    EXPECT_EQ(r.out, "no change; nothing written\n") << e.path();
  }
  EXPECT_EQ(tables, 11);
  EXPECT_TRUE(Differing(before, Files(game.folder)).empty());
}

// Texts a spreadsheet would take for formulas are data: exported as they are, so that the file
// imports back unchanged, and named on standard error. A negative number is none of them.
TEST(CsvExport, CellsASpreadsheetTakesForFormulasAreNamedAndWrittenAsTheyAre) {
  TempDir dir;
  const SyntheticGame game = MakeGame(dir.path(), "game", 2);
  const fs::path edit = dir.path() / "edit.csv";
  Put(edit, "item,ShortName,LongName,Accuracy\r\n5,=1+2,@SUM(A1),-5\r\n6,-7,+7 кг,\r\n");
  ASSERT_EQ(RunTool({"import", Str(game.exe_path), Str(edit)}).status, 0);

  const fs::path csv = dir.path() / "items.csv";
  const RunResult r = RunTool({"export", Str(game.exe_path), "--only", "items", "-o", Str(csv)});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "tarvex-cli: warning: " + Str(csv) + ": a spreadsheet would take 3 cells for formulas "
                   "(they begin with =, +, - or @; exported as they are):\n"
                   "  item 5 ShortName: \"=1+2\"\n"
                   "  item 5 LongName: \"@SUM(A1)\"\n"
                   "  item 6 LongName: \"+7 кг\"\n");
  EXPECT_NE(Text(csv).find("\r\n5,=1+2,@SUM(A1),"), std::string::npos);
  EXPECT_EQ(RunTool({"import", Str(game.exe_path), Str(csv)}).out, "no change; nothing written\n");
  EXPECT_EQ(RunTool({"export", Str(game.exe_path), "--only", "items", "--format", "json"}).err, "");
}

// Paths as a Windows user gives them: a Cyrillic folder (on Windows also with the drive letter
// and backslashes that PathText gives), the import file named in Cyrillic too.
TEST(RoundTripPaths, GameInACyrillicFolderIsEditedAndWrittenThere) {
  TempDir dir;
  SyntheticGameOptions options;
  options.build = 2;
  auto game = MakeSyntheticGame(dir.path() / PathFromText("Мои игры") / PathFromText("Кордейл"), options);
  ASSERT_TRUE(game.ok()) << game.status().ToString();
  const std::string exe = Str(game->exe_path);
  const fs::path edit = dir.path() / PathFromText("правка.csv");
  Put(edit, "item,Weight\r\n5,7\r\n6,9\r\n");

  const RunResult info = RunTool({"info", exe});
  EXPECT_EQ(info.status, 0) << info.err;
  EXPECT_NE(info.out.find(exe), std::string::npos) << info.out;
  const RunResult first = RunTool({"import", exe, Str(edit)});
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_NE(first.out.find("written: " + exe), std::string::npos) << first.out;
  const RunResult again = RunTool({"import", exe, Str(edit)});
  EXPECT_EQ(again.out, "no change; nothing written\n") << "the first import reached the files";
  const RunResult exported = RunTool({"export", exe, "--only", "items", "--format", "csv"});
  EXPECT_NE(exported.out.find("\r\n5,"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Builds, RoundTrip, ::testing::ValuesIn(kTestBuilds),
                         [](const auto& p) { return "Build" + std::to_string(p.param); });

}  // namespace
}  // namespace tarvex::cli
