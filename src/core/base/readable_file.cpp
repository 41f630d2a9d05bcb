// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/base/readable_file.h"

#include <utility>

namespace tarvex {

// Supplies the refusal texts and the system-independent half of ReadableFile: moving the single
// owned handle, closing it on destruction, and exact reads built on ReadUpTo.
const char* RefusalOf(PathKind kind) {
  switch (kind) {
    case PathKind::kNothing:
    case PathKind::kFile: return "";
    case PathKind::kFolder: return kIsFolder;
    case PathKind::kNamedPipe: return kIsNamedPipe;
    case PathKind::kDevice: return kIsDevice;
    case PathKind::kSocket: return kIsSocket;
    case PathKind::kLinkLoop: return kIsLinkLoop;
    case PathKind::kDanglingLink: return kIsDanglingLink;
    case PathKind::kOther: return kIsNotAFile;
  }
  // Reached only by a value outside the enumerators.
  return kIsNotAFile;
}

ReadableFile::ReadableFile(ReadableFile&& other) noexcept
    : handle_(std::exchange(other.handle_, -1)), size_(other.size_) {}

ReadableFile& ReadableFile::operator=(ReadableFile&& other) noexcept {
  // Without this test, a self-move would close the handle it is meant to keep.
  if (this != &other) {
    Close();
    handle_ = std::exchange(other.handle_, -1);
    size_ = other.size_;
  }
  return *this;
}

ReadableFile::~ReadableFile() { Close(); }

bool ReadableFile::ReadAt(std::uint64_t offset, MutableByteSpan out) const {
  // Ten bytes asked for with four left gives 4, hence false, though those four are already in
  // `out`.
  const auto got = ReadUpTo(offset, out);
  return got && *got == out.size();
}

}  // namespace tarvex
