// SPDX-License-Identifier: GPL-3.0-or-later
// The game archive: the count, every entry, lookups by name and the data of each entry, over
// the bytes of an archive in memory.
#include <algorithm>
#include <string>

#include "core/gamedata/slf_archive.h"
#include "fuzz_support.h"

namespace tarvex::fuzz {

namespace {
constexpr const char* kName = "slf_archive";
// Records examined per run; a count from the input can claim two billion entries.
constexpr int kMaxEntriesWalked = 4096;
}  // namespace

void FuzzSlfArchive(ByteSpan data) {
  InputReader in(data);
  const std::string wanted = in.Text(300);
  SlfArchive archive = SlfArchive::FromBytes(in.Rest());
  const std::uint64_t size = in.Rest().size();

  const std::int32_t count = archive.EntryCount();
  if (size < kSlfCountOffset + 4) TARVEX_FUZZ_CHECK(kName, count == 0);
  const int walk = count > 0 ? std::min(count, kMaxEntriesWalked) : 0;
  for (int k = -1; k <= walk; ++k) {
    const auto entry = archive.Entry(k);
    if (!entry) continue;
    TARVEX_FUZZ_CHECK(kName, k >= 0 && k < count);
    TARVEX_FUZZ_CHECK(kName, kSlfRecordSize * (static_cast<std::uint64_t>(k) + 1) <= size);
    TARVEX_FUZZ_CHECK(kName, entry->name.size() <= kSlfNameSize);
    const auto bytes = archive.ReadEntry(*entry);
    const bool inside = std::uint64_t{entry->data_offset} + entry->data_length <= size;
    TARVEX_FUZZ_CHECK(kName, bytes.ok() == inside);
    if (bytes.ok()) {
      TARVEX_FUZZ_CHECK(kName, bytes->size() == entry->data_length);
      const ByteSpan whole = in.Rest();
      TARVEX_FUZZ_CHECK(kName, std::equal(bytes->begin(), bytes->end(),
                                          whole.begin() + entry->data_offset));
    }
    // Looking an entry up by its own name finds it or an earlier one of the same name.
    const auto found = archive.FindEntry(entry->name);
    TARVEX_FUZZ_CHECK(kName, found.has_value());
    if (found) TARVEX_FUZZ_CHECK(kName, found->name.size() == entry->name.size());
  }
  for (const std::string& name : {wanted, std::string("itemdesc.edt"), std::string("mdguns.sti")}) {
    const auto found = archive.FindEntry(name);
    if (found) TARVEX_FUZZ_CHECK(kName, found->name.size() == name.size());
  }
  archive.Close();
  TARVEX_FUZZ_CHECK(kName, archive.EntryCount() == 0 && !archive.Entry(0));
  TARVEX_FUZZ_CHECK(kName, !archive.ReadEntry(SlfEntry{}).ok());
}

}  // namespace tarvex::fuzz

TARVEX_FUZZ_ENTRY(tarvex::fuzz::FuzzSlfArchive)
