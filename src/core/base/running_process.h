// SPDX-License-Identifier: GPL-3.0-or-later
// The id of the running process, which the writer's file names carry so that two processes never
// pick the same name. Whether such a file is still being written is told by the writer lock
// (writer_lock.h), never by this id: the system gives ids out again.
#pragma once

#include <cstdint>

namespace tarvex {

std::uint64_t CurrentProcessId();

}  // namespace tarvex
