// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/game/files_on_disk.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/base/file_io.h"
#include "core/game/open_game.h"
#include "core/game/save_game.h"
#include "support/synthetic_game.h"
#include "support/temp_dir.h"

namespace tarvex {
namespace {

void Write(const fs::path& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

TEST(FilesOnDisk, AnotherProgramsChangesAreFoundUntilTheNextSave) {
  TempDir dir;
  SyntheticGameOptions options;
  options.build = 2;
  auto game = MakeSyntheticGame(dir.path() / "game", options);
  ASSERT_TRUE(game.ok()) << game.status().ToString();
  OpenOutcome opened = OpenGameDocument(game->exe_path);
  ASSERT_TRUE(opened.doc);
  GameDocument& doc = *opened.doc;
  EXPECT_TRUE(FilesChangedOnDisk(doc).empty());

  // The same bytes written again later (a copy, a touch) are no change.
  const Bytes item = *ReadWholeFile(doc.ItemDescPath);
  Write(doc.ItemDescPath, item);
  fs::last_write_time(doc.ItemDescPath, fs::last_write_time(doc.ItemDescPath) + std::chrono::hours(1));
  EXPECT_TRUE(FilesChangedOnDisk(doc).empty());

  // One byte of the shop descriptions, and an executable grown by a byte: named in save order.
  Bytes shop = *ReadWholeFile(doc.ShopDescPath);
  shop[1000] ^= 0x20;
  Write(doc.ShopDescPath, shop);
  Bytes exe = doc.ExeImage;
  exe.push_back(0);
  Write(doc.ExePath, exe);
  EXPECT_EQ(FilesChangedOnDisk(doc), (std::vector<fs::path>{doc.ShopDescPath, doc.ExePath}));

  // What a save writes is what is remembered from then on.
  doc.ExeImage[100] ^= 1;
  ASSERT_TRUE(SaveGameFiles(doc).failure.ok());
  EXPECT_TRUE(FilesChangedOnDisk(doc).empty());

  fs::remove(doc.ItemDescPath);
  EXPECT_EQ(FilesChangedOnDisk(doc), std::vector<fs::path>{doc.ItemDescPath});
}

}  // namespace
}  // namespace tarvex
