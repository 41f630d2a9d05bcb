// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/gamedata/item_pictures.h"

#include <gtest/gtest.h>

#include "core/base/file_io.h"
#include "core/exe/build_table.h"
#include "core/gamedata_writers.h"
#include "support/temp_dir.h"

namespace tarvex {
namespace {

using testing::MakeSlf;
using testing::MakeSti;
using testing::StiSub;
using testing::TestPalette;

// Checks how item pictures are named, found and loaded for two builds whose file names differ. The
// fixture builds a small game folder from loose files and an archive, each picture carrying a
// number in its sub-image count and first palette byte, and Tags turns a loaded set back into
// those numbers. A test can thus tell from one list which source filled each slot. Small pictures
// are copied out of the archive as loose files, while big ones are read from it without leaving a
// copy.
const GameBuild& Standard() { return BuildTable[2]; }
const GameBuild& Di5() { return BuildTable[1]; }

TEST(ItemPictures, BuildNamesTheFiles) {
  // Di5() picks its build by position in the table, so the name is confirmed first; after a
  // reordering the cases below would test another build.
  ASSERT_EQ(std::string_view(Di5().name), kBuildNameDI5Rus);
  const std::string_view std_name = Standard().name;
  struct Case {
    std::string_view build;
    int group, picture;
    const char* name;
  };
  const Case cases[] = {
      {std_name, 0, 7, "GUN07.sti"},
      {std_name, 2, 15, "P2ITEM15.sti"},
      {std_name, 1, 112, "P1ITEM112.sti"},
      {std_name, 0, 9, "GUN09.sti"},
      {std_name, 0, 10, "GUN10.sti"},
      {std_name, 0, 0, "GUN00.sti"},
      {std_name, 10, 3, "P10ITEM03.sti"},
      {std_name, 0, -5, "GUN0-5.sti"},
      {std_name, -1, 12, "P-1ITEM12.sti"},
      {kBuildNameDI5Rus, 1, 3, "DI5i1t03.sti"},
      {kBuildNameDI5Rus, 2, 40, "DI5i2t40.sti"},
      {kBuildNameDI5Rus, 0, 7, "gwf07.sti"},
      {kBuildNameDI5Rus, 3, 5, "P3ITEM05.sti"},
      {kBuildNameDI5Rus, -2, 5, "DI5i-2t05.sti"},
  };
  for (const Case& c : cases) {
    // The picture number is padded to two characters and never cut: 3 gives 03, 112 stays 112, and
    // -5 already fills its two. Group 0 has a prefix of its own, and a negative group is printed
    // as it is.
    EXPECT_EQ(BigPictureFileName(c.build, c.group, c.picture), c.name) << c.name;
  }

  const char* standard[] = {"mdguns.sti", "mdp1items.sti", "mdp2items.sti", "mdp3items.sti"};
  const char* di5[] = {"DI5gns.sti", "DI5itm1.sti", "DI5itm2.sti", "mdp3items.sti"};
  for (int g = 0; g < 4; ++g) {
    EXPECT_EQ(SmallPictureFileName(std_name, g), standard[g]);
    EXPECT_EQ(SmallPictureFileName(kBuildNameDI5Rus, g), di5[g]);
  }
  // Groups run from 0 to 3; a number on either side gives an empty name rather than a failure.
  EXPECT_EQ(SmallPictureFileName(std_name, 4), "");
  EXPECT_EQ(SmallPictureFileName(std_name, -1), "");
}

// A picture file whose contents say which one it is: `tag` sub-images, palette entry 0 = tag.
Bytes Picture(int tag) {
  auto rgb = TestPalette();
  // The tag must fit in one byte, because it is stored in a palette byte and read back from the
  // one-byte count.
  rgb[0] = static_cast<std::uint8_t>(tag);
  std::vector<StiSub> subs(static_cast<std::size_t>(tag), StiSub{1, 1, {1, 7, 0}});
  return MakeSti(rgb, subs);
}

class GameFolder : public ::testing::Test {
 protected:
  void Put(const fs::path& relative, const Bytes& bytes) {
    // The parents are made first, so a test can name a nested file without preparing its folders.
    // They take the spelling given here, which matters where file names are case-sensitive.
    fs::create_directories((game() / relative).parent_path());
    ASSERT_TRUE(WriteFileAtomically(game() / relative, bytes).ok());
  }
  const fs::path& game() const { return dir_.path(); }
  // Tags of the loaded slots, -1 for empty ones; checks palette and count against the file.
  std::vector<int> Tags(const SmallPictureSet& set) {
    std::vector<int> tags;
    for (const SmallPictureSlot& s : set) {
      if (!s.loaded) {
        // An empty slot must hold no bytes either, so that a failed load cannot leave half a
        // picture behind.
        EXPECT_TRUE(s.file.empty());
        tags.push_back(-1);
        continue;
      }
      // Palette and count are derived again from the slot's own bytes, which catches a slot that
      // mixes the data of two files.
      EXPECT_EQ(s.palette, MakeDisplayPalette(s.file));
      EXPECT_EQ(s.count, s.file[kStiCountOffset]);
      tags.push_back(s.count);
    }
    return tags;
  }
  TempDir dir_;
};

TEST_F(GameFolder, SmallPicturesComeOutOfTheArchiveOnceAndStayLoose) {
  // A Linux copy of the game: folder and archive names in their own case, no Interface folder.
  fs::create_directories(game() / "DATA");
  // The entry names differ in case from the names the build asks for, so the match must ignore
  // case. The fifth entry has no slot in the set and must not disturb the four that do.
  Put("DATA/Interface.SLF", MakeSlf({{"MDGUNS.STI", Picture(1)},
                                     {"mdp1items.sti", Picture(2)},
                                     {"MdP2Items.sti", Picture(3)},
                                     {"mdp3items.sti", Picture(4)},
                                     {"mdp4items.sti", Picture(5)}}));
  SmallPictureSet set;
  set[0].loaded = true;  // whatever the set held before is dropped
  ASSERT_TRUE(LoadSmallPictures(game(), Standard().name, set).ok());
  EXPECT_EQ(Tags(set), (std::vector<int>{1, 2, 3, 4}));
  const char* loose[] = {"mdguns.sti", "mdp1items.sti", "mdp2items.sti", "mdp3items.sti"};
  for (int g = 0; g < 4; ++g) {
    // The loose copies carry the build's spelling, not the archive's: MDGUNS.STI is written as
    // mdguns.sti, byte for byte the same picture.
    EXPECT_EQ(*ReadWholeFile(game() / "DATA" / "Interface" / loose[g]), Picture(g + 1)) << g;
  }
  // The next opening needs no archive.
  fs::remove(game() / "DATA" / "Interface.SLF");
  SmallPictureSet again;
  ASSERT_TRUE(LoadSmallPictures(game(), Standard().name, again).ok());
  EXPECT_EQ(Tags(again), (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(GameFolder, LooseFilesWinAndMissingEntriesLeaveSlotsEmpty) {
  Put("Data/Interface/MDGUNS.STI", Picture(7));
  Put("Data/interface.slf", MakeSlf({{"mdguns.sti", Picture(1)}, {"mdp2items.sti", Picture(3)}}));
  SmallPictureSet set;
  ASSERT_TRUE(LoadSmallPictures(game(), Standard().name, set).ok());
  // Group 0 shows 7 from the loose file, not 1 from the archive. Group 2 comes from the archive,
  // and groups 1 and 3 are in neither place: their slots stay empty, yet the load as a whole
  // succeeds.
  EXPECT_EQ(Tags(set), (std::vector<int>{7, -1, 3, -1}));
  // An entry that was not found must not leave an empty loose file, which the next load would take
  // for the picture.
  EXPECT_FALSE(FileExists(game() / "Data" / "Interface" / "mdp1items.sti"));
}

TEST_F(GameFolder, LooseCopyThatCannotBeWrittenIsIgnored) {
  // A folder where the loose copy would go: the copy fails, the bytes are still used.
  fs::create_directories(game() / "Data" / "Interface" / "mdp1items.sti");
  Put("Data/interface.slf", MakeSlf({{"mdguns.sti", Picture(1)},
                                     {"mdp1items.sti", Picture(2)},
                                     {"mdp2items.sti", Picture(3)},
                                     {"mdp3items.sti", Picture(4)}}));
  SmallPictureSet set;
  ASSERT_TRUE(LoadSmallPictures(game(), Standard().name, set).ok());
  EXPECT_EQ(Tags(set), (std::vector<int>{1, 2, 3, 4}));
  // The folder in the way is left standing; the failed copy neither replaces nor removes it.
  EXPECT_TRUE(DirectoryExists(game() / "Data" / "Interface" / "mdp1items.sti"));
}

TEST_F(GameFolder, MissingArchiveStopsTheLaterGroups) {
  Put("Data/Interface/mdguns.sti", Picture(1));
  Put("Data/Interface/mdp3items.sti", Picture(4));
  SmallPictureSet set;
  const Status st = LoadSmallPictures(game(), Standard().name, set);
  EXPECT_EQ(st.code(), StatusCode::kNotFound);
  // With no archive on disk there is no spelling to match, so the path carries the name as it was
  // asked for.
  EXPECT_EQ(st.path(), PathText(game() / "Data" / "interface.slf"));
  // Groups load in order and stop at the first one that needs the archive. Group 0 is loose and
  // stays loaded, group 1 fails, and group 3 is never reached although its loose file exists.
  EXPECT_EQ(Tags(set), (std::vector<int>{1, -1, -1, -1}));

  // An empty game folder: the interface folder is made with its parent, then group 0 fails.
  TempDir empty;
  // The set still holds group 0 from the call before, so the four empty slots below show that a
  // failing load clears old contents too.
  const Status none = LoadSmallPictures(empty.path(), Standard().name, set);
  EXPECT_EQ(none.path(), PathText(empty.path() / "Data" / "interface.slf"));
  EXPECT_TRUE(DirectoryExists(empty.path() / "Data" / "Interface"));
  EXPECT_EQ(Tags(set), (std::vector<int>{-1, -1, -1, -1}));
}

TEST_F(GameFolder, Di5ReadsItsOwnLooseFilesForTheFirstThreeGroups) {
  Put("Data/Interface/DI5gns.sti", Picture(11));
  Put("Data/Interface/DI5itm2.sti", Picture(13));
  Put("Data/Interface/mdguns.sti", Picture(1));
  Put("Data/Interface/mdp1items.sti", Picture(2));
  Put("Data/interface.slf", MakeSlf({{"mdp3items.sti", Picture(4)}, {"DI5itm1.sti", Picture(12)}}));
  SmallPictureSet set;
  ASSERT_TRUE(LoadSmallPictures(game(), Di5().name, set).ok());
  // DI5itm1.sti is missing loose: its slot stays empty though the standard file and an archive
  // entry of its name exist. Group 3 is the standard file, taken out of the archive.
  EXPECT_EQ(Tags(set), (std::vector<int>{11, -1, 13, 4}));
  EXPECT_TRUE(FileExists(game() / "Data" / "Interface" / "mdp3items.sti"));
  EXPECT_FALSE(FileExists(game() / "Data" / "Interface" / "mdp2items.sti"));
  EXPECT_FALSE(FileExists(game() / "Data" / "Interface" / "DI5itm1.sti"));

  EXPECT_EQ(SmallPictureLabel(game(), Di5().name, 0),
            PathText(game() / "Data" / "Interface" / "DI5gns.sti"));
  // A group past the last has no file name, so its label is empty and not the bare folder path.
  EXPECT_EQ(SmallPictureLabel(game(), Di5().name, 4), "");
}

TEST_F(GameFolder, BigPictureLooseFirstThenArchive) {
  // GUN07 exists twice, loose with tag 1 and packed with tag 9, so the tag that comes back tells
  // which source was used.
  Put("data/BigItems/gun07.STI", Picture(1));
  Put("data/BigItems.slf", MakeSlf({{"gun08.STI", Picture(2)}, {"GUN07.sti", Picture(9)}}));
  // Appending an empty name leaves a separator at the end, so a file name can be joined on
  // directly.
  const std::string folder = PathText(game() / "data" / "BigItems" / "");
  const std::string archive = PathText(game() / "data" / "BigItems.slf");

  auto loose = LoadBigPicture(game(), Standard().name, 0, 7);
  ASSERT_TRUE(loose.ok()) << loose.status().ToString();
  EXPECT_EQ(loose->file, Picture(1));
  // A loose file is labelled with its spelling on disk, gun07.STI. A packed one is labelled with
  // the archive and the name asked for: GUN08.sti below, though the entry is spelled gun08.STI.
  EXPECT_EQ(loose->label, folder + "gun07.STI");

  auto packed = LoadBigPicture(game(), Standard().name, 0, 8);
  ASSERT_TRUE(packed.ok()) << packed.status().ToString();
  EXPECT_EQ(packed->file, Picture(2));
  EXPECT_EQ(packed->label, archive + " GUN08.sti");
  EXPECT_FALSE(FileExists(game() / "data" / "BigItems" / "GUN08.sti"));  // no loose copy

  auto missing = LoadBigPicture(game(), Standard().name, 1, 3);
  EXPECT_EQ(missing.status().code(), StatusCode::kNotFound);
  // The archive opened but lacks the entry, so the path names both. When the archive itself is
  // missing, the code is the same kNotFound but the path ends at the archive, and this tells the
  // two apart.
  EXPECT_EQ(missing.status().path(), archive + " P1ITEM03.sti");
  EXPECT_EQ(missing.status().detail(), kNoBigPictureEntry);

  fs::remove(game() / "data" / "BigItems.slf");
  EXPECT_EQ(LoadBigPicture(game(), Standard().name, 0, 7)->file, Picture(1));  // no archive needed
  auto no_archive = LoadBigPicture(game(), Standard().name, 0, 8);
  EXPECT_EQ(no_archive.status().code(), StatusCode::kNotFound);
  EXPECT_EQ(no_archive.status().path(), PathText(game() / "data" / "bigitems.slf"));
}

TEST_F(GameFolder, BigPictureWithDamagedArchiveEntry) {
  Bytes slf = MakeSlf({{"P2ITEM15.sti", Picture(3)}});
  // Sets the entry's length to 1 GiB in an archive of a few bytes, so its data would run far past
  // the end. The name still matches, which makes this corruption and not a missing entry.
  EncodeU32(&slf[testing::SlfRecordAt(slf, 0) + kSlfRecordDataLength], 1u << 30);
  Put("Data/bigitems.slf", slf);
  const auto r = LoadBigPicture(game(), Standard().name, 2, 15);
  EXPECT_EQ(r.status().code(), StatusCode::kCorrupt);
  EXPECT_EQ(r.status().path(), PathText(game() / "Data" / "bigitems.slf"));
}

}  // namespace
}  // namespace tarvex
