// SPDX-License-Identifier: GPL-3.0-or-later
// The writer lock of a game folder held as another program holds it: through a lock file handle
// of its own, which the writer's own handles do not share.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/base/file_lock.h"
#include "core/base/writer_lock.h"

namespace tarvex {

class HeldLock {
 public:
  explicit HeldLock(const std::filesystem::path& folder) {
    std::string identity;
    CallError error;
    bool unwritable = false;
    EXPECT_EQ(OpenLockFile(folder / kWriterLockName, handle_, identity, unwritable), "");
    EXPECT_EQ(TryLockFile(handle_, error), LockTry::kTaken) << error;
  }
  ~HeldLock() { Release(); }
  HeldLock(const HeldLock&) = delete;
  HeldLock& operator=(const HeldLock&) = delete;
  void Release() {
    if (handle_ != FileHandle{}) CloseLockFile(handle_);
    handle_ = FileHandle{};
  }

 private:
  FileHandle handle_{};
};

}  // namespace tarvex
