// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/synthetic_slf.h"

#include <algorithm>

namespace tarvex {

using namespace synthetic;

Bytes MakeSlfArchiveBytes(const std::vector<std::pair<std::string, Bytes>>& entries) {
  std::size_t data_size = 0;
  for (const auto& entry : entries) data_size += entry.second.size();
  const std::size_t table_size = kSlfRecordSize * entries.size();
  // Zero filling supplies the reserved bytes and ends every name shorter than its field.
  Bytes out(kSlfDataStart + data_size + table_size, 0);
  EncodeU32(out.data() + kSlfCountOffset, static_cast<std::uint32_t>(entries.size()));

  std::size_t data_at = kSlfDataStart;
  const std::size_t end = out.size();
  for (std::size_t k = 0; k < entries.size(); ++k) {
    const auto& [name, bytes] = entries[k];
    std::copy(bytes.begin(), bytes.end(), out.begin() + static_cast<std::ptrdiff_t>(data_at));
    // Data grows forwards while records grow backwards. With entries of 10 and 20 bytes the file
    // has 1118 bytes: record 0 starts at 838 and record 1 at 558.
    std::uint8_t* record = out.data() + end - kSlfRecordSize * (k + 1);
    std::copy_n(name.begin(), std::min(name.size(), kSlfNameSize), record);
    // The stored offset counts from the start of the file, so the first entry has 528.
    EncodeU32(record + kSlfRecordOffsetField, static_cast<std::uint32_t>(data_at));
    EncodeU32(record + kSlfRecordLengthField, static_cast<std::uint32_t>(bytes.size()));
    data_at += bytes.size();
  }
  return out;
}

}  // namespace tarvex
