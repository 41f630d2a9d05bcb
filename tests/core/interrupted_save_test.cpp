// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <fstream>
#include <map>

#include "core/base/commit_record.h"
#include "core/base/file_io.h"
#include "core/base/checksum.h"
#include "core/base/file_lock.h"
#include "core/base/running_process.h"
#include "core/base/writer_lock.h"
#include "core/base/writer_file_names.h"
#include "core/game/save_game.h"
#include "core/game/save_recovery.h"
#include "failing_file_calls.h"
#include "held_lock.h"
#include "support/temp_dir.h"

namespace tarvex {
namespace {

using Outcome = InterruptedSet::Outcome;
using Files = std::map<fs::path, Bytes>;  // every file below the game folder, by relative path

Bytes Pattern(std::size_t size, std::uint8_t seed) {
  Bytes b(size);
  for (std::size_t i = 0; i < size; ++i) b[i] = static_cast<std::uint8_t>(seed + i * 7 + (i >> 9));
  return b;
}

void Write(const fs::path& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::string> Sorted(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  return v;
}

// A game of three files (executable, item and shop descriptions) whose document differs from the
// disk in each of them, and the two sets a save goes between.
class InterruptedSave : public ::testing::Test {
 public:
  void SetUp() override {
    folder = dir.path() / "game";
    fs::create_directories(folder / "Data" / "BinaryData");
    const GameBuild& b = BuildTable[16];
    doc.BuildIndex = 16;
    doc.GameFolder = folder;
    doc.ExePath = folder / "kdl.exe";
    doc.ExeSize = b.file_size;
    doc.ExeImage = Pattern(b.file_size, 1);
    doc.ItemDescPath = folder / "Data" / "BinaryData" / "itemdesc.edt";
    doc.ItemDescBuffer = Pattern(kDescFileSize, 2);
    doc.ShopDescPath = folder / "Data" / "BinaryData" / "mirandodesc.edt";
    doc.ShopDescBuffer = Pattern(kDescFileSize, 3);
    Write(doc.ExePath, Pattern(b.file_size, 10));
    Write(doc.ItemDescPath, Pattern(kDescFileSize, 20));
    Write(doc.ShopDescPath, Pattern(kDescFileSize, 30));
    old_set = Disk();
    GameDocument d = doc;
    DyingFileCalls counting(1 << 30);
    ASSERT_TRUE(SaveGameFiles(d, counting).failure.ok());
    steps = counting.Total();
    new_set = Disk();
    ASSERT_EQ(new_set.size(), 3u);
    Restore(old_set);
  }

  Files Disk() const {
    Files files;
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
      if (!e.is_regular_file() || e.path().filename() == kWriterLockName) continue;
      auto data = ReadWholeFile(e.path());
      files[fs::relative(e.path(), folder)] = data.ok() ? *data : Bytes{};
    }
    return files;
  }
  void Restore(const Files& files) {
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
      if (e.is_regular_file() && e.path().filename() != kWriterLockName) fs::remove(e.path());
    }
    for (const auto& [rel, bytes] : files) Write(folder / rel, bytes);
  }
  // Saves with a process that dies after `calls` calls; returns how many renames it made.
  int SaveDyingAfter(int calls) {
    GameDocument d = doc;
    DyingFileCalls dying(calls);
    SaveGameFiles(d, dying);
    EXPECT_TRUE(dying.Dead());
    return dying.Count(Fault::kRename);
  }
  std::vector<std::string> Paths(std::initializer_list<const fs::path*> files) const {
    std::vector<std::string> out;
    for (const fs::path* f : files) out.push_back(PathText(*f));
    return out;
  }
  // The one file of the game folder named like a commit record.
  fs::path Record() const {
    for (const auto& e : fs::directory_iterator(folder)) {
      if (RecogniseWriterFileName(e.path().filename().string()).kind == WriterFileName::Kind::kCommitRecord)
        return e.path();
    }
    return {};
  }
  // Makes the record's last entry name `target`, as a whole record otherwise.
  void RewriteLastTarget(const char* target) {
    const fs::path record = Record();
    auto bytes = ReadWholeFile(record);
    ASSERT_TRUE(bytes.ok());
    std::vector<CommitEntry> entries;
    std::string reason;
    ASSERT_TRUE(ParseCommitRecord(std::string(bytes->begin(), bytes->end()), entries, reason)) << reason;
    entries.back().target = target;
    const std::string text = FormatCommitRecord(entries);
    Write(record, Bytes(text.begin(), text.end()));
  }
  fs::path TemporaryOf(const fs::path& target) const {
    for (const auto& e : fs::directory_iterator(target.parent_path())) {
      if (RecogniseWriterFileName(e.path().filename().string()).target == target.filename().string())
        return e.path();
    }
    return {};
  }

