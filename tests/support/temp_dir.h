// SPDX-License-Identifier: GPL-3.0-or-later
// A fresh folder under the build's test-tmp folder, removed when the object goes.
#pragma once

#include <filesystem>
#include <string>

namespace tarvex {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace tarvex
