// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/config/config_lines.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <utility>

#include "core/base/file_io.h"
#include "support/temp_dir.h"

namespace tarvex {
namespace {

// Configuration text is checked as a list of raw byte lines, from parsing through lookup and
// editing to the file on disk. ToolPath reads a tool's path out of the lines, CommitToolPath
// changes or adds that one line, and WriteConfiguration joins the lines with CR LF. The ConfigFile
// tests take the same route through a real file in a temporary folder, where ReadConfiguration
// gives default lines and a false from_file if it cannot use the file. Text is compared as bytes,
// without conversion between encodings.
Bytes B(std::string_view s) { return Bytes(s.begin(), s.end()); }

// The bytes above 0x7F are written as escapes, so the expected header does not depend on the
// encoding of this source.
const std::string kHeader = "Kordale IDE \xD0\xE5\xE4\xE0\xEA\xF2\xEE\xF0: CONFIGURATION FILE";

// An ending closes a line instead of separating two: "a\nb\n" gives two lines, "\r\n" one empty
// line, and empty input none. CR LF counts as a single ending.
TEST(ParseConfigLines, EveryLineEndingSplits) {
  const std::pair<const char*, ConfigLines> cases[] = {
      {"", {}},
      {"x", {"x"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\rb", {"a", "b"}},
      {"a\nb\n", {"a", "b"}},
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"a\n\rb", {"a", "", "b"}},  // LF then CR: two endings
      {"\r\n", {""}},
      {"SLF= x \r\n", {"SLF= x "}},  // blanks are part of the line
  };
  for (const auto& [text, lines] : cases) EXPECT_EQ(ParseConfigLines(B(text)), lines) << text;
}

TEST(ToolPath, OnlyExactUpperCaseKeysCountAndTheLastWins) {
  // SLF=a and SLF=b are the two valid SLF lines, and the later one wins. The lower-case key, the
  // blank before the equals sign and the leading blank each spoil a match, though they come after
  // SLF=b.
  const ConfigLines lines = {"SLF=a",  "[Tools]", "SLF=b",        "slf=x",
                             "SLF =y", " SLF=z",  "STI= spaced ", "EDT="};
  EXPECT_EQ(ToolPath(lines, ToolKey::kSlf), "b");
  EXPECT_EQ(ToolPath(lines, ToolKey::kSti), " spaced ");
  // A key with nothing after the equals sign is an empty path, which differs from the nullopt of a
  // key that is absent.
  EXPECT_EQ(ToolPath(lines, ToolKey::kEdt), "");
  EXPECT_EQ(ToolPath({"slf=x", "SLF =x", "SLF"}, ToolKey::kSlf), std::nullopt);
  EXPECT_EQ(ToolPath(DefaultConfigLines(), ToolKey::kSti), std::nullopt);
}

TEST(CommitToolPath, ReplacesTheLastKeyLineInPlace) {
  ConfigLines lines = {"SLF=old1", "x", "SLF=old2", "y"};
  CommitToolPath(lines, ToolKey::kSlf, "new");
  EXPECT_EQ(lines, (ConfigLines{"SLF=old1", "x", "SLF=new", "y"}));
}

TEST(CommitToolPath, InsertsAtThreeFourFiveOrAppends) {
  // Settings accepted at once without a file: three empty paths at their places.
  ConfigLines lines = DefaultConfigLines();
  // The default lines take indexes 0..2, so the three commits land at 3, 4 and 5.
  CommitToolPath(lines, ToolKey::kSlf, "");
  CommitToolPath(lines, ToolKey::kSti, "");
  CommitToolPath(lines, ToolKey::kEdt, "");
  EXPECT_EQ(lines, (ConfigLines{kHeader, "", "[Tools]", "SLF=", "STI=", "EDT="}));

  ConfigLines longer = {"0", "1", "2", "3", "4", "5", "6"};
  CommitToolPath(longer, ToolKey::kSti, "p");
  EXPECT_EQ(longer, (ConfigLines{"0", "1", "2", "3", "STI=p", "4", "5", "6"}));

  ConfigLines shorter = {"0", "1"};
  // Index 5 lies past the end of a two-line list, so the line is appended.
  CommitToolPath(shorter, ToolKey::kEdt, "e");
  EXPECT_EQ(shorter, (ConfigLines{"0", "1", "EDT=e"}));
}

TEST(ConfigLines, InsertingOrReplacingALineKeepsEveryOtherLine) {
  struct Case {
    bool insert;
    std::size_t at;
    const char* text;
    ConfigLines after;
  };
  const Case cases[] = {
      {true, 0, "new", {"new", "", "bb", "c"}},
      {true, 2, "", {"", "bb", "", "c"}},
      {true, 3, "new", {"", "bb", "c", "new"}},
      {false, 0, "longer", {"longer", "bb", "c"}},
      {false, 1, "", {"", "", "c"}},
      {false, 1, "much longer", {"", "much longer", "c"}},
      {false, 2, "x", {"", "bb", "x"}},
  };
  for (const Case& c : cases) {
    ConfigLines lines = {"", "bb", "c"};
    if (c.insert) {
      lines.insert(c.at, c.text);
    } else {
      lines.replace(c.at, c.text);
    }
    EXPECT_EQ(lines, c.after) << (c.insert ? "insert at " : "replace at ") << c.at;
    // Appending after the edit shows that the list still knows where its end is, also when the
    // edit changed the length of the text.
    lines.push_back("end");
    EXPECT_EQ(lines[lines.size() - 1], "end");
  }
}

class ConfigFile : public ::testing::Test {
 protected:
  // dir must stay declared before ini, whose initialiser calls dir.path(); members are initialised
  // in order of declaration.
  TempDir dir;
  fs::path ini = dir.path() / "edit_kdl.ini";
};

TEST_F(ConfigFile, MissingOrUnopenableFileGivesTheDefaults) {
  Configuration none = ReadConfiguration(ini);
  EXPECT_FALSE(none.from_file);
  EXPECT_EQ(none.lines, (ConfigLines{kHeader, "", "[Tools]"}));
  // A folder of that name exists but cannot be opened as a file, which must give the defaults too.
  fs::create_directory(ini);
  EXPECT_FALSE(ReadConfiguration(ini).from_file);
}

TEST_F(ConfigFile, ReadOnlyFileGivesTheDefaultsAndIsNotReplaced) {
#ifdef _WIN32
  GTEST_SKIP() << "POSIX permission bits; a Windows test checks the read-only attribute instead";
#else
  if (::geteuid() == 0) GTEST_SKIP() << "root opens read-only files for writing";
  ASSERT_TRUE(WriteFileAtomically(ini, B("SLF=keep\r\n")).ok());
  ::chmod(ini.c_str(), 0444);
  const Configuration c = ReadConfiguration(ini);
  // Mode 0444 still allows reading, so the defaults here mean that a file which cannot be written
  // is not taken as the configuration.
  EXPECT_FALSE(c.from_file);
  // On POSIX, renaming over a read-only file needs write permission on the folder, not on the
  // file, so a write by replacement has to respect the file's mode itself.
  const Status st = WriteConfiguration(ini, c.lines);
  EXPECT_EQ(st.code(), StatusCode::kIoError);
  EXPECT_EQ(st.path(), PathText(ini));
  EXPECT_EQ(*ReadWholeFile(ini), B("SLF=keep\r\n"));
#endif
}

TEST_F(ConfigFile, WrittenWithCrLfAndOtherLinesKeptByteForByte) {
  const std::string cyrillic = "; \xCF\xF3\xF2\xFC \xEA \xF0\xE5\xE4\xE0\xEA\xF2\xEE\xF0\xF3";
  // The endings are mixed on purpose: LF then CR makes an empty line, and a lone CR, a CR LF and
  // an LF close the others.
  const std::string original = kHeader + "\n\r" + cyrillic + "\r[Tools]\r\nSTI=C:\\old\\sti.exe\n";
  ASSERT_TRUE(WriteFileAtomically(ini, B(original)).ok());

  Configuration c = ReadConfiguration(ini);
  ASSERT_TRUE(c.from_file);
  EXPECT_EQ(ToolPath(c.lines, ToolKey::kSti), "C:\\old\\sti.exe");
  CommitToolPath(c.lines, ToolKey::kSti, "/opt/\xD0\xE5\xE4/sti");
  ASSERT_TRUE(WriteConfiguration(ini, c.lines).ok());

  // Every ending has become CR LF, while the text of the lines other than STI is unchanged.
  EXPECT_EQ(*ReadWholeFile(ini),
            B(kHeader + "\r\n\r\n" + cyrillic + "\r\n[Tools]\r\nSTI=/opt/\xD0\xE5\xE4/sti\r\n"));
  EXPECT_EQ(ToolPath(ReadConfiguration(ini).lines, ToolKey::kSti), "/opt/\xD0\xE5\xE4/sti");
}

TEST_F(ConfigFile, DefaultsWrittenAtCloseLeaveThreeLines) {
  ASSERT_TRUE(WriteConfiguration(ini, ReadConfiguration(ini).lines).ok());
  // The last line gets its CR LF as well, and no empty tool keys are added.
  EXPECT_EQ(*ReadWholeFile(ini), B(kHeader + "\r\n\r\n[Tools]\r\n"));
}

TEST_F(ConfigFile, WriteIntoAMissingFolderIsReported) {
  const fs::path nowhere = dir.path() / "no" / "edit_kdl.ini";
  const Status st = WriteConfiguration(nowhere, DefaultConfigLines());
  EXPECT_FALSE(st.ok());
  // The error names the file that was asked for, not its missing folder.
  EXPECT_EQ(st.path(), PathText(nowhere));
}

}  // namespace
}  // namespace tarvex
