// SPDX-License-Identifier: GPL-3.0-or-later
// The spelling of a path that the system's file calls are given.
#pragma once

#include <filesystem>

namespace tarvex {

namespace fs = std::filesystem;

// `path` as the system's file calls take it. On POSIX systems that is the path itself. On
// Windows a path too long for the classic 260-character limit becomes the absolute
// extended-length form ("\\?\C:\..." or "\\?\UNC\server\share\..."), which the wide-character
// calls accept up to 32767 characters; shorter paths stay as they are.
fs::path SystemPath(const fs::path& path);

}  // namespace tarvex
