#ifdef _WIN32

#include "core/base/windows_api.h"

#include "core/base/running_process.h"

namespace tarvex {

std::uint64_t CurrentProcessId() { return ::GetCurrentProcessId(); }

bool ProcessRunning(std::uint64_t id) {
  if (id == 0 || id > 0xFFFFFFFFull) return false;
  const HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(id));
  if (process == nullptr) return ::GetLastError() == ERROR_ACCESS_DENIED;  // exists, not ours to query
  DWORD code = 0;
  const bool running = ::GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
  ::CloseHandle(process);
  return running;
}

}  // namespace tarvex

#endif  // _WIN32
