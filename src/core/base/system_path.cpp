// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/base/system_path.h"

#include <string>
#include <system_error>

namespace tarvex {

#ifdef _WIN32

fs::path SystemPath(const fs::path& path) {
  // Folders may be created up to 12 characters short of the limit (room for an 8.3 name).
  constexpr std::size_t kClassicLimit = 260 - 12;
  const std::wstring& given = path.native();
  if (given.size() < kClassicLimit || given.rfind(L"\\\\?\\", 0) == 0) return path;
  std::error_code ec;
  fs::path full = fs::absolute(path, ec);  // also resolves "." and "..", which the long form keeps literally
  if (ec) return path;
  std::wstring text = full.native();
  for (wchar_t& c : text) {
    if (c == L'/') c = L'\\';
  }
  if (text.rfind(L"\\\\", 0) == 0) return fs::path(L"\\\\?\\UNC\\" + text.substr(2));
  return fs::path(L"\\\\?\\" + text);
}

#else

fs::path SystemPath(const fs::path& path) { return path; }

#endif

}  // namespace tarvex
