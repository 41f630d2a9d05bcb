// SPDX-License-Identifier: GPL-3.0-or-later
// The commit record of a set of files: written and flushed beside the files once every
// temporary is complete and before the first target is replaced, removed once all are. A record
// found later means that a writer died in between: it names each temporary, its target and the
// temporary's size and checksum, so that the set can be finished or its leftovers removed.
//
// The record is text, each name preceded by its length in bytes (names may hold any byte):
//   tarvex commit record 2
//   <size> <checksum> <n>:<temporary's name> <n>:<target>
//   ...
//   end <entries> <checksum of every byte before "end">
// Targets are relative to the record's folder ('/' between components, UTF-8); a temporary lies
// beside its target (beside the file a linked target stands for) and is named by its file name.
// Checksums are Checksum64's; records of version 1 (written by earlier versions) carry
// LegacyChecksum64's and are read as well.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/bytes.h"

namespace tarvex {

struct CommitEntry {
  std::string temporary;  // the temporary's file name
  std::string target;     // relative to the record's folder
  std::uint64_t size = 0;
  std::uint64_t checksum = 0;  // of the temporary's content, by the record's version
};

// The checksum a record's entries were made with.
using RecordChecksum = std::uint64_t (*)(ByteSpan);

std::string FormatCommitRecord(const std::vector<CommitEntry>& entries);

// The entries of a record, or false with the reason when the text is not a whole record or
// names a path that leaves its folder, or a temporary that is not the writer's own for its
// target. Such a record is never acted on.
// `checksum` comes back as the function that made the entries' checksums.
bool ParseCommitRecord(std::string_view text, std::vector<CommitEntry>& entries, std::string& reason,
                       RecordChecksum* checksum = nullptr);

}  // namespace tarvex
