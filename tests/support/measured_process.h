// SPDX-License-Identifier: GPL-3.0-or-later
// A program run as a user runs it, with its wall time and peak memory as the kernel counted
// them, for the tests and benchmarks that bound the command-line program's memory.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tarvex {

struct MeasuredRun {
  int status = -1;         // the program's exit status; -1 when it could not be run
  double wall_seconds = 0;
  long peak_kib = 0;       // its peak resident memory
};

// Runs `program` with `args` under the process-times tool: the tool waits for the program
// itself, whereas a process started from this one would be counted with this one's memory.
// The program's standard output and error go into the files `out` and `err`.
MeasuredRun RunMeasured(const std::filesystem::path& process_times, const std::filesystem::path& program,
                        const std::vector<std::string>& args, const std::filesystem::path& out,
                        const std::filesystem::path& err);

}  // namespace tarvex
