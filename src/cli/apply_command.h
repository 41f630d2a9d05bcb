// SPDX-License-Identifier: GPL-3.0-or-later
// `apply GAME MOD... [--dry-run] [--any-build] [--prefer MOD]... [--keep]`: applies mod files
// in the order given (apply_mods.h). A conflict that involves a mod given to --prefer is
// settled in its favour (the first such mod given); with --keep the game keeps the fields of
// every other conflict. Exit 0 applied (or nothing to change), 1 conflicts left (listed,
// nothing written), 2 an error.
#pragma once

#include <filesystem>
#include <ostream>
#include <vector>

namespace tarvex::cli {

struct ApplyOptions {
  std::filesystem::path game;
  std::vector<std::filesystem::path> mods;
  bool dry_run = false;
  bool any_build = false;
  std::vector<std::filesystem::path> prefer;
  bool keep = false;
};

int RunApply(const ApplyOptions& options, std::ostream& out, std::ostream& err);

}  // namespace tarvex::cli
