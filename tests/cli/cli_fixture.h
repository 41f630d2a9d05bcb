// SPDX-License-Identifier: GPL-3.0-or-later
// Games generated on disk for the command-line tests, the program run in-process, and
// snapshots of every file of a game folder to show what changed.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "core/base/file_io.h"
#include "core/base/writer_lock.h"
#include "core/game/open_game.h"
#include "support/synthetic_game.h"
#include "support/temp_dir.h"

namespace tarvex::cli {

struct RunResult {
  int status;
  std::string out, err;
};

inline RunResult RunTool(std::vector<std::string> args) {
  args.insert(args.begin(), "tarvex-cli");
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  std::ostringstream out, err;
  const int status = RunCli(static_cast<int>(argv.size()), argv.data(), out, err);
  return {status, out.str(), err.str()};
}

inline std::string Text(const fs::path& p) {
  auto bytes = ReadWholeFile(p);
  return bytes.ok() ? std::string(bytes->begin(), bytes->end()) : std::string();
}

inline void Put(const fs::path& p, std::string_view text) {
  ASSERT_TRUE(WriteFileAtomically(p, ByteSpan(reinterpret_cast<const std::uint8_t*>(text.data()),
                                              text.size()))
                  .ok());
}

using Snapshot = std::map<fs::path, Bytes>;

// A copy of the game's folder at `to`; the copy's executable.
inline fs::path CopyGame(const SyntheticGame& game, const fs::path& to) {
  fs::copy(game.folder, to, fs::copy_options::recursive);
  return to / game.exe_path.filename();
}

// The lines of a command's output, each without its line end.
inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  return lines;
}

// The writer lock's file, which the first write leaves in the game folder, is no file of the game.
inline Snapshot Files(const fs::path& folder) {
  Snapshot files;
  for (const auto& e : fs::recursive_directory_iterator(folder)) {
    // a link loop has no other status; the writer lock is not one of the game's files
    if (!fs::is_regular_file(e.symlink_status()) || e.path().filename() == kWriterLockName) continue;
    auto data = ReadWholeFile(e.path());
    files[fs::relative(e.path(), folder)] = data.ok() ? *data : Bytes{};
  }
  return files;
}

// Names of the files whose bytes differ between two snapshots (or that only one has).
inline std::vector<std::string> Differing(const Snapshot& a, const Snapshot& b) {
  std::vector<std::string> names;
  for (const auto& [path, bytes] : a) {
    const auto it = b.find(path);
    if (it == b.end() || it->second != bytes) names.push_back(path.generic_string());
  }
  for (const auto& [path, bytes] : b)
    if (!a.contains(path)) names.push_back(path.generic_string());
  return names;
}

// A generated game of `build` in a folder of its own under `dir`.
inline SyntheticGame MakeGame(const fs::path& dir, const std::string& name, int build,
                              std::uint32_t seed = 7) {
  SyntheticGameOptions options;
  options.build = build;
  options.seed = seed;
  auto game = MakeSyntheticGame(dir / name, options);
  EXPECT_TRUE(game.ok()) << game.status().ToString();
  return *game;
}

inline std::unique_ptr<GameDocument> Open(const fs::path& exe) {
  OpenOutcome opened = OpenGameDocument(exe);
  EXPECT_TRUE(opened.doc != nullptr) << opened.path;
  return std::move(opened.doc);
}

inline std::string Str(const fs::path& p) { return PathText(p); }

// Builds the tests run on: English, Russian, the one the integration patch is made for, and
// a Russian expansion build without shop texts.
inline constexpr int kTestBuilds[] = {0, 2, 16, 19};

}  // namespace tarvex::cli
