// SPDX-License-Identifier: GPL-3.0-or-later
// Every error ends with exit status 2, a message naming the file and the line or the item and
// field, and every file of the game byte for byte as it was: an import is all or nothing.
#include "cli_fixture.h"

namespace tarvex::cli {
namespace {

// One import that must be refused. `file` is the name the content is written under, and it comes
// back in most of the expected messages.
struct BadImport {
  const char* name;
  const char* file;
  // A std::string because some contents hold NUL bytes. Those built from a literal with a NUL in
  // it pass the length too (25 bytes for NulInAText), as a plain conversion from the literal would
  // stop at the first NUL.
  std::string content;
  // Each part is searched for on its own, so wording between the parts, such as a parser's own
  // explanation, is not fixed by the test.
  std::vector<std::string> message;  // parts the message holds
};

// A valid first change comes before the fault in every case that allows it.
const BadImport kBadImports[] = {
    {"NotJson", "bad.json", "{\"items\": [{\"item\": 5, \"Weight\": 3,}]}",
     {"bad.json: not valid JSON", "line 1"}},
    {"NotCsv", "bad.csv", "item,ShortName\r\n5,\"open quote\r\n",
     {"bad.csv line ", "not valid CSV"}},
    {"UnknownItem", "bad.csv", "item,Weight\r\n5,3\r\n351,3\r\n",
     {"bad.csv line 3: no item 351 in this game (items run 0..350)"}},
    {"UnknownField", "bad.json", "{\"items\": [{\"item\": 5, \"Weight\": 3, \"Wieght\": 4}]}",
     {"bad.json items[0]: item 5, Wieght: unknown field"}},
    {"UnknownColumn", "bad.csv", "item,Weight,Wieght\r\n5,3,4\r\n",
     {"bad.csv line 1: unknown column \"Wieght\" in the items table"}},
    {"ValueDoesNotFit", "bad.csv", "item,Weight\r\n5,3\r\n6,300\r\n",
     {"bad.csv line 3: item 6, Weight: 300 does not fit the field (0..255)"}},
    {"NotANumber", "bad.csv", "item,Weight\r\n5,3\r\n6,12kg\r\n",
     {"bad.csv line 3: item 6, Weight: '12kg' is not a valid integer value"}},
    {"NoSuchListEntry", "bad.json",
     "{\"items\": [{\"item\": 5, \"Weight\": 3}, {\"item\": 170, \"ArmourType\": \"Шлем\"}]}",
     {"bad.json items[1]: item 170, ArmourType: no entry \"Шлем\" in the list ArmourType"}},
    {"FieldOfAnotherBand", "bad.json", "{\"items\": [{\"item\": 5, \"Weight\": 3, \"ArmourStr\": 5}]}",
     {"item 5, ArmourStr: has no such field"}},
    {"TextOutsideTheCodePage", "bad.csv", "item,ShortName\r\n5,abc\r\n6,\xE2\x82\xAC\xE2\x98\x83\r\n",
     {"bad.csv line 3: item 6, ShortName: text", "Windows-1251 cannot hold"}},
    {"UnknownDevice", "bad.csv", "weapon,device\r\n5,Bipod\r\n6,Scope\r\n",
     {"bad.csv line 3: weapon 6, device: no device \"Scope\""}},
    {"BuiltInWithoutThePatch", "bad.json",
     "{\"items\": [{\"item\": 5, \"Weight\": 3}], \"integrated\": [{\"weapon\": 5, \"built_in\": \"Bipod\"}]}",
     {"bad.json: integrated: built-in devices need the integration patch"}},
    {"UnknownTable", "bad.json", "{\"items\": [], \"weapons\": []}", {"unknown table \"weapons\""}},
    {"SameFieldTwice", "bad.csv", "item,Weight\r\n5,3\r\n5,4\r\n",
     {"bad.csv line 3: item 5, Weight: given twice"}},
    {"NestedDeepInACell", "bad.json",
     "{\"items\": [{\"item\": 5, \"ShortName\": " + std::string(70000, '[') + std::string(70000, ']') + "}]}",
     {"bad.json: items[0].ShortName: nested deeper than the format allows"}},
    {"NestedDeepInTheBuild", "bad.json",
     "{\"build\": {\"row\": " + std::string(70000, '[') + std::string(70000, ']') + "}}",
     {"bad.json: build.row[0]: nested deeper than the format allows"}},
    {"IntegerPastSigned64Bits", "bad.json", "{\"items\": [{\"item\": 5, \"Durability\": 18446744073709551614}]}",
     {"item 5, Durability: 18446744073709551614 does not fit the field"}},
    {"NulInAText", "bad.csv", std::string("item,ShortName\r\n5,ab\0cd\r\n", 25),
     {"bad.csv line 2: item 5, ShortName: the value holds a NUL character"}},
    {"NulInANumber", "bad.json", std::string("{\"items\": [{\"item\": 5, \"Weight\": \"1\\u00002\"}]}"),
     {"item 5, Weight: the value holds a NUL character"}},
    {"NotUtf8Json", "bad.json", "{\"items\": [{\"item\": 5,\n \"ShortName\": \"\xFF\"}]}",
     {"bad.json line 2, column 16: byte 0xFF is not UTF-8; the file must be UTF-8"}},
    {"NotUtf8Csv", "bad.csv", "item,ShortName\r\n5,\xC3\x28\r\n",
     {"bad.csv line 2, column ShortName: byte 195 is not UTF-8; the file must be UTF-8"}},
    {"Utf16", "bad.csv", std::string("\xFF\xFEi\0t\0e\0m\0", 10), {"bad.csv: the file is UTF-16; it must be UTF-8"}},
    {"KeyTwice", "bad.json", "{\"items\": [{\"item\": 5, \"Weight\": 3, \"Weight\": 4}]}",
     {"bad.json: items[0]: key \"Weight\" given twice"}},
    {"LongColumnNameCut", "bad.csv", "item," + std::string(1 << 20, 'W') + "\r\n5,3\r\n",
     {"bad.csv line 1: unknown column \"WWW", "\u2026 (1048576 bytes)\""}},
};

// Holds both the game and the import file, so one snapshot of the folder covers them together.
class ImportErrors : public ::testing::TestWithParam<BadImport> {
 protected:
  TempDir dir;
};

// Runs one bad import against a new game and checks status, message, output and files. In
// ValueDoesNotFit the row for item 5 sets a valid weight of 3 and only the next row fails with
// 300; the change to item 5 must then be neither printed nor saved. This is what a reader that
// applied rows as it went would get wrong.
TEST_P(ImportErrors, ExitTwoNameThePlaceAndWriteNothing) {
  const BadImport& c = GetParam();
  const SyntheticGame game = MakeGame(dir.path(), "game", 2);
  const fs::path file = dir.path() / c.file;
  Put(file, c.content);
  // Taken after the import file is in place, so that file is part of the state that must stay
  // unchanged.
  const Snapshot before = Files(dir.path());
  const RunResult r = RunTool({"import", Str(game.exe_path), Str(file)});
  EXPECT_EQ(r.status, 2) << r.out;
  // The printed message is cut to 400 bytes to keep a failure readable if a huge value ever ends
  // up in it whole.
  for (const std::string& part : c.message) EXPECT_NE(r.err.find(part), std::string::npos) << r.err.substr(0, 400);
  // LongColumnNameCut has a column name of 1048576 bytes, and two other cases nest 70000 brackets
  // deep. The bound holds for each case, so no message may repeat such input in full.
  EXPECT_LT(r.err.size(), 1000u) << "a bad value is named by a short prefix";
  EXPECT_EQ(r.out, "") << "no change is printed before the import is known to apply whole";
  EXPECT_TRUE(Differing(before, Files(dir.path())).empty());
}

// The case names become test names, so each has to be unique and made of letters and digits, as
// GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Cases, ImportErrors, ::testing::ValuesIn(kBadImports),
                         [](const auto& p) { return std::string(p.param.name); });

// Shared by the tests that need their own setup instead of a table of contents: games that do not
// open, dry runs, command-line arguments and failing saves.
class OpenErrors : public ::testing::Test {
 protected:
  TempDir dir;
};

// Three executables that cannot be opened as a game, each given to import, export and info. The
// same message is expected from all three commands, so a fault in opening must be told alike
// wherever it is met.
TEST_F(OpenErrors, UnknownBuildAndMissingDescriptionsNameTheFile) {
  const SyntheticGame game = MakeGame(dir.path(), "game", 2);
  const fs::path edit = dir.path() / "edit.csv";
  // The edit itself is valid, which leaves the game as the only reason for the import to fail.
  Put(edit, "item,Weight\r\n5,3\r\n");

  const fs::path stranger = dir.path() / "other.exe";
  // A readable file that matches no build, unlike missing.exe below, which is not there to be
  // read. The two have different messages.
  Put(stranger, std::string(5000, 'x'));
  // No loose item descriptions, and an archive without them.
  SyntheticGameOptions bare;
  bare.build = 2;
  // With only this option off the descriptions would be taken from the archive and the game would
  // open, so the next option is needed as well.
  bare.loose_descriptions = false;
  bare.descriptions_in_archive = false;
  auto no_texts = MakeSyntheticGame(dir.path() / "bare", bare);
  // `no_texts` is dereferenced in the case list below, so the test stops here if the game could
  // not be made.
  ASSERT_TRUE(no_texts.ok());

  struct Case {
    fs::path exe;
    std::string message;
  };
  for (const Case& c : {Case{stranger, "other.exe: not a known build"},
                        Case{no_texts->exe_path, "cannot open the item description file"},
                        Case{dir.path() / "missing.exe", "missing.exe: cannot open the file"}}) {
    // Taken anew for each executable, so a changed file is reported under the case that changed
    // it.
    const Snapshot before = Files(dir.path());
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"import", Str(c.exe), Str(edit)},
          std::vector<std::string>{"export", Str(c.exe)}, std::vector<std::string>{"info", Str(c.exe)}}) {
      const RunResult r = RunTool(args);
      EXPECT_EQ(r.status, 2) << args[0];
      EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
    EXPECT_TRUE(Differing(before, Files(dir.path())).empty()) << c.message;
  }
}

