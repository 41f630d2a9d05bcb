// SPDX-License-Identifier: GPL-3.0-or-later
#ifdef _WIN32

#include "core/base/windows_api.h"

#include "core/base/folder_listing.h"
#include "core/base/system_path.h"

namespace tarvex {

// Lists a folder by searching it for every name and converting each found name to UTF-8.
bool ListFolder(const fs::path& folder, std::vector<std::string>& names) {
  names.clear();
  std::wstring pattern = SystemPath(folder).native();
  // Without the dot, an empty path would turn into "\*", the root of the drive.
  if (pattern.empty()) pattern = L".";
  if (pattern.back() != L'\\' && pattern.back() != L'/') pattern += L'\\';
  pattern += L'*';
  WIN32_FIND_DATAW entry{};
  const HANDLE find = ::FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &entry, FindExSearchNameMatch,
                                         nullptr, FIND_FIRST_EX_LARGE_FETCH);
  if (find == INVALID_HANDLE_VALUE) return false;
  // The first entry is already filled in by FindFirstFileExW, so it is handled before
  // FindNextFileW is asked.
  do {
    const std::wstring name = entry.cFileName;
    if (name == L"." || name == L"..") continue;
    const auto u8 = fs::path(name).u8string();
    names.emplace_back(u8.begin(), u8.end());
  } while (::FindNextFileW(find, &entry));
  ::FindClose(find);
  return true;
}

}  // namespace tarvex

#endif  // _WIN32
