// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/measured_process.h"

#ifndef _WIN32
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>

namespace tarvex {

// Spawns the process-times tool with the program and its arguments behind it, waits for it, and
// reads the measurements back from the end of the output file, after whatever the program itself
// printed. A failed spawn or wait gives the default result, whose status is -1.
MeasuredRun RunMeasured(const std::filesystem::path& process_times, const std::filesystem::path& program,
                        const std::vector<std::string>& args, const std::filesystem::path& out,
                        const std::filesystem::path& err) {
  const std::string tool = process_times.string(), run = program.string();
  std::vector<char*> argv{const_cast<char*>(tool.c_str()), const_cast<char*>(run.c_str())};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t child = 0;
  const int started = posix_spawn(&child, argv[0], &files, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  if (started != 0) return {};
  int status = 0;
  if (waitpid(child, &status, 0) != child) return {};
  // The tool's line comes last: "WALL USER SYSTEM PEAK_KIB".
  std::ifstream in(out, std::ios::binary);
  const std::string times((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The search starts one character before the end, so a closing newline is not taken for the
  // start of the line. For "hi", newline, "1 0 0 900", newline, it stops at index 2 and the line
  // begins at 3.
  const std::size_t last = times.size() < 2 ? std::string::npos : times.rfind('\n', times.size() - 2);
  std::istringstream line(times.substr(last == std::string::npos ? 0 : last + 1));
  MeasuredRun result;
  double user = 0, system = 0;
  line >> result.wall_seconds >> user >> system >> result.peak_kib;
  // A run ended by a signal has no exit status and gives -1.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

}  // namespace tarvex
#endif
