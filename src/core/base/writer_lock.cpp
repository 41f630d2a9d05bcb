// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/base/writer_lock.h"

#include <map>
#include <mutex>
#include <thread>

#include "core/base/file_io.h"
#include "core/base/file_lock.h"
#include "core/base/system_path.h"

namespace tarvex {

namespace {

// The lock files this process holds, by identity, with the number of holders in it.
struct Held {
  FileHandle handle{};
  int holders = 0;
};
// Guards the map and every holder count in it.
std::mutex held_mutex;
// Built on first use, so it is ready even for a lock taken during static initialisation.
std::map<std::string, Held>& HeldLocks() {
  static std::map<std::string, Held> held;
  return held;
}

constexpr std::chrono::milliseconds kPause{25};

}  // namespace

WriterLock::WriterLock(WriterLock&& other) noexcept : identity_(std::move(other.identity_)) {
  // A moved-from string may keep its text; left there, both objects would release the same holder.
  other.identity_.clear();
}

WriterLock& WriterLock::operator=(WriterLock&& other) noexcept {
  if (this != &other) {
    Release();
    identity_ = std::move(other.identity_);
    other.identity_.clear();
  }
  return *this;
}

WriterLock::~WriterLock() { Release(); }

// Drops one holder. With a save and a recovery inside it the count goes 2, 1, 0, and only the last
// closes the handle. Calling it again does nothing, as the identity is then empty.
void WriterLock::Release() {
  if (identity_.empty()) return;
  const std::lock_guard guard(held_mutex);
  auto it = HeldLocks().find(identity_);
  if (it != HeldLocks().end() && --it->second.holders == 0) {
    CloseLockFile(it->second.handle);
    HeldLocks().erase(it);
  }
  identity_.clear();
}

Result<WriterLock> WriterLock::Take(const fs::path& folder, std::chrono::milliseconds wait) {
  const fs::path path = folder / kWriterLockName;
  const std::string where = PathText(path);
  FileHandle handle{};
  std::string identity;
  bool unwritable = false;
  if (CallError e = OpenLockFile(SystemPath(path), handle, identity, unwritable); !e.empty()) {
    if (unwritable) return WriterLock();
    return Status::IoError(where, "cannot open the lock file: " + e);
  }
  const auto deadline = std::chrono::steady_clock::now() + wait;
  for (;;) {
    {
      // Lookup, attempt and entry happen under one guard, so two threads cannot both find the map
      // empty and compete for the lock. The block ends before the pause, leaving other threads
      // free to release.
      const std::lock_guard guard(held_mutex);
      auto it = HeldLocks().find(identity);
      if (it != HeldLocks().end()) {  // this process holds it already
        // The map's handle already carries the lock, so this one is surplus. The check is repeated
        // each round because another thread may have taken the lock during the pause.
        CloseLockFile(handle);
        ++it->second.holders;
        WriterLock lock;
        lock.identity_ = identity;
        return lock;
      }
      CallError error;
      switch (TryLockFile(handle, error)) {
        case LockTry::kTaken: {
          // The handle now belongs to the map; the WriterLock carries only the identity that finds
          // it.
          HeldLocks()[identity] = Held{handle, 1};
          WriterLock lock;
          lock.identity_ = identity;
          return lock;
        }
        case LockTry::kFailed:
          CloseLockFile(handle);
          return Status::IoError(where, "cannot lock the lock file: " + error);
        // Leaves the switch only; the loop goes on to the deadline.
        case LockTry::kHeldElsewhere: break;
      }
    }
    // Tested after an attempt, so a wait of zero still tries once.
    if (std::chrono::steady_clock::now() >= deadline) {
      CloseLockFile(handle);
      return Status(StatusCode::kBusy, where, "another program is writing this game");
    }
    std::this_thread::sleep_for(kPause);
  }
}

}  // namespace tarvex
