// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows system calls of the file writer. Paths go to the wide-character ("W") calls, never
// through the 8-bit code page, and in the extended-length form when they are too long for the
// classic limit. A replacement keeps the file attributes of the file it replaces (the
// counterpart of the POSIX permission bits); a read-only file is not replaced.
#ifdef _WIN32

#include "core/base/windows_api.h"

#include <algorithm>
#include <string>

#include "core/base/file_calls.h"
#include "core/base/system_path.h"

namespace tarvex {

namespace {

std::string Utf8FromWide(const std::wstring& wide) {
  if (wide.empty()) return {};
  const int n = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                                      nullptr, nullptr);
  std::string out(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
  if (n > 0)
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), out.data(), n, nullptr, nullptr);
  return out;
}

}  // namespace

CallError SystemReasonOf(DWORD code) {
  wchar_t* text = nullptr;
  const DWORD n = ::FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring wide = n > 0 && text != nullptr ? std::wstring(text, n) : std::wstring();
  if (text != nullptr) ::LocalFree(text);
  while (!wide.empty() && (wide.back() == L'\r' || wide.back() == L'\n' || wide.back() == L' ' ||
                           wide.back() == L'.'))
    wide.pop_back();
  std::string reason = Utf8FromWide(wide);
  return (reason.empty() ? std::string("system error") : reason) + " (" + std::to_string(code) + ")";
}

namespace {

CallError SystemReason(DWORD code) { return SystemReasonOf(code); }

CallError LastError() { return SystemReason(::GetLastError()); }

HANDLE AsHandle(FileHandle file) { return reinterpret_cast<HANDLE>(file); }

// Attributes a replacement takes over from the file it replaces.
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                  FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// Another program (a virus scanner, the indexer, the game) may hold the file for a moment; a
// replace that meets it is tried again a few times before it is reported.
bool Transient(DWORD code) {
  return code == ERROR_SHARING_VIOLATION || code == ERROR_LOCK_VIOLATION || code == ERROR_ACCESS_DENIED;
}
constexpr int kReplaceAttempts = 10;
constexpr DWORD kReplacePauseMs = 50;

class WindowsFileCalls final : public FileCalls {
 public:
  CallError InspectTarget(const fs::path& target, TargetInfo& info) override {
    info = TargetInfo{};
    info.mode = FILE_ATTRIBUTE_NORMAL;
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExW(SystemPath(target).c_str(), GetFileExInfoStandard, &data)) return {};
    info.exists = true;
    info.mode = data.dwFileAttributes & kKeptAttributes;
    if (info.mode == 0) info.mode = FILE_ATTRIBUTE_NORMAL;
    // A folder in the target's place would only fail at the rename, after other files of a
    // set were replaced.
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
      return SystemReason(ERROR_ACCESS_DENIED) + ", a folder stands there";
    // Writing in place would fail on a read-only file; replacing it must too.
    if (data.dwFileAttributes & FILE_ATTRIBUTE_READONLY) return SystemReason(ERROR_ACCESS_DENIED) + ", read-only";
    // A program that holds the file without sharing it (the running game holds its executable
    // as a mapped image) would make its rename fail: opened for writing and deletion, as the
    // rename will, it tells so now, before any file of a set is replaced.
    const HANDLE h = ::CreateFileW(SystemPath(target).c_str(), GENERIC_WRITE | DELETE,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
      const DWORD code = ::GetLastError();
      return SystemReason(code) + (code == ERROR_SHARING_VIOLATION ? ", in use by another program" : "");
    }
    ::CloseHandle(h);
    return {};
  }
  CallError CreateNew(const fs::path& path, FileHandle& file) override {
    const HANDLE h = ::CreateFileW(SystemPath(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                   FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return LastError();
    file = reinterpret_cast<FileHandle>(h);
    return {};
  }
  CallError Write(FileHandle file, ByteSpan data, std::size_t& written) override {
    const DWORD want = static_cast<DWORD>(std::min<std::size_t>(data.size(), 1u << 30));
    DWORD done = 0;
    written = 0;
    if (!::WriteFile(AsHandle(file), data.data(), want, &done, nullptr)) return LastError();
    written = done;
    return {};
  }
  CallError SetMode(FileHandle file, std::uint32_t attributes) override {
    FILE_BASIC_INFO basic{};  // zero times: leave them as they are
    basic.FileAttributes = attributes & kKeptAttributes ? attributes & kKeptAttributes : FILE_ATTRIBUTE_NORMAL;
    if (!::SetFileInformationByHandle(AsHandle(file), FileBasicInfo, &basic, sizeof basic)) return LastError();
    return {};
  }
  CallError Flush(FileHandle file) override {
    return ::FlushFileBuffers(AsHandle(file)) ? CallError() : LastError();
  }
  CallError Close(FileHandle file) override {
    return ::CloseHandle(AsHandle(file)) ? CallError() : LastError();
  }
  // One rename that replaces the target or leaves it as it was; write-through makes it durable
  // before the call returns (the folder-level flush a POSIX system needs separately). A target
  // held open by a program that does not share deletion cannot be replaced and stays intact.
  CallError Replace(const fs::path& from, const fs::path& to) override {
    const std::wstring source = SystemPath(from).native();
    const std::wstring target = SystemPath(to).native();
    DWORD code = ERROR_SUCCESS;
    for (int attempt = 0; attempt < kReplaceAttempts; ++attempt) {
      if (attempt > 0) ::Sleep(kReplacePauseMs);
      if (::MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return {};
      code = ::GetLastError();
      if (!Transient(code)) break;
    }
    return SystemReason(code);
  }
  void Remove(const fs::path& path) override { ::DeleteFileW(SystemPath(path).c_str()); }
  CallError FlushFolder(const fs::path&) override { return {}; }  // the write-through rename already is durable
};

}  // namespace

FileCalls& SystemFileCalls() {
  static WindowsFileCalls calls;
  return calls;
}

}  // namespace tarvex

#endif  // _WIN32
