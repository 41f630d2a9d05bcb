// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/game/open_game.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "core/attach/attach_matrix.h"
#include "core/exe/build_table.h"
#include "gamedata_writers.h"
#include "support/temp_dir.h"

namespace tarvex {
namespace {

using testing::MakeSlf;
using testing::SlfRecordAt;

// Checks opening a game from its executable: recognising the build, finding the description files
// and loading the attachment matrix. The tests write a made-up executable that has just a build's
// size and signature, then put descriptions beside it, loose or in an archive. Opening prefers the
// loose files, otherwise extracts them from the archive and leaves loose copies for the next time.
// A failure must return no document, name the file at fault and leave no partial copies or new
// folder behind.
Bytes ExecutableOf(int build) {
  const GameBuild& b = BuildTable[build];
  Bytes exe(b.file_size, 0x90);
  std::copy(b.signature.begin(), b.signature.end(), exe.begin() + kSignatureOffset);
  return exe;
}

Bytes Pattern(std::size_t size, std::uint8_t seed) {
  Bytes b(size);
  // Each byte is seed + 13 * i, cut to eight bits: seed 1 gives 1, 14, 27. Two different seeds
  // differ at every position, so files that were swapped or mixed cannot compare equal.
  for (std::size_t i = 0; i < size; ++i) b[i] = static_cast<std::uint8_t>(seed + i * 13);
  return b;
}

// A game folder with verbs for the files opening looks at.
class OpenGame : public ::testing::Test {
 public:
  fs::path Folder() const { return dir.path() / "Game"; }
  fs::path Exe() const { return Folder() / "kdl.exe"; }
  fs::path BinaryData() const { return Folder() / "Data" / "BinaryData"; }
  // The description folder as the build table spells it, named while it does not exist.
  fs::path AskedBinaryData() const { return Folder() / "Data" / "binarydata"; }

  void WriteExe(const Bytes& exe) {
    // The atomic write needs its folder to exist. The ASSERT leaves just this helper, so a test
    // goes on after a failed write and fails again later on.
    fs::create_directories(Folder());
    ASSERT_TRUE(WriteFileAtomically(Exe(), exe).ok());
  }
  void WriteLoose(const std::string& name, const Bytes& bytes) {
    fs::create_directories(BinaryData());
    ASSERT_TRUE(WriteFileAtomically(BinaryData() / name, bytes).ok());
  }
  void WriteArchive(const std::vector<std::pair<std::string, Bytes>>& entries) {
    fs::create_directories(Folder() / "Data");
    ASSERT_TRUE(WriteFileAtomically(Folder() / "Data" / "binarydata.slf", MakeSlf(entries)).ok());
  }

