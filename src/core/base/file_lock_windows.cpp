// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows lock file: LockFileEx() on its first byte, released by the system when the handle
// closes or the process ends.
#ifdef _WIN32

#include "core/base/windows_api.h"

#include "core/base/file_lock.h"
#include "core/base/system_path.h"

namespace tarvex {

namespace {

// Opens, locks and closes a lock file through Win32 calls. OpenLockFile yields the handle and the
// file's identity, TryLockFile may then be called on that handle, and CloseLockFile ends its use.
// The functions keep no state between calls: the handle travels as a plain FileHandle value and is
// cast back to HANDLE for each system call.
HANDLE AsHandle(FileHandle file) { return reinterpret_cast<HANDLE>(file); }

}  // namespace

CallError OpenLockFile(const fs::path& path, FileHandle& handle, std::string& identity, bool& unwritable) {
  unwritable = false;
  const std::wstring name = SystemPath(path).native();
  // Sharing everything lets a second opener get its own handle, so a held lock shows in
  // TryLockFile and not as a failure to open.
  constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
  // FILE_FLAG_OPEN_REPARSE_POINT: a link in the lock file's place is opened itself, not followed.
  HANDLE h = ::CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr, OPEN_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (h == INVALID_HANDLE_VALUE && ::GetLastError() == ERROR_ACCESS_DENIED)
    h = ::CreateFileW(name.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                      FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    const DWORD code = ::GetLastError();
    // After a retry this is the second call's code: in a read-only folder without a lock file,
    // access denied is followed by file not found, which must count as unwritable too.
    unwritable = code == ERROR_ACCESS_DENIED || code == ERROR_PATH_NOT_FOUND || code == ERROR_FILE_NOT_FOUND ||
                 code == ERROR_WRITE_PROTECT;
    return SystemReasonOf(code);
  }
  BY_HANDLE_FILE_INFORMATION info{};
  if (!::GetFileInformationByHandle(h, &info)) {
    const DWORD code = ::GetLastError();
    ::CloseHandle(h);
    return SystemReasonOf(code);
  }
  handle = reinterpret_cast<FileHandle>(h);
  // Volume serial 7 with index halves 0 and 42 gives "7:0:42"; the colons keep different triples
  // from running together.
  identity = std::to_string(info.dwVolumeSerialNumber) + ":" + std::to_string(info.nFileIndexHigh) + ":" +
             std::to_string(info.nFileIndexLow);
  return {};
}

LockTry TryLockFile(FileHandle handle, CallError& error) {
  OVERLAPPED at{};
  // The zeroed OVERLAPPED sets offset 0 and the length is 1; Windows lets a range lie past the
  // end, so an empty file locks too.
  if (::LockFileEx(AsHandle(handle), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at))
    return LockTry::kTaken;
  const DWORD code = ::GetLastError();
  if (code == ERROR_LOCK_VIOLATION || code == ERROR_IO_PENDING) return LockTry::kHeldElsewhere;
  error = SystemReasonOf(code);
  return LockTry::kFailed;
}

void CloseLockFile(FileHandle handle) { ::CloseHandle(AsHandle(handle)); }

}  // namespace tarvex

#endif  // _WIN32
