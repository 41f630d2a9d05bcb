// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/synthetic_readback.h"

#include <algorithm>
#include <cstring>

namespace tarvex::synthetic {

namespace {

// Neither reader checks that the bytes lie inside d, so callers have to compare sizes first.
std::uint16_t U16(ByteSpan d, std::size_t at) { return DecodeU16(d.data() + at); }
std::uint32_t U32(ByteSpan d, std::size_t at) { return DecodeU32(d.data() + at); }

// Bytes outside A to Z, Cyrillic letters included, pass unchanged, whatever the locale.
char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

Result<std::vector<ArchiveEntry>> ReadBackArchive(ByteSpan file) {
  if (file.size() < 516) return Status::Corrupt("archive", "shorter than its header");
  const auto count = static_cast<std::int32_t>(U32(file, 512));
  // The product is taken in 64 bits so that a huge count cannot wrap and slip through. A file of
  // 1076 bytes has room for two records: 1076 - 516 = 560 = 2 * 280.
  if (count < 0 || 280u * static_cast<std::uint64_t>(count) > file.size() - 516) {
    return Status::Corrupt("archive", "count " + std::to_string(count) + " does not fit the file");
  }
  const std::size_t table_start = file.size() - 280u * static_cast<std::size_t>(count);
  std::vector<ArchiveEntry> out;
  for (std::int32_t k = 0; k < count; ++k) {
    // Records are counted from the end: in those 1076 bytes entry 0 is at 796 and entry 1 at 516.
    const std::size_t record = file.size() - 280u * static_cast<std::size_t>(k + 1);
    const auto* name = reinterpret_cast<const char*>(file.data() + record);
    const std::size_t offset = U32(file, record + 256), length = U32(file, record + 260);
    // Data has to lie between the header and the table; the copy below relies on it.
    if (offset < 516 || !InRange(table_start, offset, length)) {
      return Status::Corrupt("archive", "data of entry " + std::to_string(k) + " outside the data area");
    }
    // A name that fills all 256 bytes has no terminator, hence the bounded length.
    out.push_back({std::string(name, strnlen(name, 256)),
                   Bytes(file.begin() + static_cast<std::ptrdiff_t>(offset),
                         file.begin() + static_cast<std::ptrdiff_t>(offset + length))});
  }
  return out;
}

std::optional<Bytes> FindArchiveEntry(const std::vector<ArchiveEntry>& entries, std::string_view wanted) {
  for (const auto& e : entries) {
    // Sizes are compared first because std::equal reads as many characters from wanted as e.name
    // has.
    if (e.name.size() == wanted.size() &&
        std::equal(e.name.begin(), e.name.end(), wanted.begin(),
                   [](char a, char b) { return FoldAscii(a) == FoldAscii(b); })) {
      return e.data;
    }
  }
  return std::nullopt;
}

Result<std::vector<ReadBackPicture>> ReadBackSti(ByteSpan file) {
  if (file.size() < 832) return Status::Corrupt("image", "shorter than its palette");
  const std::uint16_t count = U16(file, 28);
  const std::size_t area = 832 + 16u * count;
  if (area > file.size()) return Status::Corrupt("image", "shorter than its sub-image table");
  std::vector<ReadBackPicture> out;
  for (std::uint16_t i = 0; i < count; ++i) {
    const std::string which = "sub-image " + std::to_string(i);
    const std::size_t rec = 832 + 16u * i;
    const std::size_t offset = U32(file, rec), length = U32(file, rec + 4);
    ReadBackPicture p{U16(file, rec + 14), U16(file, rec + 12), {}};
    // Starting from zeros means transparent runs only have to move col.
    p.pixels.assign(static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height), 0);
    // Offsets count from the end of the sub-image table, not from the start of the file.
    if (!InRange(file.size() - area, offset, length)) return Status::Corrupt("image", which + ": data outside the file");
    const ByteSpan data = file.subspan(area + offset, length);
    int row = 0, col = 0;
    // With width 4, the bytes 0x81, 3, a, b, c, 0 make one row: one transparent pixel, three
    // literal ones, then the end mark, reached with col at 4.
    for (std::size_t j = 0; j < data.size();) {
      const std::uint8_t c = data[j++];
      if (c == 0) {
        if (col != p.width) return Status::Corrupt("image", which + " row " + std::to_string(row) + " covers " + std::to_string(col) + " pixels");
        ++row, col = 0;
      } else if (c >= 0x80) {
        // A run beyond the width is not refused here; a following row end or literal pixel finds
        // it.
        col += c - 0x80;
      } else if (j + c > data.size()) {
        return Status::Corrupt("image", which + ": literal run past the data");
      } else {
        for (int n = 0; n < c; ++n, ++col, ++j) {
          // Tested before each write, as row and col come from the data and index pixels directly.
          if (row >= p.height || col >= p.width) return Status::Corrupt("image", which + ": pixel outside the picture");
          p.pixels[static_cast<std::size_t>(row * p.width + col)] = data[j];
        }
      }
    }
    // Rows are counted by their end marks, so a last row without one is missing here.
    if (row != p.height) return Status::Corrupt("image", which + " has " + std::to_string(row) + " rows, not " + std::to_string(p.height));
    out.push_back(std::move(p));
  }
  return out;
}

}  // namespace tarvex::synthetic
