// `apply GAME MOD... [--dry-run] [--any-build]`: applies mod files in the order given
// (apply_mods.h). Exit 0 applied (or nothing to change), 1 conflicts (listed, nothing
// written), 2 an error.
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
};

int RunApply(const ApplyOptions& options, std::ostream& out);

}  // namespace tarvex::cli
