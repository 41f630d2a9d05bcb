// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/gamedata/game_path.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/temp_dir.h"

namespace tarvex {
namespace {

// Lays out small folder trees on disk and checks which path a backslash-separated game path
// resolves to below the game folder. Touch makes a file together with its missing parents, so a
// test can describe its tree one file at a time. The resolved path need not exist, which is why
// the tests compare spellings. Lookups run with and without kept FolderListings, and the two agree
// as long as the tree does not change after the first listing.
void Touch(const fs::path& p) {
  fs::create_directories(p.parent_path());
  std::ofstream(p) << "x";
}

TEST(ResolveGamePath, MatchesExistingComponentsWithoutRegardToCase) {
  TempDir dir;
  const fs::path game = dir.path();
  Touch(game / "Data" / "BinaryData" / "ItemDesc.edt");
  // This folder stays empty, so in the GUN07.sti case the folder takes its spelling from disk and
  // the file name keeps the one asked for. The Bigitems cases also show that a trailing or doubled
  // backslash adds no component.
  fs::create_directories(game / "Data" / "BIGITEMS");

  struct Case {
    const char* asked;
    fs::path expected;
  };
  const Case cases[] = {
      {"\\data\\binarydata\\itemdesc.edt", game / "Data" / "BinaryData" / "ItemDesc.edt"},
      {"\\DATA\\BINARYDATA\\ITEMDESC.EDT", game / "Data" / "BinaryData" / "ItemDesc.edt"},
      {"\\Data\\Bigitems\\", game / "Data" / "BIGITEMS"},
      {"\\Data\\Bigitems\\\\GUN07.sti", game / "Data" / "BIGITEMS" / "GUN07.sti"},
      // Missing components keep the spelling asked for, also below a matched folder.
      {"\\data\\Interface", game / "Data" / "Interface"},
      {"\\data\\New\\Sub\\File.sti", game / "Data" / "New" / "Sub" / "File.sti"},
      {"\\data\\binarydata\\itemdesc.edt2", game / "Data" / "BinaryData" / "itemdesc.edt2"},
  };
  FolderListings listings;  // the same answers from listings kept across the lookups
  for (const Case& c : cases) {
    EXPECT_EQ(ResolveGamePath(game, c.asked), c.expected) << c.asked;
    EXPECT_EQ(ResolveGamePath(game, c.asked, &listings), c.expected) << c.asked << ", listings kept";
  }
}

TEST(ResolveGamePath, KeptListingsShowTheFoldersAsFirstListedUntilForgotten) {
  TempDir dir;
  const fs::path game = dir.path();
  Touch(game / "Data" / "a.sti");
  FolderListings listings;
  // Nothing matches yet, so the asked spelling comes back, and the listing of Data, still without
  // B.STI, stays in `listings`.
  EXPECT_EQ(ResolveGamePath(game, "\\data\\b.sti", &listings), game / "Data" / "b.sti");
  Touch(game / "Data" / "B.STI");
  // B.STI would match now, but the kept listing predates it. Code that adds files between lookups
  // has to call Forget() to have them found.
  EXPECT_EQ(ResolveGamePath(game, "\\data\\b.sti", &listings), game / "Data" / "b.sti");
  listings.Forget();
  EXPECT_EQ(ResolveGamePath(game, "\\data\\b.sti", &listings), game / "Data" / "B.STI");
}

TEST(ResolveGamePath, PrefersExactSpellingThenFirstInByteOrder) {
#ifdef _WIN32
  GTEST_SKIP() << "one Windows folder cannot hold data, Data and DATA side by side";
#else
  TempDir dir;
  const fs::path game = dir.path();
  // The same file goes into all three folders, so the result depends on the choice of folder
  // alone.
  Touch(game / "data" / "a.sti");
  Touch(game / "Data" / "a.sti");
  Touch(game / "DATA" / "a.sti");
  // The exact spelling wins although DATA sorts before it.
  EXPECT_EQ(ResolveGamePath(game, "\\Data\\a.sti"), game / "Data" / "a.sti");
  EXPECT_EQ(ResolveGamePath(game, "\\data\\a.sti"), game / "data" / "a.sti");
  // No exact spelling: "DATA" < "Data" < "data" in byte order.
  EXPECT_EQ(ResolveGamePath(game, "\\dAtA\\a.sti"), game / "DATA" / "a.sti");
  FolderListings listings;
  EXPECT_EQ(ResolveGamePath(game, "\\data\\a.sti", &listings), game / "data" / "a.sti");
  EXPECT_EQ(ResolveGamePath(game, "\\dAtA\\a.sti", &listings), game / "DATA" / "a.sti");
#endif
}

TEST(ResolveGamePath, FoldsOnlyAsciiLetters) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows file names are UTF-16: a name of Windows-1251 bytes cannot exist there (a Windows test covers Cyrillic names)";
#else
  TempDir dir;
  const fs::path game = dir.path();
  // Windows-1251 bytes of a Cyrillic name in lower and upper case are different bytes.
  const std::string lower = "\xE0\xE1.sti";
  const std::string upper = "\xC0\xC1.sti";
  // Only the lower-case name exists. Its bytes differ from the upper-case ones by 0x20 (0xE0 and
  // 0xC0), just as ASCII letters do, so folding by that bit without checking for a letter would
  // match wrongly.
  Touch(game / fs::path(std::u8string(lower.begin(), lower.end())));
  EXPECT_EQ(ResolveGamePath(game, "\\" + upper),
            game / fs::path(std::u8string(upper.begin(), upper.end())));
  Touch(game / "Mixed-1_b.STI");
  EXPECT_EQ(ResolveGamePath(game, "\\mixed-1_B.sti"), game / "Mixed-1_b.STI");
  // One differing character, = for -, makes the name a missing one, so it comes back as asked.
  EXPECT_EQ(ResolveGamePath(game, "\\mixed=1_B.sti"), game / "mixed=1_B.sti");
#endif
}

}  // namespace
}  // namespace tarvex
