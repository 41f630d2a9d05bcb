#ifndef _WIN32

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <limits>

#include "core/base/running_process.h"

namespace tarvex {

std::uint64_t CurrentProcessId() { return static_cast<std::uint64_t>(::getpid()); }

bool ProcessRunning(std::uint64_t id) {
  if (id == 0 || id > static_cast<std::uint64_t>(std::numeric_limits<pid_t>::max())) return false;
  // Signal 0 only asks whether the process exists; EPERM: it does, and belongs to someone else.
  return ::kill(static_cast<pid_t>(id), 0) == 0 || errno == EPERM;
}

}  // namespace tarvex

#endif  // _WIN32
