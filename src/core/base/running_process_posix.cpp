// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef _WIN32

#include <unistd.h>

#include "core/base/running_process.h"

namespace tarvex {

std::uint64_t CurrentProcessId() { return static_cast<std::uint64_t>(::getpid()); }

}  // namespace tarvex

#endif  // _WIN32