// A dry run is a success: status 0 and the changes listed as in a real import, with the last line
// saying that nothing was written.
TEST_F(OpenErrors, DryRunPrintsTheChangesAndWritesNothing) {
  const SyntheticGame game = MakeGame(dir.path(), "game", 2);
  const fs::path edit = dir.path() / "edit.csv";
  Put(edit, "item,Weight,ArmourType\r\n170,201,Поножи\r\n");
  const Snapshot before = Files(dir.path());
  const RunResult r = RunTool({"import", Str(game.exe_path), Str(edit), "--dry-run"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("item 170 Weight: "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("; dry run, nothing written\n"), std::string::npos) << r.out;
  EXPECT_TRUE(Differing(before, Files(dir.path())).empty());
}

// The game starts with its descriptions in the archive alone. Commands that only read, a dry run
// and a refused import must all leave the folder as it was; the first import that really saves
// creates the loose file.
TEST_F(OpenErrors, DescriptionsFromTheArchiveAreWrittenLooseOnlyByAWrite) {
  SyntheticGameOptions options;
  options.build = 2;
  options.loose_descriptions = false;  // only in the archive
  auto game = MakeSyntheticGame(dir.path() / "game", options);
  ASSERT_TRUE(game.ok());
  const SyntheticGame other = MakeGame(dir.path(), "other", 2);
  const fs::path edit = dir.path() / "edit.csv";
  Put(edit, "item,Weight\r\n5,201\r\n");
  const fs::path bad = dir.path() / "bad.csv";
  // 300 is outside the field's 0..255, so this import fails after the game, with its archived
  // descriptions, can already have been read.
  Put(bad, "item,Weight\r\n5,300\r\n");
  const Snapshot before = Files(dir.path());
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"info", Str(game->exe_path)},
        {"export", Str(game->exe_path), "-o", Str(dir.path() / "out" / "x.json")},
        {"diff", Str(game->exe_path), Str(other.exe_path)},
        {"import", Str(game->exe_path), Str(edit), "--dry-run"},
        {"import", Str(game->exe_path), Str(bad)}}) {
    // The status is left unchecked because it differs by design: the import of bad.csv fails, and
    // diff answers by what it finds. Only the files matter here.
    RunTool(args);
    EXPECT_EQ(Differing(before, Files(dir.path())), std::vector<std::string>{}) << args[0];
  }
  const RunResult r = RunTool({"import", Str(game->exe_path), Str(edit)});
  EXPECT_EQ(r.status, 0) << r.err;
  // The edit touches only a weight, yet the save also puts the item descriptions beside the game
  // as a loose file.
  EXPECT_TRUE(FileExists(game->item_desc_path));
  // The weight is 201 already, so the same import finds nothing to do. The loose file written by
  // the first run does not count as a change either.
  EXPECT_EQ(RunTool({"import", Str(game->exe_path), Str(edit)}).out, "no change; nothing written\n");
}

