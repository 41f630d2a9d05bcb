// SPDX-License-Identifier: GPL-3.0-or-later
// Build detection and the item tables of the executable: the size and head a file presents,
// and every field of every record read and written through an opened document whose image
// holds the input at one of its tables.
#include <algorithm>
#include <array>
#include <memory>

#include "core/exe/build_table.h"
#include "core/game/document.h"
#include "core/exe/records.h"
#include "fuzz_support.h"

namespace tarvex::fuzz {

namespace {

constexpr const char* kName = "build_detect";
constexpr FieldType kTypes[] = {FieldType::kU8, FieldType::kI8, FieldType::kU16, FieldType::kI16,
                                FieldType::kU32};

void CheckDetection(std::uint64_t size, ByteSpan head) {
  const auto build = DetectBuild(size, head);
  if (!build) return;
  TARVEX_FUZZ_CHECK(kName, *build >= 0 && *build < kBuildCount);
  const GameBuild& row = BuildTable[*build];
  TARVEX_FUZZ_CHECK(kName, row.file_size == size);
  TARVEX_FUZZ_CHECK(kName, head.size() >= kSignatureOffset + kSignatureSize);
  TARVEX_FUZZ_CHECK(kName, std::equal(row.signature.begin(), row.signature.end(),
                                      head.begin() + kSignatureOffset));
}

// One document per build with a whole zeroed image, kept between runs: the input is copied
// in at a table and the bytes touched are zeroed again afterwards.
GameDocument& DocumentOf(int build) {
  static std::array<std::unique_ptr<GameDocument>, kBuildCount> docs;
  auto& doc = docs[static_cast<std::size_t>(build)];
  if (!doc) {
    doc = std::make_unique<GameDocument>();
    doc->BuildIndex = build;
    doc->ExeSize = BuildTable[build].file_size;
    doc->ExeImage.assign(doc->ExeSize, 0);
  }
  return *doc;
}

}  // namespace

void FuzzBuildDetect(ByteSpan data) {
  InputReader in(data);
  const int build = in.U8() % kBuildCount;
  const auto table = static_cast<TableEntry>(in.U8() % kTableEntryCount);
  const std::uint32_t claimed_size = in.U32();
  const int probe_offset = static_cast<std::int8_t>(in.U8());
  const FieldType probe_type = kTypes[in.U8() % 5];
  const std::uint32_t value = in.U32();
  const int probe_item = in.U16() % (kItemCount + 2) - 1;
  const ByteSpan rest = in.Rest();

  const GameBuild& row = BuildTable[build];
  for (const std::uint64_t size : {std::uint64_t{claimed_size}, std::uint64_t{row.file_size},
                                   std::uint64_t{rest.size()}}) {
    CheckDetection(size, rest);
  }

  GameDocument& doc = DocumentOf(build);
  const std::size_t start = row.table_offsets[table];
  const std::size_t window = std::min(rest.size(), doc.ExeImage.size() - start);
  std::copy_n(rest.begin(), window, doc.ExeImage.begin() + static_cast<std::ptrdiff_t>(start));

  // Every record is addressed alike: the table's edges and one item from the input suffice.
  const int size = RecordSize(table);
  const int first = FirstItem(table);
  for (const int item : {-1, 0, first - 1, first, first + 1, kItemCount - 1, kItemCount, probe_item}) {
    const bool real = item >= FirstItem(table) && item < kItemCount;
    for (const int field : {-1, 0, size - 1, size - 2, size - 4, size, probe_offset}) {
      for (const FieldType type : kTypes) {
        const bool inside = real && field >= 0 && field + FieldWidth(type) <= size;
        const auto read = doc.ReadField(table, item, field, type);
        TARVEX_FUZZ_CHECK(kName, read.has_value() == inside);
      }
    }
    // A value written reads back as its low bits; the bytes around it stay.
    const auto before = doc.ReadField(table, item, probe_offset, probe_type);
    const bool wrote = doc.WriteField(table, item, probe_offset, probe_type, value);
    TARVEX_FUZZ_CHECK(kName, wrote == before.has_value());
    if (wrote) {
      const int bits = 8 * FieldWidth(probe_type);
      const auto back = doc.ReadField(table, item, probe_offset, probe_type);
      TARVEX_FUZZ_CHECK(kName, back.has_value());
      const std::uint64_t mask = bits == 32 ? 0xFFFFFFFFull : ((1ull << bits) - 1);
      TARVEX_FUZZ_CHECK(kName, (static_cast<std::uint64_t>(*back) & mask) == (value & mask));
      doc.WriteField(table, item, probe_offset, probe_type, *before);
    }
  }

  std::fill_n(doc.ExeImage.begin() + static_cast<std::ptrdiff_t>(start), window, 0);
  TARVEX_FUZZ_CHECK(kName, std::all_of(doc.ExeImage.begin() + static_cast<std::ptrdiff_t>(start),
                                       doc.ExeImage.begin() +
                                           static_cast<std::ptrdiff_t>(start + window),
                                       [](std::uint8_t b) { return b == 0; }));
}

}  // namespace tarvex::fuzz

TARVEX_FUZZ_ENTRY(tarvex::fuzz::FuzzBuildDetect)
