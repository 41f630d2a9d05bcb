// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows side of opening a file for reading: wide-character calls on the system's spelling
// of the path; a pipe or a console in a file's place is refused by the handle's type.
#ifdef _WIN32

#include "core/base/windows_api.h"

#include <algorithm>
#include <system_error>

#include "core/base/file_io.h"
#include "core/base/readable_file.h"
#include "core/base/system_path.h"

namespace tarvex {

namespace {

// Opens a regular disk file and reads it by offset. Open asks KindAt first, so a folder or device
// is refused before a handle exists, then checks the handle itself. The handle and the size pass
// into the ReadableFile; ReadUpTo reads through that handle until Close gives it up.
std::string Reason(DWORD code) { return std::system_category().message(static_cast<int>(code)); }

}  // namespace

PathKind KindAt(const fs::path& path) {
  const DWORD attributes = ::GetFileAttributesW(SystemPath(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return PathKind::kNothing;
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return PathKind::kFolder;
  if (attributes & FILE_ATTRIBUTE_DEVICE) return PathKind::kDevice;
  return PathKind::kFile;
}

Result<ReadableFile> ReadableFile::Open(const fs::path& path) {
  const PathKind kind = KindAt(path);
  if (kind == PathKind::kNothing) return Status::NotFound(PathText(path), "no such file");
  if (kind != PathKind::kFile) return Status::IoError(PathText(path), RefusalOf(kind));
  // The sharing flags let other programs write, rename or delete the file meanwhile, so the size
  // taken below holds for this moment only.
  const HANDLE h = ::CreateFileW(SystemPath(path).c_str(), GENERIC_READ,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return Status::IoError(PathText(path), Reason(::GetLastError()));
  const DWORD type = ::GetFileType(h);
  LARGE_INTEGER size{};
  if (type != FILE_TYPE_DISK || !::GetFileSizeEx(h, &size)) {
    ::CloseHandle(h);
    return Status::IoError(PathText(path), type == FILE_TYPE_PIPE ? kIsNamedPipe : kIsNotAFile);
  }
  return ReadableFile(reinterpret_cast<std::intptr_t>(h), static_cast<std::uint64_t>(size.QuadPart));
}

// Returns fewer bytes than `out` holds only when the file ends first; a failed read gives nullopt,
// even after earlier rounds have filled part of `out`.
std::optional<std::size_t> ReadableFile::ReadUpTo(std::uint64_t offset, MutableByteSpan out) const {
  std::size_t done = 0;
  while (done < out.size()) {
    OVERLAPPED at{};
    const std::uint64_t position = offset + done;
    // The offset travels as two 32-bit halves: 0x100000010 becomes Offset 0x10 and OffsetHigh 1.
    at.Offset = static_cast<DWORD>(position);
    at.OffsetHigh = static_cast<DWORD>(position >> 32);
    // ReadFile counts in 32 bits, so a 3 GiB request goes out as at least three reads.
    const DWORD want = static_cast<DWORD>(std::min<std::size_t>(out.size() - done, 1u << 30));
    DWORD got = 0;
    if (!::ReadFile(reinterpret_cast<HANDLE>(handle_), out.data() + done, want, &got, &at)) {
      // A read that starts at or past the end can fail with this code; that is an end, not an
      // error.
      if (::GetLastError() == ERROR_HANDLE_EOF) break;
      return std::nullopt;
    }
    if (got == 0) break;
    done += got;
  }
  return done;
}

void ReadableFile::Close() {
  // -1 is INVALID_HANDLE_VALUE and marks a closed handle, so a second Close does nothing.
  if (handle_ != -1) ::CloseHandle(reinterpret_cast<HANDLE>(handle_));
  handle_ = -1;
}

}  // namespace tarvex

#endif  // _WIN32
