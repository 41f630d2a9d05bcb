// SPDX-License-Identifier: GPL-3.0-or-later
// Text for the terminal the editor was started from: --help, --version and what is wrong with
// the command line.
#pragma once

#include <QString>
#include <cstdio>

namespace tarvex {

// Writes `text` to standard output or standard error (`stream`) so that it reads right: on
// Windows, where the editor is a window program without a console of its own, into the console
// it was started from as wide characters (whatever the console's code page), or into a
// redirection as UTF-8; elsewhere in the locale's encoding.
void WriteToTerminal(std::FILE* stream, const QString& text);

}  // namespace tarvex
