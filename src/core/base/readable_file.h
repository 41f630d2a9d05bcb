// SPDX-License-Identifier: GPL-3.0-or-later
// The one way every file the editor reads is opened: without blocking (a named pipe in a
// file's place would otherwise hold the program for ever), and only when what was opened is a
// regular file. Folders, pipes, devices and sockets are refused with a status naming the file
// and what it is; a caller then reads no further than its format uses.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

#include "core/base/bytes.h"
#include "core/base/status.h"

namespace tarvex {

namespace fs = std::filesystem;

// Details of the refusals, shared with the callers that tell the user why.
inline constexpr const char* kIsFolder = "is a folder, not a file";
inline constexpr const char* kIsNamedPipe = "is a named pipe, not a file";
inline constexpr const char* kIsDevice = "is a device, not a file";
inline constexpr const char* kIsSocket = "is a socket, not a file";
inline constexpr const char* kIsNotAFile = "is not a regular file";
inline constexpr const char* kIsLinkLoop = "is a loop of symbolic links";
inline constexpr const char* kIsDanglingLink = "is a symbolic link to nothing";

// What lies at a path, without following it further than the system does when opening.
enum class PathKind { kNothing, kFile, kFolder, kNamedPipe, kDevice, kSocket, kLinkLoop,
                      kDanglingLink, kOther };
PathKind KindAt(const fs::path& path);
// The refusal detail of a kind that is neither kNothing nor kFile; empty for those two.
const char* RefusalOf(PathKind kind);

class ReadableFile {
 public:
  // kNotFound when nothing is there, kIoError naming the file and what it is otherwise.
  static Result<ReadableFile> Open(const fs::path& path);

  ReadableFile(ReadableFile&& other) noexcept;
  ReadableFile& operator=(ReadableFile&& other) noexcept;
  ReadableFile(const ReadableFile&) = delete;
  ReadableFile& operator=(const ReadableFile&) = delete;
  ~ReadableFile();

  // The size when it was opened.
  std::uint64_t size() const { return size_; }
  // Fills `out` from `offset`; false when the file ends before or reading fails.
  bool ReadAt(std::uint64_t offset, MutableByteSpan out) const;
  // Reads into `out` from `offset` until it is full or the file ends: the count read, or none
  // when reading fails.
  std::optional<std::size_t> ReadUpTo(std::uint64_t offset, MutableByteSpan out) const;

 private:
  ReadableFile(std::intptr_t handle, std::uint64_t size) : handle_(handle), size_(size) {}
  void Close();

  std::intptr_t handle_ = -1;
  std::uint64_t size_ = 0;
};

}  // namespace tarvex
