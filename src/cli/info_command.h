// SPDX-License-Identifier: GPL-3.0-or-later
// `info GAME`: the build, the files and their sizes, where the description files came from,
// the relation tables' entry counts and whether the integration patch is installed.
#pragma once

#include <filesystem>
#include <ostream>

namespace tarvex::cli {

int RunInfo(const std::filesystem::path& exe, std::ostream& out);

}  // namespace tarvex::cli
