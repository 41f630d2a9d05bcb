// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/game/original_backup.h"

#include <gtest/gtest.h>

#include "core/base/file_io.h"
#include "support/temp_dir.h"

namespace tarvex {
namespace {

// Checks that a game's files are copied aside before a save changes them. The fixture lays out a
// small game and a backup root apart from it, and keeps an OriginalBackups state that stands for
// one opening of the game. Repeated calls with the same state reuse its folder and keep the first
// copies, while a fresh state starts a new folder.
class OriginalBackupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game = dir.path() / "Kordale";
    root = dir.path() / "data" / "tarvex" / "backups";
    fs::create_directories(game / "Data" / "BinaryData");
    files = {game / "Data" / "BinaryData" / "itemdesc.edt", game / "kdl.exe"};
    Put(files[0], {1, 2, 3});
    Put(files[1], {4, 5, 6, 7});
  }
  static void Put(const fs::path& p, const Bytes& b) { ASSERT_TRUE(WriteFileAtomically(p, b).ok()); }
  static Bytes Disk(const fs::path& p) {
    auto b = ReadWholeFile(p);
    // A file that cannot be read gives empty bytes, so a missing backup fails the comparison
    // instead of stopping the test.
    return b.ok() ? *b : Bytes{};
  }

  TempDir dir;
  fs::path game, root;
  std::vector<fs::path> files;
  OriginalBackups state;
};

TEST_F(OriginalBackupTest, CopiesEachOriginalOnceBelowGameAndTime) {
  ASSERT_TRUE(BackUpOriginals(state, root, game, files, 0).ok());
  const fs::path folder = state.folder;
  EXPECT_EQ(folder.parent_path(), GameBackupFolder(root, game));
  EXPECT_EQ(Disk(folder / "Data" / "BinaryData" / "itemdesc.edt"), (Bytes{1, 2, 3}));
  EXPECT_EQ(Disk(folder / "kdl.exe"), (Bytes{4, 5, 6, 7}));

  Put(files[1], {9});  // the save wrote it; a second save keeps the first copy
  // The later time, 100, must not start a second folder: the state already has one, and the
  // executable keeps its first four bytes there although the game's file is now {9}.
  ASSERT_TRUE(BackUpOriginals(state, root, game, files, 100).ok());
  EXPECT_EQ(state.folder, folder);
  EXPECT_EQ(Disk(folder / "kdl.exe"), (Bytes{4, 5, 6, 7}));
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.parent_path()), fs::directory_iterator()), 1);

  OriginalBackups next_open;  // the game opened again, saved in the same second: a folder beside
  ASSERT_TRUE(BackUpOriginals(next_open, root, game, files, 0).ok());
  EXPECT_NE(next_open.folder, folder);
  EXPECT_EQ(Disk(next_open.folder / "kdl.exe"), (Bytes{9}));
}

TEST_F(OriginalBackupTest, AFolderThatCannotBeMadeFailsWithItsPathAndLeavesTheGame) {
  Put(dir.path() / "data", {0});  // a file where the folders must go: nobody can make them
  const Status st = BackUpOriginals(state, root, game, files, 0);
  EXPECT_FALSE(st.ok());
  EXPECT_NE(st.path().find(PathText(dir.path() / "data")), std::string::npos) << st.ToString();
  // Nothing may be marked as done after a failure, or a later save could take the files for backed
  // up.
  EXPECT_TRUE(state.done.empty());
  EXPECT_EQ(Disk(files[1]), (Bytes{4, 5, 6, 7}));
}

TEST(BackupRoot, DataHomeThenHomeThenNone) {
#ifdef _WIN32
  GTEST_SKIP() << "the XDG data folder is a Linux rule; Windows keeps backups in LOCALAPPDATA";
#endif
  EXPECT_EQ(BackupRoot("/x/share", "/home/u"), fs::path("/x/share/tarvex/backups"));
  // A relative data folder is passed over as if it were unset, and the home folder is used.
  EXPECT_EQ(BackupRoot("relative", "/home/u"), fs::path("/home/u/.local/share/tarvex/backups"));
  EXPECT_EQ(BackupRoot(nullptr, "/home/u"), fs::path("/home/u/.local/share/tarvex/backups"));
  // With neither folder known the result is an empty path, not one relative to the working folder.
  EXPECT_TRUE(BackupRoot(nullptr, nullptr).empty());
  // Two games in folders of the same name must not share backups, so the name alone is not enough;
  // it stays at the front for the reader.
  EXPECT_NE(GameBackupFolder("/r", "/a/Kordale"), GameBackupFolder("/r", "/b/Kordale"));
  EXPECT_EQ(GameBackupFolder("/r", "/a/Kordale").filename().string().rfind("Kordale-", 0), 0u);
}

}  // namespace
}  // namespace tarvex