  TempDir dir;
};

TEST_F(OpenGame, LooseFilesOfEveryBuildOpen) {
  for (int build = 0; build < kBuildCount; ++build) {
    SCOPED_TRACE(build);
    const GameBuild& b = BuildTable[build];
    WriteExe(ExecutableOf(build));
    // Drops the first 17 characters, the folder part of the build's path, and keeps the bare file
    // name for WriteLoose.
    const std::string item_name = fs::path(std::string(b.item_desc_file).substr(17)).string();
    WriteLoose(item_name, Pattern(kDescFileSize, 1));
    // A build without shop texts gets no second file, so it must open without asking for one;
    // NoShopTexts and the empty buffer below confirm it.
    if (b.HasShopTexts()) WriteLoose(std::string(b.shop_desc_file).substr(17), Pattern(kDescFileSize, 2));

    const OpenOutcome out = OpenGameDocument(Exe());
    ASSERT_EQ(out.failure, OpenFailure::kNone) << out.path;
    ASSERT_TRUE(out.doc);
    EXPECT_EQ(out.doc->BuildIndex, build);
    EXPECT_EQ(out.doc->ExeSize, b.file_size);
    EXPECT_EQ(out.doc->ExeImage.size(), b.file_size);
    EXPECT_EQ(out.doc->GameFolder, Folder());
    // The build's paths are spelled in lower case; the folder on disk is found without regard to case.
    EXPECT_EQ(out.doc->ItemDescPath, BinaryData() / item_name);
    EXPECT_EQ(out.doc->ItemDescBuffer, Pattern(kDescFileSize, 1));
    EXPECT_EQ(out.doc->NoShopTexts, !b.HasShopTexts());
    EXPECT_EQ(out.doc->ShopDescBuffer.size(), b.HasShopTexts() ? kDescFileSize : 0u);
    // Each build starts from an empty folder; a description left by the one before could otherwise
    // stand in for a file this build failed to find.
    fs::remove_all(Folder());
  }
}

TEST_F(OpenGame, ShortDescriptionFileIsZeroFilledAndLongOneCut) {
  WriteExe(ExecutableOf(2));
  WriteLoose("itemdesc.edt", Bytes(1000, 0x41));
  WriteLoose("mirandodesc.edt", Bytes(kDescFileSize + 77, 0x42));
  const OpenOutcome out = OpenGameDocument(Exe());
  ASSERT_TRUE(out.doc) << out.path;
  // The buffer has a fixed size whatever the file holds: 1000 bytes are followed by zeros up to
  // kDescFileSize, and the 77 bytes beyond it in the other file are dropped.
  Bytes expected(kDescFileSize, 0);
  std::fill_n(expected.begin(), 1000, 0x41);
  EXPECT_EQ(out.doc->ItemDescBuffer, expected);
  EXPECT_EQ(out.doc->ShopDescBuffer, Bytes(kDescFileSize, 0x42));
}

TEST_F(OpenGame, MissingDescriptionsAreTakenFromTheArchiveAndLeftLoose) {
  WriteExe(ExecutableOf(0));
  fs::create_directories(Folder() / "Data");
  // Entry 0 is the last record: the first match in entry order wins.
  WriteArchive({{"mirandodesc.edt", Pattern(kDescFileSize, 5)},
                {"ITEMDESC.EDT", Pattern(kDescFileSize, 3)},
                {"itemdesc.edt", Pattern(kDescFileSize, 4)},
                {"binarydata\\itemdesc.edt", Pattern(kDescFileSize, 9)}});
  const OpenOutcome out = OpenGameDocument(Exe());
  ASSERT_TRUE(out.doc) << out.path;
  EXPECT_EQ(out.doc->ItemDescBuffer, Pattern(kDescFileSize, 4));
  EXPECT_EQ(out.doc->ShopDescBuffer, Pattern(kDescFileSize, 5));
  // The folder was created as the game names it, and the loose copies are used next time.
  EXPECT_EQ(*ReadWholeFile(BinaryData() / "itemdesc.edt"), Pattern(kDescFileSize, 4));
  EXPECT_EQ(*ReadWholeFile(BinaryData() / "mirandodesc.edt"), Pattern(kDescFileSize, 5));
  fs::remove(Folder() / "Data" / "binarydata.slf");
  // With the archive gone, this succeeds only if the loose copies written by the first opening are
  // used.
  EXPECT_TRUE(OpenGameDocument(Exe()).doc);
}

// The two loose copies go in together: when the shop copy cannot be put in place (a folder
// stands there), the item copy is not left behind either, and the opening names the file.
TEST_F(OpenGame, LooseCopiesAreWrittenBothOrNeither) {
  WriteExe(ExecutableOf(2));
  WriteArchive({{"itemdesc.edt", Pattern(kDescFileSize, 4)},
                {"mirandodesc.edt", Pattern(kDescFileSize, 5)}});
  // A folder already holds the shop file's name. It is not a loose file, so opening turns to the
  // archive, and then the copy cannot be put there.
  fs::create_directories(BinaryData() / "mirandodesc.edt");
  const OpenOutcome out = OpenGameDocument(Exe());
  EXPECT_FALSE(out.doc);
  EXPECT_EQ(out.failure, OpenFailure::kCannotOpenShopDesc);
  EXPECT_EQ(out.path, PathText(BinaryData() / "mirandodesc.edt"));
  EXPECT_FALSE(fs::exists(BinaryData() / "itemdesc.edt"));
  // The one entry left is that blocking folder, so no temporary file from the failed write remains
  // either.
  EXPECT_EQ(std::distance(fs::directory_iterator(BinaryData()), fs::directory_iterator()), 1);
}

TEST_F(OpenGame, ExpansionBuildsTakeTheirOwnDescriptionName) {
  WriteExe(ExecutableOf(17));
  WriteArchive({{"Itmdsc25.edt", Pattern(kDescFileSize, 6)}});
  // The build is known by size and signature, not by file name, so the renamed executable still
  // opens.
  fs::rename(Exe(), Folder() / "kdlub.exe");
  const OpenOutcome out = OpenGameDocument(Folder() / "kdlub.exe");
  ASSERT_TRUE(out.doc) << out.path;
  EXPECT_EQ(out.doc->ItemDescBuffer, Pattern(kDescFileSize, 6));
  // The loose copy takes the build's lower-case name, not the entry's Itmdsc25.edt. The archive
  // held no shop description, and this build opened without one.
  EXPECT_TRUE(FileExists(BinaryData() / "itmdsc25.edt"));
}

TEST_F(OpenGame, FailuresNameTheirFile) {
  struct Case {
    const char* what;
    std::function<void(OpenGame&)> setup;
    OpenFailure failure;
    // A member function rather than a path, because the expected folder depends on the case:
    // AskedBinaryData where the folder is not on disk and the build's spelling is reported,
    // BinaryData where a setup has created it and the disk's spelling is.
    fs::path (OpenGame::*path)() const;
    const char* leaf;
  };
  const std::vector<Case> cases = {
      {"no executable", [](OpenGame&) {}, OpenFailure::kCannotOpenExe, &OpenGame::Exe, ""},
      {"unknown size",
       [](OpenGame& t) {
         Bytes exe = ExecutableOf(2);
         // One byte too many is enough: the size must match a build exactly, even with the right
         // signature.
         exe.push_back(0);
         t.WriteExe(exe);
       },
       OpenFailure::kUnknownBuild, &OpenGame::Exe, ""},
      {"unknown signature",
       [](OpenGame& t) {
         Bytes exe = ExecutableOf(2);
         // Flips a single bit of the signature and leaves the size right, so the signature check
         // alone must reject the file.
         exe[kSignatureOffset + 15] ^= 1;
         t.WriteExe(exe);
       },
       OpenFailure::kUnknownBuild, &OpenGame::Exe, ""},
      {"no description and no archive", [](OpenGame& t) { t.WriteExe(ExecutableOf(2)); },
       OpenFailure::kCannotOpenArchive, &OpenGame::Folder, "Data/binarydata.slf"},
      {"archive without the description",
       [](OpenGame& t) {
         t.WriteExe(ExecutableOf(2));
         t.WriteArchive({{"other.edt", Bytes(10, 1)}});
       },
       OpenFailure::kCannotOpenItemDesc, &OpenGame::AskedBinaryData, "itemdesc.edt"},
      {"no shop description",
       [](OpenGame& t) {
         t.WriteExe(ExecutableOf(2));
         // A loose item description gets opening past the first file, so the failure must come
         // from the shop one, which is neither loose nor in the archive.
         t.WriteLoose("itemdesc.edt", Bytes(10, 1));
         t.WriteArchive({{"itemdesc.edt", Bytes(10, 1)}});
       },
       OpenFailure::kCannotOpenShopDesc, &OpenGame::BinaryData, "mirandodesc.edt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.setup(*this);
    const OpenOutcome out = OpenGameDocument(Exe());
    EXPECT_FALSE(out.doc);
    EXPECT_EQ(out.failure, c.failure);
    fs::path expected = (this->*c.path)();
    // Appending an empty leaf would add a separator to the end of the path and break the
    // comparison.
    if (*c.leaf) expected /= c.leaf;
    EXPECT_EQ(out.path, PathText(expected));
    fs::remove_all(Folder());
  }
}

// A damaged entry is the archive's fault: the failure names the archive and the entry, says
// what is wrong, reads no entry larger than a description file may be, and leaves no folder.
TEST_F(OpenGame, DamagedArchiveEntriesNameTheArchiveAndTheEntry) {
  struct Case {
    const char* what;
    std::uint64_t data_length;
    // Zero keeps the small archive as it was built; any other value is the full size the file is
    // stretched to.
    std::uint64_t file_size;  // sparse beyond the written bytes
    OpenCause cause;
    const char* detail_mentions;
  };
  const Case cases[] = {
      {"past the end", 0x7FFFFFFF, 0, OpenCause::kEntryDamaged, "lies outside the archive"},
      {"1.5 GiB", 1536ull << 20, (1536ull << 20) + 4096, OpenCause::kEntryTooLarge, "1610612736 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteExe(ExecutableOf(2));
    const fs::path archive = Folder() / "Data" / "binarydata.slf";
    Bytes slf = MakeSlf({{"ItemDesc.edt", Bytes(100, 1)}});
    const std::size_t record = SlfRecordAt(slf, 0);
    // Changes the length in the record and not the data, so the archive claims more than was
    // written for it.
    EncodeU32(slf.data() + record + kSlfRecordDataLength, static_cast<std::uint32_t>(c.data_length));
    if (c.file_size != 0) {
      // The record moves to the end of the sparse file, its entry starting right after the header.
      Bytes tail(slf.begin() + static_cast<std::ptrdiff_t>(record), slf.end());
      EncodeU32(tail.data() + kSlfRecordDataOffset, 1024);
      slf.resize(1024);
      fs::create_directories(archive.parent_path());
      ASSERT_TRUE(WriteFileAtomically(archive, slf).ok());
      // Stretches the file to one record short of its full size, and the append then fills it
      // exactly. The entry runs from 1024 to 1610613760, which is 3072 bytes before the end, so it
      // lies inside the archive and its size is the one thing wrong.
      fs::resize_file(archive, c.file_size - kSlfRecordSize);
      std::ofstream(archive, std::ios::binary | std::ios::app)
          .write(reinterpret_cast<const char*>(tail.data()), static_cast<std::streamsize>(tail.size()));
    } else {
      fs::create_directories(archive.parent_path());
      ASSERT_TRUE(WriteFileAtomically(archive, slf).ok());
    }
    const OpenOutcome out = OpenGameDocument(Exe());
    EXPECT_FALSE(out.doc);
    // The description was found but cannot be read, so the archive is blamed; an entry that is
    // absent gives kCannotOpenItemDesc instead.
    EXPECT_EQ(out.failure, OpenFailure::kCannotOpenArchive);
    EXPECT_EQ(out.path, PathText(archive));
    // The entry is reported as the archive spells it, not in the lower case that was asked for.
    EXPECT_EQ(out.entry, "ItemDesc.edt");
    EXPECT_EQ(out.cause, c.cause);
    EXPECT_NE(out.detail.find(c.detail_mentions), std::string::npos) << out.detail;
    EXPECT_FALSE(fs::exists(BinaryData()));
    fs::remove_all(Folder());
  }
}

// An entry found, but the other description file missing from the archive: the folder made for
// the copies goes again, and no copy is left behind.
TEST_F(OpenGame, AFailedExtractionLeavesNoFolder) {
  WriteExe(ExecutableOf(2));
  WriteArchive({{"itemdesc.edt", Pattern(kDescFileSize, 4)}});
  const OpenOutcome out = OpenGameDocument(Exe());
  // The item description was found, so the failure names the other file, and the item copy must
  // not survive it.
  EXPECT_EQ(out.failure, OpenFailure::kCannotOpenShopDesc);
  EXPECT_NE(out.detail.find("holds no entry mirandodesc.edt"), std::string::npos) << out.detail;
  EXPECT_FALSE(fs::exists(BinaryData()));
}

TEST_F(OpenGame, DeviceFitsAreLoaded) {
  const GameBuild& b = BuildTable[2];
  Bytes exe = ExecutableOf(2);
  // ExecutableOf fills the file with 0x90, which would leave the table full of 0x9090 words. Zeros
  // clear it, so the pair written next is its one entry.
  std::fill(exe.begin() + b.fit_table_start, exe.begin() + b.attach_table_start, 0);
  EncodeU16(exe.data() + b.fit_table_start, 207);
  EncodeU16(exe.data() + b.fit_table_start + 2, 3);
  WriteExe(exe);
  // Empty description files are enough here, since short ones are filled up with zeros.
  WriteLoose("itemdesc.edt", {});
  WriteLoose("mirandodesc.edt", {});
  const OpenOutcome out = OpenGameDocument(Exe());
  ASSERT_TRUE(out.doc) << out.path;
  // The table holds 207 first and 3 after it, while DeviceFits takes them the other way round. The
  // count of 1 below shows that the zeroed rest of the table added nothing.
  EXPECT_TRUE(DeviceFits(out.doc->AttachMatrix, 3, 207));
  EXPECT_EQ(out.doc->AttachMatrix.CountNonZero(), 1);
}

}  // namespace
}  // namespace tarvex
