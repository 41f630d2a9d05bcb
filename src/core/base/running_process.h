// Whether the process that left a file is still at work: the writer's own files carry its
// process id, so that one program never removes what another one is still writing.
#pragma once

#include <cstdint>

namespace tarvex {

std::uint64_t CurrentProcessId();

// True while a process with this id exists (a zombie or one of another user's counts too). An
// id that was reused after its process died also counts: such a file is left for a later open.
bool ProcessRunning(std::uint64_t id);

}  // namespace tarvex
