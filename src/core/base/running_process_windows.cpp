// SPDX-License-Identifier: GPL-3.0-or-later
#ifdef _WIN32

#include "core/base/windows_api.h"

#include "core/base/running_process.h"

namespace tarvex {

std::uint64_t CurrentProcessId() { return ::GetCurrentProcessId(); }

}  // namespace tarvex

#endif  // _WIN32
