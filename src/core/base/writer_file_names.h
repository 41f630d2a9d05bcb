// SPDX-License-Identifier: GPL-3.0-or-later
// The names of the files the safe writer leaves beside the game's files while it works, made
// so that they are recognised again after a crash and are never taken for anything else:
// a temporary is "<target's name>.tarvex-<process id>-<12 hex digits>.tmp", a commit record
// "tarvex-<process id>-<12 hex digits>.commit". Temporaries of older versions of the writer
// ("<target's name>.tarvex-<12 hex digits>.tmp") carry no process id.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tarvex {

// A new name for this process, different at every call.
std::string NewTemporarySuffix();  // appended to the target's name
std::string NewCommitRecordName();

struct WriterFileName {
  enum class Kind { kNone, kTemporary, kCommitRecord } kind = Kind::kNone;
  std::uint64_t process = 0;  // 0: unknown (an older temporary)
  std::string target;         // a temporary's target name (the name before the suffix)
};

WriterFileName RecogniseWriterFileName(std::string_view name);

}  // namespace tarvex
