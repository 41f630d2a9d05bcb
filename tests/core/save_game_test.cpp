// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/game/save_game.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/mount.h>
#endif
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <map>

#include "core/attach/relation_tables.h"
#include "core/base/file_io.h"
#include "core/base/writer_file_names.h"
#include "core/base/writer_lock.h"
#include "core/game/save_recovery.h"
#include "failing_file_calls.h"
#include "support/temp_dir.h"

namespace tarvex {
namespace {

using Step = SaveOutcome::Step;

Bytes Pattern(std::size_t size, std::uint8_t seed) {
  Bytes b(size);
  for (std::size_t i = 0; i < size; ++i) b[i] = static_cast<std::uint8_t>(seed + i * 7 + (i >> 9));
  return b;
}

// A game folder on disk with its original files, and a document opened on it whose buffers
// already differ from the disk.
class SaveGame : public ::testing::Test {
 protected:
  void MakeGame(int build, const fs::path& base = {}) {
    const GameBuild& b = BuildTable[build];
    folder = (base.empty() ? dir.path() : base) / "game";
    fs::create_directories(folder / "data" / "binarydata");
    doc.BuildIndex = build;
    doc.GameFolder = folder;
    doc.ExePath = folder / "kdl.exe";
    doc.ExeSize = b.file_size;
    doc.ExeImage = Pattern(b.file_size, 1);
    doc.ItemDescPath = folder / "data" / "binarydata" / "itemdesc.edt";
    doc.ItemDescBuffer = Pattern(kDescFileSize, 2);
    doc.NoShopTexts = !b.HasShopTexts();
    if (b.HasShopTexts()) {
      doc.ShopDescPath = folder / "data" / "binarydata" / "mirandodesc.edt";
      doc.ShopDescBuffer = Pattern(kDescFileSize, 3);
      Put(doc.ShopDescPath, Pattern(kDescFileSize, 30));
    }
    Put(doc.ExePath, Pattern(b.file_size, 10));
    Put(doc.ItemDescPath, Pattern(kDescFileSize, 20));
  }

  static void Put(const fs::path& path, const Bytes& content) {
    ASSERT_TRUE(WriteFileAtomically(path, content).ok()) << PathText(path);
  }
  static Bytes Disk(const fs::path& path) {
    auto data = ReadWholeFile(path);
    return data.ok() ? *data : Bytes{};
  }
  // Every file below the game folder with its content, to show a failure changed nothing (the
  // writer lock's file, which the first save leaves, aside).
  std::map<fs::path, Bytes> Snapshot() const {
    std::map<fs::path, Bytes> files;
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
      if (e.is_regular_file() && e.path().filename() != kWriterLockName) files[e.path()] = Disk(e.path());
    }
    return files;
  }
  std::size_t FitSlot(std::size_t slot) const {
    return BuildTable[doc.BuildIndex].fit_table_start + 4 * slot;
  }