  TempDir dir;
  fs::path folder;
  GameDocument doc;
  Files old_set, new_set;
  int steps = 0;
};

// The process killed after each of the save's calls in turn (every temporary's write, flush and
// close, the commit record's, each rename, each removal), then the game opened again: before the
// record is in place the old set stays and the leftovers are removed; from then on the save is
// finished. Either way no temporary or record remains and the report says what was done.
TEST_F(InterruptedSave, ProcessDyingAtAnyStepLeavesTheWholeOldOrTheWholeNewSet) {
  ASSERT_GT(steps, 20);
  bool left_old = false, finished = false;
  for (int n = 0; n < steps; ++n) {
    SCOPED_TRACE("killed after call " + std::to_string(n));
    Restore(old_set);
    const int renames = SaveDyingAfter(n);  // the record's rename comes first
    const bool leftovers = Disk().size() > old_set.size();
    const RecoveryReport report = RecoverGameFolder(doc.ExePath);
    EXPECT_EQ(report.Empty(), !leftovers);
    const Files after = Disk();
    if (renames == 0) {
      EXPECT_EQ(after, old_set);
      EXPECT_TRUE(report.sets.empty());
      left_old = left_old || !report.removed.empty();
      continue;
    }
    EXPECT_EQ(after, new_set);
    if (!leftovers) continue;  // died after removing the record: the save was complete
    ASSERT_EQ(report.sets.size(), 1u);
    const InterruptedSet& set = report.sets[0];
    EXPECT_EQ(set.outcome, Outcome::kFinished);
    std::vector<std::string> all = set.already_replaced;
    all.insert(all.end(), set.replaced_now.begin(), set.replaced_now.end());
    EXPECT_EQ(Sorted(all), Sorted(Paths({&doc.ExePath, &doc.ItemDescPath, &doc.ShopDescPath})));
    EXPECT_TRUE(report.removed.empty());
    finished = finished || !set.replaced_now.empty();
  }
  EXPECT_TRUE(left_old);
  EXPECT_TRUE(finished);
}

// The process killed right after the first file (the executable) was replaced, and what it
// left then damaged before the next open.
TEST_F(InterruptedSave, DamagedLeftoversAreUndoneOrLeftAlone) {
  int after_first_rename = 0;
  for (int n = 0; n < steps && after_first_rename == 0; ++n) {
    Restore(old_set);
    if (SaveDyingAfter(n) == 2) after_first_rename = n;
  }
  ASSERT_GT(after_first_rename, 0);

  struct Case {
    const char* what;
    void (*damage)(InterruptedSave&);
    Outcome outcome;
  };
  const Case cases[] = {
      {"a temporary with another content",
       [](InterruptedSave& t) {
         const fs::path tmp = t.TemporaryOf(t.doc.ItemDescPath);
         Bytes b = *ReadWholeFile(tmp);
         b[b.size() / 2] ^= 1;
         Write(tmp, b);
       },
       Outcome::kUndone},
      {"a temporary missing", [](InterruptedSave& t) { fs::remove(t.TemporaryOf(t.doc.ShopDescPath)); },
       Outcome::kUndone},
      {"a target above the folder",
       [](InterruptedSave& t) { t.RewriteLastTarget("../kdl.exe"); }, Outcome::kLeftAlone},
      {"an absolute target", [](InterruptedSave& t) { t.RewriteLastTarget("/etc/kdl.exe"); }, Outcome::kLeftAlone},
      {"a record cut short",
       [](InterruptedSave& t) {
         const fs::path record = t.Record();
         fs::resize_file(record, fs::file_size(record) - 5);
       },
       Outcome::kLeftAlone},
      {"a record that is no record", [](InterruptedSave& t) { Write(t.Record(), Bytes(300, 'x')); },
       Outcome::kLeftAlone},
#ifndef _WIN32
      {"a target in a linked folder that leads out of the game",
       [](InterruptedSave& t) {
         const fs::path outside = t.dir.path() / "outside";
         fs::create_directories(outside);
         Write(outside / "victim.txt", Bytes{1, 2, 3});
         Write(outside / "victim.txt.tarvex-9-0123456789ab.tmp", Bytes{6, 6});
         fs::create_directory_symlink(outside, t.folder / "Data" / "lnk");
         t.RewriteLastTarget("Data/lnk/victim.txt");
       },
       Outcome::kLeftAlone},
#endif
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Restore(old_set);
    ASSERT_EQ(SaveDyingAfter(after_first_rename), 2);
    c.damage(*this);
    // A leftover of another save that died before its record, beside the others.
    const fs::path stray = folder / "kdl.exe.tarvex-0123456789ab.tmp";
    Write(stray, Bytes{1, 2, 3});
    const Files before = Disk();
    const RecoveryReport report = RecoverGameFolder(doc.ExePath);
    ASSERT_EQ(report.sets.size(), 1u);
    const InterruptedSet& set = report.sets[0];
    EXPECT_EQ(set.outcome, c.outcome);
    EXPECT_FALSE(set.reason.empty());
    if (c.outcome == Outcome::kLeftAlone) {
      EXPECT_EQ(Disk(), before);  // the record, every temporary and every file as they were
      if (fs::exists(dir.path() / "outside")) {
        EXPECT_EQ(*ReadWholeFile(dir.path() / "outside" / "victim.txt"), (Bytes{1, 2, 3}));
        fs::remove(folder / "Data" / "lnk");
        fs::remove_all(dir.path() / "outside");
      }
      EXPECT_TRUE(report.removed.empty());
      continue;
    }
    // The executable (replaced first) was new already; the description files keep their old content.
    EXPECT_EQ(set.already_replaced, Paths({&doc.ExePath}));
    EXPECT_EQ(set.kept, Paths({&doc.ItemDescPath, &doc.ShopDescPath}));
    Files expected = old_set;
    expected["kdl.exe"] = new_set.at("kdl.exe");
    EXPECT_EQ(Disk(), expected);
    EXPECT_EQ(report.removed, std::vector<std::string>{PathText(stray)});
  }
}

// Whether a writer is at work is told by the writer lock alone: with it free, a record and
// temporaries whose names carry the id of a process that is running (this one's parent) are
// leftovers and are settled; with it held by another program, nothing is touched.
TEST_F(InterruptedSave, TheLockAloneTellsWhetherAWriterIsAtWork) {
  int after_first_rename = 0;
  for (int n = 0; n < steps && after_first_rename == 0; ++n) {
    Restore(old_set);
    if (SaveDyingAfter(n) == 2) after_first_rename = n;
  }
  ASSERT_GT(after_first_rename, 0);
#ifdef _WIN32
  const std::string running = std::to_string(CurrentProcessId());
#else
  const std::string running = std::to_string(::getppid());
#endif
  // The record renamed as a process that is still running would have named it.
  const fs::path record = Record();
  fs::rename(record, folder / ("tarvex-" + running + "-0123456789ab.commit"));
  const Files left = Disk();
  {
    HeldLock other(folder);
    const RecoveryReport report = RecoverGameFolder(doc.ExePath, SystemFileCalls(), std::chrono::milliseconds(0));
    EXPECT_EQ(report.lock.code(), StatusCode::kBusy);
    EXPECT_EQ(report.lock.path(), PathText(folder / kWriterLockName));
    EXPECT_TRUE(report.sets.empty());
    EXPECT_EQ(Disk(), left);
  }
  const RecoveryReport report = RecoverGameFolder(doc.ExePath);
  EXPECT_TRUE(report.lock.ok());
  ASSERT_EQ(report.sets.size(), 1u);
  EXPECT_EQ(report.sets[0].outcome, Outcome::kFinished);
  EXPECT_EQ(Disk(), new_set);
}

TEST_F(InterruptedSave, OnlyTheWritersOwnNamesAreTaken) {
  const fs::path binary = folder / "Data" / "BinaryData";
  const std::vector<fs::path> kept = {
      folder / "kdl.exe.tarvex-0123456789.tmp",  // too few digits
      folder / "kdl.exe.tarvex-x123456789ab.tmp",
      folder / "notes.tmp",
      folder / "tarvex-0123456789ab.commit",  // a record always names its process
  };
  const std::vector<fs::path> removed = {
      binary / "itemdesc.edt.tarvex-4242-00000000cafe.tmp",
      folder / ("kdl.exe.tarvex-" + std::to_string(CurrentProcessId()) + "-00000000cafe.tmp"),
      folder / "kdl.exe.tarvex-00000000cafe.tmp",  // an older writer's
  };
  for (const auto& p : kept) Write(p, Bytes{7});
  for (const auto& p : removed) Write(p, Bytes{7});
  const RecoveryReport report = RecoverGameFolder(doc.ExePath);
  EXPECT_TRUE(report.sets.empty());
  std::vector<std::string> expected;
  for (const auto& p : removed) expected.push_back(PathText(p));
  EXPECT_EQ(Sorted(report.removed), Sorted(expected));
  for (const auto& p : kept) EXPECT_TRUE(fs::exists(p)) << p;
  for (const auto& p : removed) EXPECT_FALSE(fs::exists(p)) << p;
}

// Nothing of the writer's in the folders: recovery neither takes the lock nor leaves a lock file,
// so a game in a read-only folder opens as before.
TEST_F(InterruptedSave, NothingToDoTakesNoLock) {
  fs::remove(folder / kWriterLockName);
  EXPECT_TRUE(RecoverGameFolder(doc.ExePath).Empty());
  EXPECT_FALSE(fs::exists(folder / kWriterLockName));
  HeldLock other(folder);
  EXPECT_TRUE(RecoverGameFolder(doc.ExePath, SystemFileCalls(), std::chrono::milliseconds(0)).Empty());
}

// A copy of a record under a second name, as a user's copy of the folder or a backup tool makes:
// both are settled and reported, neither is left behind.
TEST_F(InterruptedSave, ACopyOfARecordIsReportedAndRemoved) {
  int after_first_rename = 0;
  for (int n = 0; n < steps && after_first_rename == 0; ++n) {
    Restore(old_set);
    if (SaveDyingAfter(n) == 2) after_first_rename = n;
  }
  ASSERT_GT(after_first_rename, 0);
  const fs::path copy = folder / "tarvex-1-00000000beef.commit";
  fs::copy_file(Record(), copy);
  const RecoveryReport report = RecoverGameFolder(doc.ExePath);
  ASSERT_EQ(report.sets.size(), 2u);
  for (const InterruptedSet& set : report.sets) EXPECT_EQ(set.outcome, Outcome::kFinished) << set.record;
  EXPECT_EQ(Disk(), new_set);
}

// A record written by an earlier version (its checksums FNV-1a) is still finished.
TEST_F(InterruptedSave, ARecordOfTheEarlierVersionIsStillRead) {
  const fs::path tmp = folder / "kdl.exe.tarvex-77-0000000000aa.tmp";
  const Bytes exe = new_set.at("kdl.exe");
  Write(tmp, exe);
  std::string body = "tarvex commit record 1\n" + std::to_string(exe.size()) + " " + Hex64(LegacyChecksum64(exe)) +
                     " " + std::to_string(tmp.filename().string().size()) + ":" + tmp.filename().string() + " 7:kdl.exe\n";
  const std::string text =
      body + "end 1 " + Hex64(LegacyChecksum64(ByteSpan(reinterpret_cast<const std::uint8_t*>(body.data()), body.size()))) + "\n";
  Write(folder / "tarvex-77-0000000000aa.commit", Bytes(text.begin(), text.end()));
  const RecoveryReport report = RecoverGameFolder(doc.ExePath);
  ASSERT_EQ(report.sets.size(), 1u);
  EXPECT_EQ(report.sets[0].outcome, Outcome::kFinished) << report.sets[0].reason;
  Files expected = old_set;
  expected["kdl.exe"] = exe;
  EXPECT_EQ(Disk(), expected);
}

}  // namespace
}  // namespace tarvex
