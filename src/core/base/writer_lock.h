// SPDX-License-Identifier: GPL-3.0-or-later
// One writer of a game folder at a time: every writer (a save, an import, recovery) holds the
// exclusive lock of the folder's lock file while it has files of its own there. The system lets
// the lock go when the process ends however it ends, so whether a commit record or temporary
// is still being worked on is told by the lock alone, never by a process id (which the system
// gives out again). The lock file stays: a leftover one means nothing.
//
// Within one process the lock is shared: a writer that runs inside another (recovery inside a
// save, the save inside an import) finds it held by its own process and goes on.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>

#include "core/base/status.h"

namespace tarvex {

namespace fs = std::filesystem;

inline constexpr char kWriterLockName[] = "tarvex.lock";

// How long a writer waits for another one to finish before it gives up.
inline constexpr std::chrono::milliseconds kWriterLockWait{2000};

class WriterLock {
 public:
  WriterLock() = default;  // holds nothing
  WriterLock(WriterLock&& other) noexcept;
  WriterLock& operator=(WriterLock&& other) noexcept;
  WriterLock(const WriterLock&) = delete;
  WriterLock& operator=(const WriterLock&) = delete;
  ~WriterLock();

  // Takes the lock of `folder`, waiting up to `wait` while another program holds it. Fails with
  // kBusy (and the lock file's path) when it stays held, with kIoError when the lock file cannot
  // be opened or locked. A folder that is missing or takes no new file (read-only) gives a lock
  // that holds nothing: no writer can replace a file there, and it meets its own failure.
  static Result<WriterLock> Take(const fs::path& folder, std::chrono::milliseconds wait = kWriterLockWait);

  bool held() const { return !identity_.empty(); }
  void Release();

 private:
  std::string identity_;  // the lock file's identity; empty when nothing is held
};

}  // namespace tarvex
