// SPDX-License-Identifier: GPL-3.0-or-later
// Games whose files are not what they seem, through every reading command: each names the file
// and what is wrong with it, none blocks, and none writes anything into the game's folder.
#include <sys/stat.h>

#include <functional>

#include "cli_fixture.h"
#include "core/base/readable_file.h"

namespace tarvex::cli {
namespace {

#ifndef _WIN32

struct Hostile {
  const char* what;
  std::function<void(const fs::path&)> make;
  const char* detail;
};

const Hostile kHostiles[] = {
    {"named pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, kIsNamedPipe},
    {"device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, kIsDevice},
    {"folder", [](const fs::path& p) { fs::create_directory(p); }, kIsFolder},
    {"link loop", [](const fs::path& p) { fs::create_symlink(p.filename(), p); }, kIsLinkLoop},
    {"dangling link", [](const fs::path& p) { fs::create_symlink("nowhere", p); }, kIsDanglingLink},
};

class HostileGames : public ::testing::Test {
 protected:
  // A game without loose description files, so that every command reads the archive.
  SyntheticGame GameWithoutLooseTexts(const std::string& name) {
    SyntheticGameOptions options;
    options.loose_descriptions = false;
    auto game = MakeSyntheticGame(dir.path() / name, options);
    EXPECT_TRUE(game.ok());
    return *game;
  }
  TempDir dir;
};

TEST_F(HostileGames, EveryCommandNamesTheThingInTheArchivesPlace) {
  const SyntheticGame good = MakeGame(dir.path(), "good", 2);
  for (const Hostile& h : kHostiles) {
    SCOPED_TRACE(h.what);
    const SyntheticGame game = GameWithoutLooseTexts("game");
    const fs::path archive = game.folder / "Data" / "binarydata.slf";
    fs::remove(archive);
    h.make(archive);
    const Snapshot before = Files(game.folder);
    const std::string named = Str(archive) + ": cannot open the game's archive, which the missing "
                              "description file is taken from: " + h.detail;
    for (const std::vector<std::string>& command :
         {std::vector<std::string>{"info", Str(game.exe_path)},
          std::vector<std::string>{"export", Str(game.exe_path), "-o", Str(dir.path() / "out")}}) {
      SCOPED_TRACE(command.front());
      const RunResult r = RunTool(command);
      EXPECT_EQ(r.status, 2);
      EXPECT_NE(r.err.find(named), std::string::npos) << r.err;
    }
    // diff goes on without the texts, and says why.
    const RunResult d = RunTool({"diff", Str(good.exe_path), Str(game.exe_path)});
    EXPECT_NE(d.err.find("no description files (" + named + ")"), std::string::npos) << d.err;
    EXPECT_TRUE(Differing(before, Files(game.folder)).empty());
    EXPECT_FALSE(fs::exists(dir.path() / "out"));
    fs::remove_all(game.folder);
  }
}

// A loose path with something else than a file in it: the archive's copy is not taken, which
// a writing command would put in its place.
TEST_F(HostileGames, ALoosePathThatIsNoFileIsRefused) {
  for (const Hostile& h : kHostiles) {
    SCOPED_TRACE(h.what);
    const SyntheticGame game = GameWithoutLooseTexts("game");
    fs::create_directories(game.item_desc_path.parent_path());
    h.make(game.item_desc_path);
    const Snapshot before = Files(game.folder);
    const RunResult r = RunTool({"info", Str(game.exe_path)});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(Str(game.item_desc_path) + ": cannot open the item description file: " + h.detail),
              std::string::npos)
        << r.err;
    EXPECT_TRUE(Differing(before, Files(game.folder)).empty());
    fs::remove_all(game.folder);
  }
}

// info reads the archive's copy but writes it nowhere, and says so.
TEST_F(HostileGames, InfoSaysItWroteNothing) {
  const SyntheticGame game = GameWithoutLooseTexts("game");
  const Snapshot before = Files(game.folder);
  const RunResult r = RunTool({"info", Str(game.exe_path)});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("not loose: read out of \\Data\\binarydata.slf, nothing written"), std::string::npos)
      << r.out;
  EXPECT_TRUE(Differing(before, Files(game.folder)).empty());
  EXPECT_FALSE(fs::exists(game.item_desc_path));
}

// A folder whose name is no text in the locale (Windows-1251 bytes under UTF-8) opens.
TEST_F(HostileGames, AFolderNamedInAnotherEncodingOpens) {
  const SyntheticGame game = MakeGame(dir.path(), "\xC8\xE3\xF0\xE0", 2);
  const RunResult r = RunTool({"info", Str(game.exe_path)});
  EXPECT_EQ(r.status, 0) << r.err;
}

#endif  // _WIN32

}  // namespace
}  // namespace tarvex::cli