#ifndef _WIN32
// /dev/zero never reaches an end of file, so a reader that first took in the whole input would not
// return. The refusal has to come from counting what is read, at 32 MiB.
TEST_F(OpenErrors, AnEndlessInputIsRefusedAtTheSizeCap) {
  const SyntheticGame game = MakeGame(dir.path(), "game", 2);
  const RunResult r = RunTool({"import", Str(game.exe_path), "/dev/zero"});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("/dev/zero: larger than 32 MiB"), std::string::npos) << r.err;
}
#endif

// Covers wrong arguments, which end with 2, next to --help and --version, which end with 0.
TEST_F(OpenErrors, BadArgumentsExitTwoAndSayWhatIsWrong) {
  const SyntheticGame game = MakeGame(dir.path(), "game", 2);
  // One good name does not save the list: `weapons` is not a table, so the whole export is
  // refused.
  EXPECT_EQ(RunTool({"export", Str(game.exe_path), "--only", "items,weapons"}).status, 2);
  EXPECT_EQ(RunTool({"export", Str(game.exe_path), "--format", "xml"}).status, 2);
  EXPECT_EQ(RunTool({"export", Str(game.exe_path), "--format", "csv"}).status, 2) << "several tables need a folder";
  const RunResult unknown = RunTool({"frobnicate", Str(game.exe_path)});
  EXPECT_EQ(unknown.status, 2);
  // The expected text stops after `apply` without the closing bracket, so commands listed after it
  // do not break the test.
  EXPECT_NE(unknown.err.find("unknown command 'frobnicate' (commands: info, export, import, diff, apply"),
            std::string::npos) << unknown.err;
  EXPECT_EQ(RunTool({"--help"}).status, 0);
  const RunResult version = RunTool({"--version"});
  EXPECT_EQ(version.status, 0);
  // Only the leading "0." is fixed, so the rest of the version can change freely.
  EXPECT_TRUE(version.out.starts_with("tarvex-cli 0.")) << version.out;
  // A path that begins with a slash is a path, on Windows too (where such an argument could be
  // read as an option).
  const RunResult slash = RunTool({"info", "/no/such/folder/kdl.exe"});
  EXPECT_EQ(slash.status, 2);
  EXPECT_NE(slash.err.find("kdl.exe: cannot open the file"), std::string::npos) << slash.err;
}

