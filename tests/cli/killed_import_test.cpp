// SPDX-License-Identifier: GPL-3.0-or-later
// The command-line program killed for real in the middle of an import's renames (strace stops it
// with SIGKILL as it enters its N-th rename), then run again on the game: the next open settles
// what the killed process left, says so on standard error, and the game's files are one whole set.
#include <cstdlib>

#include "cli_fixture.h"

namespace tarvex::cli {
namespace {

#ifndef _WIN32
std::string Quoted(const fs::path& p) { return "'" + Str(p) + "'"; }

int Shell(const std::string& command) { return std::system(command.c_str()); }

TEST(KilledImport, NextOpenLeavesAWholeSetAndSaysWhatItDid) {
  TempDir dir;
  if (Shell("command -v strace >/dev/null 2>&1") != 0) GTEST_SKIP() << "strace is not installed";
  if (Shell("strace -f -o /dev/null true >/dev/null 2>&1") != 0) GTEST_SKIP() << "tracing processes is not permitted here";

  const SyntheticGame original = MakeGame(dir.path(), "original", 2);
  const fs::path edit = dir.path() / "edit.csv";
  Put(edit, "item,Weight,ShortName,MirandoName\n3,14,Abc,Def\n");
  const Snapshot old_set = Files(original.folder);
  fs::copy(original.folder, dir.path() / "whole", fs::copy_options::recursive);
  ASSERT_EQ(RunTool({"import", Str(dir.path() / "whole" / "kdl.exe"), Str(edit)}).status, 0);
  const Snapshot new_set = Files(dir.path() / "whole");
  ASSERT_EQ(Differing(old_set, new_set).size(), 3u);  // the executable and both description files

  const fs::path game = dir.path() / "game";
  const fs::path exe = game / "kdl.exe";
  const fs::path err = dir.path() / "err.txt";
  // Rename 1 puts the commit record in place; 2 to 4 replace the three files.
  for (int n = 1; n <= 4; ++n) {
    SCOPED_TRACE("killed at rename " + std::to_string(n));
    fs::remove_all(game);
    fs::copy(original.folder, game, fs::copy_options::recursive);
    const int killed = Shell("strace -f -o /dev/null -e trace=rename -e inject=rename:signal=SIGKILL:when=" +
                             std::to_string(n) + " " + TARVEX_CLI_PROGRAM + " import " + Quoted(exe) + " " +
                             Quoted(edit) + " >/dev/null 2>&1");
    ASSERT_NE(killed, 0);
    ASSERT_GT(Files(game).size(), old_set.size()) << "the killed import left its files";

    ASSERT_EQ(Shell(std::string(TARVEX_CLI_PROGRAM) + " info " + Quoted(exe) + " >/dev/null 2>" + Quoted(err)), 0);
    const std::string said = Text(err);
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find(n == 1 ? "removed leftover temporary files" : "finished an interrupted save"),
              std::string::npos)
        << said;
    EXPECT_TRUE(Differing(Files(game), n == 1 ? old_set : new_set).empty()) << said;
  }
}
#endif

}  // namespace
}  // namespace tarvex::cli
