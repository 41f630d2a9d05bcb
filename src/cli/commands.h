// SPDX-License-Identifier: GPL-3.0-or-later
// The program's commands: info, export, import, diff and apply. Each prints to `out`, reports
// a failure on `err` and answers the exit status: 0 done (diff: the games are equal), 1 the
// games differ (diff) or the mods conflict (apply), 2 an error, after which nothing has been
// written.
#pragma once

#include <ostream>

namespace tarvex::cli {

int RunCli(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace tarvex::cli
