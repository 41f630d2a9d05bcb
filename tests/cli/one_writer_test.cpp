// SPDX-License-Identifier: GPL-3.0-or-later
// The command-line program as real processes against one game: two imports at once never mix
// their files, a rename that fails at any position leaves a set that is whole at the latest
// after the next open, and a report that cannot reach standard output is an error that says the
// files were written. strace holds a process between its renames or makes one fail.
#ifndef _WIN32
#include <sys/wait.h>
#endif

#include <cstdlib>

#include "cli_fixture.h"

namespace tarvex::cli {
namespace {

#ifndef _WIN32
std::string Quoted(const fs::path& p) { return "'" + Str(p) + "'"; }

int Shell(const std::string& command) { return std::system(command.c_str()); }

bool CanTrace() {
  return Shell("command -v strace >/dev/null 2>&1") == 0 && Shell("strace -f -o /dev/null true >/dev/null 2>&1") == 0;
}

// Runs what follows under strace. A sanitizer build's leak check cannot work in a traced
// process and would end it with a failure of its own: it is turned off there.
const std::string kTraced = "strace -f -o /dev/null -E ASAN_OPTIONS=detect_leaks=0 -e trace=rename ";

std::string Import(const fs::path& exe, const fs::path& file) {
  return std::string(TARVEX_CLI_PROGRAM) + " import " + Quoted(exe) + " " + Quoted(file);
}

// Two games made from the original by running the imports one after the other, and the original.
struct Sets {
  Snapshot old_set, first, second, both;
};

class OneWriter : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!CanTrace()) GTEST_SKIP() << "strace is missing or may not trace processes here";
    original = MakeGame(dir.path(), "original", 2);
    Put(first_edit, "item,Weight,ShortName\n3,14,Abc\n");
    Put(second_edit, "item,Price,MirandoName\n5,999,Def\n");
    sets.old_set = Files(original.folder);
    sets.first = After({first_edit});
    sets.second = After({second_edit});
    sets.both = After({first_edit, second_edit});
  }
  Snapshot After(std::initializer_list<fs::path> edits) {
    const fs::path copy = dir.path() / ("sequential" + std::to_string(copies++));
    fs::copy(original.folder, copy, fs::copy_options::recursive);
    for (const fs::path& e : edits) EXPECT_EQ(RunTool({"import", Str(copy / "kdl.exe"), Str(e)}).status, 0);
    return Files(copy);
  }
  fs::path FreshGame() {
    fs::remove_all(game);
    fs::copy(original.folder, game, fs::copy_options::recursive);
    return game / "kdl.exe";
  }

  TempDir dir;
  SyntheticGame original;
  fs::path first_edit = dir.path() / "first.csv", second_edit = dir.path() / "second.csv";
  fs::path game = dir.path() / "game";
  Sets sets;
  int copies = 0;
};

// The first import is held for a while as it enters its first file's rename (rename 1 puts the
// commit record in place); the second starts meanwhile. Held briefly, the second waits and runs
// after it, on what it wrote; held longer than a writer waits, the second is refused and writes
// nothing. Either way the game is one whole set that the successful imports made together.
TEST_F(OneWriter, TwoImportsAtOnceNeverMixTheirFiles) {
  struct Case {
    const char* what;
    int hold_ms;
    bool second_refused;
  };
  const Case cases[] = {{"held for a moment", 800, false}, {"held past the wait", 4500, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path exe = FreshGame();
    const fs::path out = dir.path() / "out";
    fs::create_directories(out);
    const std::string script =
        kTraced + "-e inject=rename:delay_enter=" + std::to_string(c.hold_ms * 1000) +
        ":when=2 " + Import(exe, first_edit) + " >" + Quoted(out / "1.out") + " 2>" + Quoted(out / "1.err") +
        " & first=$!; sleep 0.4; " + Import(exe, second_edit) + " >" + Quoted(out / "2.out") + " 2>" +
        Quoted(out / "2.err") + "; echo $? >" + Quoted(out / "2.rc") + "; wait $first; echo $? >" +
        Quoted(out / "1.rc");
    ASSERT_EQ(Shell(script), 0);
    EXPECT_EQ(Text(out / "1.rc"), "0\n") << Text(out / "1.err");
    const std::string second_err = Text(out / "2.err");
    if (c.second_refused) {
      EXPECT_EQ(Text(out / "2.rc"), "2\n");
      EXPECT_NE(second_err.find("tarvex.lock: another program is writing this game; nothing written"),
                std::string::npos)
          << second_err;
      EXPECT_TRUE(Differing(Files(game), sets.first).empty());
    } else {
      EXPECT_EQ(Text(out / "2.rc"), "0\n") << second_err;
      EXPECT_TRUE(Differing(Files(game), sets.both).empty());
    }
  }
}

// Rename N made to fail with EIO: the record's (1) and the executable's (2, replaced first)
// change nothing; a later one leaves the rest complete beside the files, says that the save is
// incomplete, and the next open finishes it.
TEST_F(OneWriter, ARenameFailingAtAnyPositionIsWholeAfterTheNextOpen) {
  const fs::path err = dir.path() / "err.txt";
  for (int n = 1; n <= 4; ++n) {
    SCOPED_TRACE("rename " + std::to_string(n) + " fails");
    const fs::path exe = FreshGame();
    const int status = Shell(kTraced + "-e inject=rename:error=EIO:when=" +
                             std::to_string(n) + " " + Import(exe, first_edit) + " >/dev/null 2>" + Quoted(err));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    const std::string said = Text(err);
    if (n <= 2) {
      EXPECT_NE(said.find("; nothing written"), std::string::npos) << said;
      EXPECT_EQ(Files(game), sets.old_set);  // no temporary or record left either
      continue;
    }
    EXPECT_NE(said.find("(after replacing " + Str(exe)), std::string::npos) << said;
    EXPECT_NE(said.find("; the save is incomplete; it is finished at the next open"), std::string::npos) << said;
    ASSERT_EQ(Shell(std::string(TARVEX_CLI_PROGRAM) + " info " + Quoted(exe) + " >/dev/null 2>" + Quoted(err)), 0);
    EXPECT_NE(Text(err).find("finished an interrupted save"), std::string::npos) << Text(err);
    EXPECT_EQ(Files(game), sets.first);
  }
}

TEST_F(OneWriter, AReportThatCannotBeWrittenFailsAndSaysTheFilesWereWritten) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  const fs::path exe = FreshGame();
  const fs::path err = dir.path() / "err.txt";
  const int status = Shell(Import(exe, first_edit) + " >/dev/full 2>" + Quoted(err));
  EXPECT_EQ(WEXITSTATUS(status), 2);
  EXPECT_NE(Text(err).find("cannot write the report to standard output; the files were written: " + Str(exe)),
            std::string::npos)
      << Text(err);
  EXPECT_EQ(Files(game), sets.first);
}
#endif

}  // namespace
}  // namespace tarvex::cli
