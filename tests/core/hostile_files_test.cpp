// SPDX-License-Identifier: GPL-3.0-or-later
// What stands in a game file's place when it is no file: opening refuses it, naming it and what
// it is, without blocking (a named pipe would hold a plain open for ever) and without writing.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>

#include "core/base/readable_file.h"
#include "core/game/open_game.h"
#include "gamedata_writers.h"
#include "support/synthetic_game.h"
#include "support/temp_dir.h"

namespace tarvex {
namespace {

#ifndef _WIN32

struct Hostile {
  const char* what;
  std::function<void(const fs::path&)> make;
  PathKind kind;
};

const Hostile kHostiles[] = {
    {"named pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
     PathKind::kNamedPipe},
    {"device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, PathKind::kDevice},
    {"folder", [](const fs::path& p) { fs::create_directory(p); }, PathKind::kFolder},
    {"link loop", [](const fs::path& p) { fs::create_symlink(p.filename(), p); }, PathKind::kLinkLoop},
    {"dangling link", [](const fs::path& p) { fs::create_symlink("nowhere", p); },
     PathKind::kDanglingLink},
};

// Every file of a folder with its size, links not followed: what a refusal must leave alone.
std::vector<std::pair<std::string, std::uintmax_t>> Listing(const fs::path& folder) {
  std::vector<std::pair<std::string, std::uintmax_t>> files;
  for (const auto& e : fs::recursive_directory_iterator(folder)) {
    const bool plain = fs::is_regular_file(e.symlink_status());
    files.emplace_back(e.path().string(), plain ? e.file_size() : 0);
  }
  std::sort(files.begin(), files.end());
  return files;
}

class HostileFiles : public ::testing::Test {
 protected:
  SyntheticGame Game(bool loose_descriptions) {
    SyntheticGameOptions options;
    options.loose_descriptions = loose_descriptions;
    auto game = MakeSyntheticGame(dir.path() / "game", options);
    EXPECT_TRUE(game.ok()) << game.status().ToString();
    return *game;
  }
  TempDir dir;
};

TEST_F(HostileFiles, ReadingRefusesWhatIsNoFileAndNamesIt) {
  for (const Hostile& h : kHostiles) {
    SCOPED_TRACE(h.what);
    const fs::path p = dir.path() / "thing";
    h.make(p);
    EXPECT_EQ(KindAt(p), h.kind);
    const auto read = ReadWholeFile(p);
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.status().path(), PathText(p));
    EXPECT_EQ(read.status().detail(), RefusalOf(h.kind));
    EXPECT_FALSE(ReadFilePrefix(p, 10).ok());
    EXPECT_FALSE(SlfArchive::Open(p).ok());
    fs::remove(p);
  }
}

// Each place opening reads (the executable, a loose description file, the archive a missing one
// comes from) holding each kind of thing: the failure names that place and what stands there,
// and the folder is left as it was (no loose copy written over it, no folder left behind).
TEST_F(HostileFiles, OpeningNamesTheThingInAFilesPlaceAndWritesNothing) {
  struct Place {
    const char* what;
    bool loose_descriptions;
    std::function<fs::path(const SyntheticGame&)> path;
    OpenFailure failure;
  };
  const Place places[] = {
      {"executable", true, [](const SyntheticGame& g) { return g.exe_path; }, OpenFailure::kCannotOpenExe},
      {"loose item descriptions", true, [](const SyntheticGame& g) { return g.item_desc_path; },
       OpenFailure::kCannotOpenItemDesc},
      {"loose path of a missing description file", false,
       [](const SyntheticGame& g) { return g.item_desc_path; }, OpenFailure::kCannotOpenItemDesc},
      {"archive of missing description files", false,
       [](const SyntheticGame& g) { return g.folder / "Data" / "binarydata.slf"; },
       OpenFailure::kCannotOpenArchive},
  };
  for (const Place& place : places) {
    for (const Hostile& h : kHostiles) {
      SCOPED_TRACE(std::string(place.what) + ", " + h.what);
      const SyntheticGame game = Game(place.loose_descriptions);
      const fs::path p = place.path(game);
      fs::create_directories(p.parent_path());
      fs::remove(p);
      h.make(p);
      // A copy can only be taken out of the archive when the description folder is missing.
      if (!place.loose_descriptions && place.failure == OpenFailure::kCannotOpenArchive)
        fs::remove_all(game.item_desc_path.parent_path());
      const auto before = Listing(game.folder);
      const OpenOutcome out = OpenGameDocument(p == game.exe_path ? p : game.exe_path);
      EXPECT_FALSE(out.doc);
      EXPECT_EQ(out.failure, place.failure);
      EXPECT_EQ(out.path, PathText(p));
      EXPECT_EQ(out.cause, OpenCause::kNotAFile);
      EXPECT_EQ(out.kind, h.kind);
      EXPECT_EQ(out.detail, RefusalOf(h.kind));
      EXPECT_EQ(Listing(game.folder), before);
      fs::remove_all(game.folder);
    }
  }
}

#endif  // _WIN32

}  // namespace
}  // namespace tarvex
