// SPDX-License-Identifier: GPL-3.0-or-later
// make-game: writes a synthetic game folder for one of the known builds and prints
// the path of its executable.
#include <charconv>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>

#include "core/base/file_io.h"
#include "core/exe/build_table.h"
#include "support/synthetic_game.h"

namespace {

constexpr std::string_view kUsage =
    "usage: make-game --build N --out DIR [options]\n"
    "\n"
    "Writes a synthetic game folder for known build N (0..20) into DIR and prints the\n"
    "path of its executable.\n"
    "\n"
    "  --build N                  build table row, 0..20\n"
    "  --out DIR                  folder to write (created when missing)\n"
    "  --seed S                   variation of names, figures and pictures (default 1)\n"
    "  --no-loose-descriptions    no loose description files\n"
    "  --no-archive-descriptions  description files not inside binarydata.slf\n"
    "  --loose-pictures           small and big pictures also as loose files\n"
    "  --no-archives              write none of the three .slf archives\n"
    "  --help                     show this text\n";

template <typename T>
bool ParseNumber(std::string_view text, T& out) {
  // The whole text must be the number: "12x" stops early and fails, as do an empty text and a
  // value too large for T.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

// Reports a mistake in the command line and returns exit code 2, which main passes on; a failure
// to write the game gives 1.
int Fail(const std::string& message) {
  std::cerr << "make-game: " << message << "\n(make-game --help shows the options)\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  tarvex::SyntheticGameOptions options;
  bool have_build = false;
  std::string out;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Takes the argument after the option and advances `i`, so the main loop does not read the
    // value as an option. It returns false when the option is the last argument.
    const auto value = [&](std::string_view& v) {
      if (i + 1 >= argc) return false;
      v = argv[++i];
      return true;
    };
    std::string_view v;
    // Help ends the run at once with code 0, before the required options are checked.
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return 0;
    } else if (arg == "--build") {
      // The order matters: the text is fetched, then parsed, and only then is the number compared
      // with the range. The upper limit comes from kBuildCount, while the usage text has its 0..20
      // written out and must be kept in step by hand.
      if (!value(v) || !ParseNumber(v, options.build) || options.build < 0 || options.build >= tarvex::kBuildCount) {
        return Fail("--build needs a build number from 0 to " + std::to_string(tarvex::kBuildCount - 1));
      }
      have_build = true;
    } else if (arg == "--out") {
      if (!value(v) || v.empty()) return Fail("--out needs a folder");
      out = v;
    } else if (arg == "--seed") {
      if (!value(v) || !ParseNumber(v, options.seed)) return Fail("--seed needs a number from 0 to 4294967295");
    } else if (arg == "--no-loose-descriptions") {
      options.loose_descriptions = false;
    } else if (arg == "--no-archive-descriptions") {
      options.descriptions_in_archive = false;
    } else if (arg == "--loose-pictures") {
      // One option sets both picture sizes, which the options hold separately.
      options.loose_small_pictures = options.loose_big_pictures = true;
    } else if (arg == "--no-archives") {
      options.with_archives = false;
    } else {
      return Fail("unknown argument '" + std::string(arg) + "'");
    }
  }
  // Checked only after the loop, since the options may come in any order. A flag is needed for the
  // build because 0 is a valid number, while an empty folder name can stand for a missing one.
  if (!have_build) return Fail("--build is required");
  if (out.empty()) return Fail("--out is required");

  const auto game = tarvex::MakeSyntheticGame(out, options);
  if (!game.ok()) {
    std::cerr << "make-game: cannot write the game: " << game.status().ToString() << "\n";
    return 1;
  }
  // On success the path is all that main prints to standard output, with errors going to standard
  // error, so a script can capture it directly.
  std::cout << tarvex::PathText(game->exe_path) << "\n";
  return 0;
}
