// `diff A B`: every field that differs between two games of the same build, named as the
// export names it; names and descriptions only when both games have their description files.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "cli/game_tables.h"

namespace tarvex::cli {

// A's value before, B's after.
std::vector<Change> DiffGames(const GameView& a, const GameView& b);

// 0 equal, 1 different; throws CliError (exit 2) for games that cannot be opened or compared.
int RunDiff(const std::filesystem::path& game_a, const std::filesystem::path& game_b,
            std::ostream& out, std::ostream& err);

}  // namespace tarvex::cli
