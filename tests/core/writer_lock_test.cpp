// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/base/writer_lock.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <chrono>

#include "core/base/file_io.h"
#include "held_lock.h"
#include "support/temp_dir.h"

namespace tarvex {
namespace {

using std::chrono::milliseconds;

TEST(WriterLock, AnotherHolderMakesItBusyUntilItLetsGo) {
  TempDir dir;
  HeldLock other(dir.path());
  const auto start = std::chrono::steady_clock::now();
  Result<WriterLock> refused = WriterLock::Take(dir.path(), milliseconds(150));
  ASSERT_FALSE(refused.ok());
  EXPECT_GE(std::chrono::steady_clock::now() - start, milliseconds(150));  // it waited first
  EXPECT_EQ(refused.status().code(), StatusCode::kBusy);
  EXPECT_EQ(refused.status().path(), PathText(dir.path() / kWriterLockName));
  EXPECT_EQ(refused.status().detail(), "another program is writing this game");
  other.Release();
  Result<WriterLock> taken = WriterLock::Take(dir.path(), milliseconds(0));
  ASSERT_TRUE(taken.ok()) << taken.status().ToString();
  EXPECT_TRUE(taken->held());
}

// A writer inside another (recovery inside a save) shares its process's lock; the lock goes only
// with the last of them, and then another program may take it.
TEST(WriterLock, WritersOfOneProcessShareItUntilTheLastLetsGo) {
  TempDir dir;
  Result<WriterLock> outer = WriterLock::Take(dir.path(), milliseconds(0));
  ASSERT_TRUE(outer.ok());
  {
    // Another spelling of the same folder is the same lock.
    Result<WriterLock> inner = WriterLock::Take(dir.path() / "." , milliseconds(0));
    ASSERT_TRUE(inner.ok()) << inner.status().ToString();
  }
  std::string identity;
  CallError error;
  bool unwritable = false;
  FileHandle probe{};
  ASSERT_EQ(OpenLockFile(dir.path() / kWriterLockName, probe, identity, unwritable), "");
  EXPECT_EQ(TryLockFile(probe, error), LockTry::kHeldElsewhere);
  outer->Release();
  EXPECT_EQ(TryLockFile(probe, error), LockTry::kTaken);
  CloseLockFile(probe);
}

#ifndef _WIN32
// The system lets the lock go when its holder dies, killed or not: nothing depends on a process id.
TEST(WriterLock, AKilledHolderLeavesItFree) {
  TempDir dir;
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    std::string identity;
    CallError error;
    bool unwritable = false;
    FileHandle handle{};
    if (OpenLockFile(dir.path() / kWriterLockName, handle, identity, unwritable).empty() &&
        TryLockFile(handle, error) == LockTry::kTaken)
      (void)!::write(ready[1], "x", 1);
    ::pause();
    ::_exit(0);
  }
  char c = 0;
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  EXPECT_EQ(WriterLock::Take(dir.path(), milliseconds(0)).status().code(), StatusCode::kBusy);
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  EXPECT_TRUE(WriterLock::Take(dir.path(), milliseconds(0)).ok());
  ::close(ready[0]);
  ::close(ready[1]);
}

// A read-only game folder without a lock file still opens and reads; its lock holds nothing, as
// nothing can be written there anyway. One with a leftover lock file locks it for reading.
TEST(WriterLock, AReadOnlyFolderGivesALockThatHoldsNothing) {
  if (::geteuid() == 0) GTEST_SKIP() << "root ignores folder permissions";
  TempDir dir;
  const fs::path bare = dir.path() / "bare", leftover = dir.path() / "leftover";
  fs::create_directories(bare);
  fs::create_directories(leftover);
  ASSERT_TRUE(WriterLock::Take(leftover, milliseconds(0)).ok());
  ::chmod(bare.c_str(), 0555);
  ::chmod(leftover.c_str(), 0555);
  Result<WriterLock> none = WriterLock::Take(bare, milliseconds(0));
  Result<WriterLock> read_only = WriterLock::Take(leftover, milliseconds(0));
  ::chmod(bare.c_str(), 0755);
  ::chmod(leftover.c_str(), 0755);
  ASSERT_TRUE(none.ok()) << none.status().ToString();
  EXPECT_FALSE(none->held());
  EXPECT_FALSE(fs::exists(bare / kWriterLockName));
  ASSERT_TRUE(read_only.ok()) << read_only.status().ToString();
  EXPECT_TRUE(read_only->held());
}
#endif

}  // namespace
}  // namespace tarvex
