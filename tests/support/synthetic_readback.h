// SPDX-License-Identifier: GPL-3.0-or-later
// Strict readers of the generated archives and pictures, written from the formats and
// independent of the generator's writers and of the editor's readers: the generator's
// tests read its files back with them. They refuse anything the generator promises
// never to write (data outside the file, a row that does not cover its width).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/bytes.h"
#include "core/base/status.h"

namespace tarvex::synthetic {

struct ArchiveEntry {
  std::string name;
  Bytes data;
};

// Entries in entry order (entry 0 is the file's last record).
Result<std::vector<ArchiveEntry>> ReadBackArchive(ByteSpan file);

// The first entry whose name equals `wanted`, ASCII letters compared without case.
std::optional<Bytes> FindArchiveEntry(const std::vector<ArchiveEntry>& entries, std::string_view wanted);

struct ReadBackPicture {
  int width = 0;
  int height = 0;
  Bytes pixels;  // palette indices, row-major, 0 for transparent pixels
};

// Every sub-image of an image file.
Result<std::vector<ReadBackPicture>> ReadBackSti(ByteSpan file);

}  // namespace tarvex::synthetic
