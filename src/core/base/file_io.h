// SPDX-License-Identifier: GPL-3.0-or-later
// Whole-file reads and the one safe writer that every file the editor writes goes through.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/base/bytes.h"
#include "core/base/status.h"

namespace tarvex {

namespace fs = std::filesystem;

// No game file the editor reads whole comes near this; it bounds allocations made
// on a size taken from the disk.
inline constexpr std::uint64_t kMaxWholeFileBytes = 256ull * 1024 * 1024;

// A path as text (UTF-8; with the system's own separator), for messages and Status paths.
std::string PathText(const fs::path& path);
// The path a UTF-8 text names. A plain std::string would be taken in the system's 8-bit code
// page on Windows, which cannot name a Cyrillic folder on a system set to another language.
fs::path PathFromText(std::string_view text);

bool FileExists(const fs::path& path);       // an existing regular file
bool DirectoryExists(const fs::path& path);  // an existing folder

// Reads the whole file; fails with kTooLarge above `max_bytes`.
Result<Bytes> ReadWholeFile(const fs::path& path, std::uint64_t max_bytes = kMaxWholeFileBytes);

// Reads at most `max_bytes` from the start of the file (a shorter file gives fewer bytes).
// Both readers take regular files only (readable_file.h): a game's file is never a pipe.
Result<Bytes> ReadFilePrefix(const fs::path& path, std::uint64_t max_bytes);

// The same for a file the user names as input (an import, a mod), which may also be a pipe or
// a device the user means to be read ("<(...)" of a shell): read as a stream, until its end or
// `max_bytes`. A folder is refused.
Result<Bytes> ReadStreamPrefix(const fs::path& path, std::uint64_t max_bytes);

// Writes `data` as the whole new content of `target`: into a temporary file in the same
// folder, flushed to disk, then renamed over the target. A failed or short write leaves
// the target as it was and is reported with the target's path. An existing target keeps
// its permission bits; a target that may not be written is not replaced. A symbolic link is
// followed: the file it points to is replaced and the link stays. Several files that must
// change together go through a FileSetWriter instead.
Status WriteFileAtomically(const fs::path& target, ByteSpan data);

}  // namespace tarvex
