// SPDX-License-Identifier: GPL-3.0-or-later
// Puts the user's data folder, below which a save backs the game's originals up, where a test
// says, and back afterwards: $XDG_DATA_HOME, or %LOCALAPPDATA% on Windows.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace tarvex {

class DataHome {
 public:
  explicit DataHome(const std::filesystem::path& folder) {
    if (const Char* old = Get()) old_ = old;
    Set(folder.native().c_str());
  }
  ~DataHome() { Set(old_ ? old_->c_str() : nullptr); }
  DataHome(const DataHome&) = delete;
  DataHome& operator=(const DataHome&) = delete;

 private:
#ifdef _WIN32
  using Char = wchar_t;
  static const Char* Get() { return _wgetenv(L"LOCALAPPDATA"); }
  // An empty value removes the variable.
  static void Set(const Char* value) { _wputenv_s(L"LOCALAPPDATA", value != nullptr ? value : L""); }
#else
  using Char = char;
  static const Char* Get() { return std::getenv("XDG_DATA_HOME"); }
  static void Set(const Char* value) {
    if (value != nullptr) {
      ::setenv("XDG_DATA_HOME", value, 1);
    } else {
      ::unsetenv("XDG_DATA_HOME");
    }
  }
#endif
  std::optional<std::basic_string<Char>> old_;
};

}  // namespace tarvex
