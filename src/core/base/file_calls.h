// SPDX-License-Identifier: GPL-3.0-or-later
// The few system calls that every file the editor writes is made of, behind one interface: the
// system's own set (one small file per system) and, in tests, a set that fails any call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "core/base/bytes.h"

namespace tarvex {

namespace fs = std::filesystem;

using FileHandle = std::intptr_t;

// Every call returns an empty text when it succeeded, else the system's reason.
using CallError = std::string;

struct TargetInfo {
  bool exists = false;
  std::uint32_t mode = 0644;  // permission bits a replacement gets (those of an existing file)
};

class FileCalls {
 public:
  virtual ~FileCalls() = default;
  // Looks at the file about to be replaced; fails when it exists but may not be written or, where
  // the system can tell, is held by a program so that it cannot be replaced now.
  virtual CallError InspectTarget(const fs::path& target, TargetInfo& info) = 0;
  // Creates a new file that must not exist yet, open for writing.
  virtual CallError CreateNew(const fs::path& path, FileHandle& file) = 0;
  // Writes some of `data`; `written` may come back smaller than the data (a short write).
  virtual CallError Write(FileHandle file, ByteSpan data, std::size_t& written) = 0;
  virtual CallError SetMode(FileHandle file, std::uint32_t mode) = 0;
  virtual CallError Flush(FileHandle file) = 0;  // to the disk, not just to the system
  virtual CallError Close(FileHandle file) = 0;
  // Renames `from` over `to`, replacing it in one step.
  virtual CallError Replace(const fs::path& from, const fs::path& to) = 0;
  virtual void Remove(const fs::path& path) = 0;
  // Makes renames inside the folder durable, where the system needs that.
  virtual CallError FlushFolder(const fs::path& folder) = 0;
};

// The running system's calls.
FileCalls& SystemFileCalls();

}  // namespace tarvex