TEST_F(OpenErrors, AWriteThatFailsSaysSoAndPrintsNoChange) {
  const SyntheticGame game = MakeGame(dir.path(), "game", 2);
  // The temporary file written beside the executable gets a name longer than a file system
  // allows, so the save fails wherever it runs and whoever runs it.
  const fs::path exe = game.folder / (std::string(240, 'k') + ".exe");
  // The new name has 244 characters. That fits the usual limit of 255, so the rename and the
  // opening of the game succeed, and only the longer name of the temporary file goes over it.
  fs::rename(game.exe_path, exe);
  const fs::path edit = dir.path() / "edit.csv";
  // This has to be a real change. An import that changes nothing ends with "no change; nothing
  // written" and would not reach the failing save.
  Put(edit, "item,Weight\r\n5,201\r\n");
  const Snapshot before = Files(dir.path());
  const RunResult r = RunTool({"import", Str(exe), Str(edit)});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "") << "no change is printed as made";
  EXPECT_NE(r.err.find(".exe: cannot write: "), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("; nothing written"), std::string::npos) << r.err;
  // The failed save must leave the game's files as they were, under the new name of the
  // executable.
  EXPECT_TRUE(Differing(before, Files(dir.path())).empty());
}

}  // namespace
}  // namespace tarvex::cli
