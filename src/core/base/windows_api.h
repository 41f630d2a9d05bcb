// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows system headers, without the min/max macros and the rarely used parts, for the
// few files that call the system directly. Include only under _WIN32.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <string>

namespace tarvex {

// The system's own wording of an error code (in the language Windows is set to), as UTF-8, with
// the code itself.
std::string SystemReasonOf(DWORD code);

}  // namespace tarvex