  TempDir dir;
  fs::path folder;
  GameDocument doc;
};

TEST_F(SaveGame, WritesDescriptionsAndTheExecutableWithTheRebuiltFitTable) {
  MakeGame(16);
  SetDeviceFit(doc.AttachMatrix, 5, 207);
  const SaveOutcome out = SaveGameFiles(doc);
  ASSERT_TRUE(out.failure.ok()) << out.failure.ToString();
  EXPECT_EQ(out.failed_step, Step::kNone);
  EXPECT_FALSE(out.fit_overflow);
  EXPECT_EQ(Disk(doc.ItemDescPath), doc.ItemDescBuffer);
  EXPECT_EQ(Disk(doc.ShopDescPath), doc.ShopDescBuffer);
  const Bytes exe = Disk(doc.ExePath);
  EXPECT_EQ(exe.size(), doc.ExeSize);
  EXPECT_EQ(exe, doc.ExeImage);
  EXPECT_EQ(Bytes(exe.begin() + FitSlot(181), exe.begin() + FitSlot(182)),
            (Bytes{0xCF, 0x00, 0x05, 0x00}));
  // Only the three files, no temporary left behind; a second save writes the same bytes.
  EXPECT_EQ(Snapshot().size(), 3u);
  ASSERT_TRUE(SaveGameFiles(doc).failure.ok());
  EXPECT_EQ(Disk(doc.ExePath), exe);
}

TEST_F(SaveGame, BuildWithoutShopTextsWritesOnlyItemDescriptionsAndExecutable) {
  MakeGame(17);
  ASSERT_TRUE(doc.NoShopTexts);
  ASSERT_TRUE(SaveGameFiles(doc).failure.ok());
  const auto files = Snapshot();
  EXPECT_EQ(files.size(), 2u);
  EXPECT_EQ(files.at(doc.ItemDescPath), doc.ItemDescBuffer);
  EXPECT_EQ(files.at(doc.ExePath), doc.ExeImage);
}

TEST_F(SaveGame, MissingItemDescriptionFileStopsBeforeAnythingElse) {
  MakeGame(16);
  fs::remove(doc.ItemDescPath);
  SetDeviceFit(doc.AttachMatrix, 5, 207);
  const auto before = Snapshot();
  const Bytes image_before = doc.ExeImage;
  const SaveOutcome out = SaveGameFiles(doc);
  EXPECT_EQ(out.failed_step, Step::kItemDesc);
  EXPECT_EQ(out.failure.path(), PathText(doc.ItemDescPath));
  EXPECT_EQ(Snapshot(), before);          // not created, shop file and executable untouched
  EXPECT_EQ(doc.ExeImage, image_before);  // the fit table was not rebuilt either
}

TEST_F(SaveGame, MissingShopDescriptionFileStopsTheSaveWithNothingWritten) {
  MakeGame(16);
  fs::remove(doc.ShopDescPath);
  const auto before = Snapshot();
  const SaveOutcome out = SaveGameFiles(doc);
  EXPECT_EQ(out.failed_step, Step::kShopDesc);
  EXPECT_EQ(out.failure.path(), PathText(doc.ShopDescPath));
  EXPECT_EQ(Snapshot(), before);  // the item descriptions were not replaced either
}

TEST_F(SaveGame, DescriptionFilesOfOtherLengthsAreOverlaid) {
  MakeGame(16);
  const Bytes tail = Pattern(100, 99);
  Bytes longer = Pattern(kDescFileSize, 20);
  longer.insert(longer.end(), tail.begin(), tail.end());
  Put(doc.ItemDescPath, longer);
  Put(doc.ShopDescPath, Pattern(1000, 40));  // shorter than a whole file
  ASSERT_TRUE(SaveGameFiles(doc).failure.ok());
  const Bytes item = Disk(doc.ItemDescPath);
  ASSERT_EQ(item.size(), kDescFileSize + 100);
  EXPECT_TRUE(std::equal(doc.ItemDescBuffer.begin(), doc.ItemDescBuffer.end(), item.begin()));
  EXPECT_EQ(Bytes(item.begin() + kDescFileSize, item.end()), tail);
  EXPECT_EQ(Disk(doc.ShopDescPath), doc.ShopDescBuffer);
}

TEST_F(SaveGame, FitTableOverflowIsReportedAndTheExecutableStillWritten) {
  MakeGame(16);
  const int capacity = RelationTableSpan(BuildTable[16], RelationTable::kDeviceFit).count;
  for (int w = 0; w <= capacity; ++w) {
    SetDeviceFit(doc.AttachMatrix, static_cast<std::uint16_t>(w), FitDevices[w % 8].item);
  }
  const SaveOutcome out = SaveGameFiles(doc);
  EXPECT_TRUE(out.fit_overflow);
  EXPECT_TRUE(out.failure.ok());
  EXPECT_EQ(Disk(doc.ExePath), doc.ExeImage);
}

TEST_F(SaveGame, ExecutableThatCannotBeReplacedIsReportedAndKept) {
  MakeGame(16);
  fs::remove(doc.ExePath);
  fs::create_directory(doc.ExePath);  // a folder where the executable should be
  const SaveOutcome out = SaveGameFiles(doc);
  EXPECT_EQ(out.failed_step, Step::kExe);
  EXPECT_EQ(out.failure.path(), PathText(doc.ExePath));
  EXPECT_TRUE(DirectoryExists(doc.ExePath));
  EXPECT_EQ(Disk(doc.ItemDescPath), Pattern(kDescFileSize, 20));  // all or nothing
  EXPECT_FALSE(out.PartlyReplaced());
}

TEST_F(SaveGame, ExecutableInAMissingFolderIsReported) {
  MakeGame(16);
  doc.ExePath = folder / "gone" / "kdl.exe";
  const SaveOutcome out = SaveGameFiles(doc);
  EXPECT_EQ(out.failed_step, Step::kExe);
  EXPECT_EQ(out.failure.path(), PathText(doc.ExePath));
  EXPECT_FALSE(fs::exists(folder / "gone"));
}

TEST_F(SaveGame, ReadOnlyExecutableFolderKeepsTheOriginal) {
#ifdef _WIN32
  GTEST_SKIP() << "a read-only attribute on a Windows folder does not stop files being created in it";
#else
  if (::geteuid() == 0) GTEST_SKIP() << "root ignores folder permissions";
  MakeGame(16);
  const Bytes exe_before = Disk(doc.ExePath);
  ::chmod(folder.c_str(), 0555);
  const SaveOutcome out = SaveGameFiles(doc);
  ::chmod(folder.c_str(), 0755);
  EXPECT_EQ(out.failed_step, Step::kExe);
  EXPECT_EQ(out.failure.path(), PathText(doc.ExePath));
  EXPECT_EQ(Disk(doc.ExePath), exe_before);
#endif
}

TEST_F(SaveGame, IncompleteDocumentWritesNothing) {
  // Nothing opened at all: fails at the first step with an empty path.
  GameDocument empty;
  const SaveOutcome none = SaveGameFiles(empty);
  EXPECT_EQ(none.failed_step, Step::kItemDesc);
  EXPECT_EQ(none.failure.path(), "");

  MakeGame(16);
  const auto before = Snapshot();
  struct Case {
    const char* what;
    void (*damage)(GameDocument&);
    Step step;
  };
  const Case cases[] = {
      {"empty image", [](GameDocument& d) { d.ExeImage.clear(); }, Step::kExe},
      {"image not ExeSize", [](GameDocument& d) { d.ExeImage.pop_back(); }, Step::kExe},
      {"no executable path", [](GameDocument& d) { d.ExePath.clear(); }, Step::kExe},
      {"short item buffer", [](GameDocument& d) { d.ItemDescBuffer.resize(10); }, Step::kItemDesc},
      {"no shop buffer", [](GameDocument& d) { d.ShopDescBuffer.clear(); }, Step::kShopDesc},
  };
  for (const Case& c : cases) {
    GameDocument damaged = doc;
    c.damage(damaged);
    const SaveOutcome out = SaveGameFiles(damaged);
    EXPECT_EQ(out.failed_step, c.step) << c.what;
    EXPECT_FALSE(out.failure.ok()) << c.what;
    EXPECT_EQ(Snapshot(), before) << c.what;
  }
}


// Every call of the writer made to fail in turn, at every position it has in a whole save:
// before the renames nothing changes (no file replaced, no temporary file or commit record
// left). The executable is replaced first: its rename failing changes nothing either. A later
// rename failing leaves the files before it replaced, keeps the record and the rest complete,
// says so, and the next recovery makes the whole new set. A folder flush failing after the
// renames is a failure that says the files were written.
TEST_F(SaveGame, EveryFailedCallOfAWholeSaveLeavesAllFilesOldOrSaysWhichAreNew) {
  for (const int build : {16, 17}) {
    SCOPED_TRACE("build " + std::to_string(build));
    MakeGame(build);
    SetDeviceFit(doc.AttachMatrix, 5, 207);
    const auto before = Snapshot();
    // The files in the order the save stages them, with the content each gets and its step.
    struct Target {
      fs::path path;
      Bytes content;
      Step step;
    };
    std::vector<Target> targets = {{doc.ItemDescPath, doc.ItemDescBuffer, Step::kItemDesc}};
    if (!doc.NoShopTexts) targets.push_back({doc.ShopDescPath, doc.ShopDescBuffer, Step::kShopDesc});
    GameDocument probe = doc;
    RebuildDeviceFitTable(probe.AttachMatrix, probe.ExeImage, probe.Build());
    targets.push_back({doc.ExePath, probe.ExeImage, Step::kExe});
    // ... and the order they are replaced in: the executable first.
    std::vector<std::size_t> replacing = {targets.size() - 1};
    for (std::size_t i = 0; i + 1 < targets.size(); ++i) replacing.push_back(i);

    FailingFileCalls counting(Fault::kCreate, 0);
    {
      GameDocument clean = doc;
      ASSERT_TRUE(SaveGameFiles(clean, counting).failure.ok());
      for (const Target& t : targets) ASSERT_EQ(Disk(t.path), t.content);
      ASSERT_GT(counting.Count(Fault::kWrite), 10);  // several writes per file
    }
    auto faults = std::vector<Fault>(kAllFaults.begin(), kAllFaults.end());
    faults.push_back(Fault::kFlushFolder);
    for (const Fault fault : faults) {
      const int calls = counting.Count(fault == Fault::kShortWrite ? Fault::kWrite : fault);
      ASSERT_GT(calls, 0) << FaultName(fault);
      for (int n = 1; n <= calls; ++n) {
        SCOPED_TRACE(std::string(FaultName(fault)) + " #" + std::to_string(n));
        for (const auto& [path, content] : before) Put(path, content);
        GameDocument d = doc;
        FailingFileCalls failing(fault, n);
        const SaveOutcome out = SaveGameFiles(d, failing);
        if (out.failure.ok()) {
          // Only the flush after the record's removal may fail unreported: a record that comes
          // back names a set that is complete.
          EXPECT_EQ(fault, Fault::kFlushFolder);
          EXPECT_EQ(n, calls);
          for (const Target& t : targets) EXPECT_EQ(Disk(t.path), t.content);
          continue;
        }
        // A folder flush names the folder; the message names the record when it was the record's.
        if (fault != Fault::kFlushFolder) {
          EXPECT_EQ(out.failure.path(), failing.failed_path());
        }
        if (out.not_durable) {
          // Every file is new, and the message names the folder that could not be flushed.
          EXPECT_EQ(fault, Fault::kFlushFolder);
          EXPECT_TRUE(DirectoryExists(out.failure.path()));
          for (const Target& t : targets) EXPECT_EQ(Disk(t.path), t.content);
          EXPECT_EQ(Snapshot().size(), before.size());
          continue;
        }
        const auto it = std::find_if(targets.begin(), targets.end(),
                                     [&](const Target& t) { return PathText(t.path) == out.failure.path(); });
        if (it == targets.end()) {
          // The commit record beside the executable could not be written: nothing replaced.
          EXPECT_EQ(RecogniseWriterFileName(PathText(fs::path(out.failure.path()).filename())).kind,
                    WriterFileName::Kind::kCommitRecord)
              << out.failure.path();
          EXPECT_EQ(fs::path(out.failure.path()).parent_path(), folder);
          EXPECT_EQ(out.failed_step, Step::kExe);
          EXPECT_EQ(Snapshot(), before);
          EXPECT_FALSE(out.PartlyReplaced());
          continue;
        }
        EXPECT_EQ(out.failed_step, it->step);
        const auto after = Snapshot();
        if (fault != Fault::kRename || !out.PartlyReplaced()) {
          EXPECT_EQ(after, before);  // no file replaced, no temporary file left
          EXPECT_FALSE(out.PartlyReplaced());
          EXPECT_TRUE(fault != Fault::kRename || it->step == Step::kExe);
          continue;
        }
        std::vector<std::string> replaced, kept;
        bool reached = false;
        for (const std::size_t i : replacing) {
          reached = reached || targets[i].path == it->path;
          EXPECT_EQ(after.at(targets[i].path), reached ? before.at(targets[i].path) : targets[i].content);
          (reached ? kept : replaced).push_back(PathText(targets[i].path));
        }
        EXPECT_EQ(out.replaced, replaced);
        EXPECT_EQ(out.not_replaced, kept);
        EXPECT_TRUE(out.finished_later);
        // The record and the complete temporaries stay; the next open makes the set whole.
        EXPECT_EQ(after.size(), before.size() + 1 + kept.size());
        const RecoveryReport report = RecoverGameFolder(doc.ExePath);
        ASSERT_EQ(report.sets.size(), 1u);
        EXPECT_EQ(report.sets[0].outcome, InterruptedSet::Outcome::kFinished);
        for (const Target& t : targets) EXPECT_EQ(Disk(t.path), t.content);
        EXPECT_EQ(Snapshot().size(), before.size());
      }
    }
    for (const auto& [path, content] : before) Put(path, content);
  }
}

// The case as a user meets it: a disk with room for the new description files but not for the
// new executable. Needs a small file system of its own, which only root can mount.
TEST_F(SaveGame, FullDiskLeavesEveryFileAsItWas) {
#ifdef _WIN32
  GTEST_SKIP() << "mounting a small file system is a Linux call";
#else
  if (::geteuid() != 0) GTEST_SKIP() << "mounting a small file system needs root";
  const std::size_t exe_size = BuildTable[16].file_size;
  // Room for the old files and the two new description files, not for a new executable.
  const std::size_t room = exe_size + 4 * kDescFileSize + 256 * 1024;
  const fs::path small = dir.path() / "small";
  fs::create_directory(small);
  const std::string options = "size=" + std::to_string(room);
  if (::mount("tmpfs", small.c_str(), "tmpfs", 0, options.c_str()) != 0) {
    GTEST_SKIP() << "cannot mount a small file system here: " << std::strerror(errno);
  }
  struct Unmount {
    fs::path at;
    ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
  } unmount{small};

  MakeGame(16, small);
  SetDeviceFit(doc.AttachMatrix, 5, 207);
  const auto before = Snapshot();
  const SaveOutcome out = SaveGameFiles(doc);
  EXPECT_EQ(out.failed_step, Step::kExe);
  EXPECT_EQ(out.failure.path(), PathText(doc.ExePath));
  EXPECT_NE(out.failure.detail().find("No space left on device"), std::string::npos)
      << out.failure.detail();
  EXPECT_EQ(Snapshot(), before);  // old descriptions beside the old executable, no temporary file
  EXPECT_FALSE(out.PartlyReplaced());
#endif
}

}  // namespace
}  // namespace tarvex
