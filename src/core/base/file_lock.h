// SPDX-License-Identifier: GPL-3.0-or-later
// The system's exclusive lock on a file, which the system itself lets go when the process ends
// however it ends: flock() on POSIX systems, LockFileEx() on Windows. The lock belongs to the
// open file (the handle), so a second handle of the same process is refused like another process.
#pragma once

#include <filesystem>
#include <string>

#include "core/base/file_calls.h"

namespace tarvex {

namespace fs = std::filesystem;

// Opens the lock file at `path`, creating it when missing; an existing one that may only be read
// (a read-only folder or file) is opened for reading, which locks as well. `identity` names the
// file itself whatever the spelling of its path (device and file number). `unwritable` comes back
// true when it failed because the folder is missing or takes no new file.
CallError OpenLockFile(const fs::path& path, FileHandle& handle, std::string& identity, bool& unwritable);

enum class LockTry { kTaken, kHeldElsewhere, kFailed };

// Tries once, without waiting, to take the exclusive lock on an open lock file.
LockTry TryLockFile(FileHandle handle, CallError& error);

// Closes the lock file; the lock goes with it.
void CloseLockFile(FileHandle handle);

}  // namespace tarvex
