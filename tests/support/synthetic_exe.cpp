// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/synthetic_exe.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "support/synthetic_catalog.h"
#include "support/synthetic_random.h"
#include "support/synthetic_records.h"
#include "support/synthetic_relations.h"
#include "support/synthetic_text.h"

namespace tarvex {
namespace synthetic {

namespace {

// Builds a synthetic executable image in layers: code-like filler first, then the signature, then
// the tables. One catalog supplies the records, relations and ammunition names, so that they
// agree. Table data goes through TableWriter, which asks WritableSpan for the bytes a table owns
// and drops whatever falls outside them. WritableSpan and OverlappingTables both work from the
// sorted list that TablesOf makes, so a table left out of that list would neither limit the one
// before it nor show up as an overlap.
struct NamedTable {
  const char* name;
  std::size_t start;
  std::size_t natural_end;
};

// The natural end of a relation table is the start of the table that follows it in the row; for
// name and record tables it is worked out from the number and size of the entries. The build must
// be a valid index into BuildTable.
std::vector<NamedTable> TablesOf(int build) {
  const GameBuild& b = BuildTable[static_cast<std::size_t>(build)];
  // The row gives no end for the short names, so they are taken to fill as many bytes as the long
  // names.
  const std::size_t ammo_bytes = b.ammo_type_short_names - b.ammo_type_long_names;
  std::vector<NamedTable> tables = {
      {"DeviceFit", b.fit_table_start, b.attach_table_start},
      {"Attach", b.attach_table_start, b.ammo_attach_table_start},
      {"AmmoAttach", b.ammo_attach_table_start, b.exclude_table_start},
      {"Exclude", b.exclude_table_start, b.combine2_table_start},
      {"Combine2", b.combine2_table_start, b.combine3_table_start},
      {"Combine3", b.combine3_table_start, b.combine3_table_end},
      {"AmmoTypeLongNames", b.ammo_type_long_names, b.ammo_type_short_names},
      {"AmmoTypeShortNames", b.ammo_type_short_names, b.ammo_type_short_names + ammo_bytes},
      {"SoundNames", b.sound_names, b.sound_names + kSyntheticSoundCount * kSoundNameSize},
      {"BurstSoundNames", b.burst_sound_names, b.burst_sound_names + kSyntheticBurstSoundCount * kBurstSoundNameSize},
  };
  for (int t = 0; t < kTableEntryCount; ++t) {
    const auto entry = static_cast<TableEntry>(t);
    const std::size_t start = b.table_offsets[static_cast<std::size_t>(t)];
    // Both the first and the last item have a record, hence the + 1: items 71 to 129 would make 59
    // records.
    const int records = LastWrittenItem(build, entry) - kRecordFirstItems[t] + 1;
    tables.push_back({TableDirectory[static_cast<std::size_t>(t)].name, start,
                      start + static_cast<std::size_t>(records * kRecordSizes[t])});
  }
  // OverlappingTables compares neighbours only, which works because the list is in file order.
  std::sort(tables.begin(), tables.end(), [](const auto& a, const auto& c) { return a.start < c.start; });
  return tables;
}

// Everything outside the tables: an executable's header, then bytes that look like
// compiled code (common instruction patterns with random operands).
void FillWithCode(Bytes& image, SyntheticRandom& rng) {
  static constexpr std::string_view kStub = "MZ\x90\0\x03\0\0\0\x04\0\0\0\xFF\xFF\0\0";
  std::copy(kStub.begin(), kStub.end(), image.begin());
  // In an MZ executable the field at 0x3C holds the file offset of the newer header. Here it
  // points to where MakeSyntheticExecutable later puts the signature.
  EncodeU32(image.data() + 0x3C, static_cast<std::uint32_t>(kSignatureOffset));
  static constexpr std::string_view kNote = "Needs a 32-bit system.\r\n$";
  // The note takes 25 bytes from 0x4E (78) and ends before 103, clear of the signature at 128.
  std::copy(kNote.begin(), kNote.end(), image.begin() + 0x4E);

  struct Pattern {
    std::uint8_t bytes[3];
    std::uint8_t length;  // fixed bytes
    std::uint8_t operand; // random operand bytes that follow
  };
  static constexpr std::array<Pattern, 20> kPatterns = {{
      {{0x55, 0x8B, 0xEC}, 3, 0}, {{0x83, 0xEC}, 2, 1}, {{0x8B, 0x45}, 2, 1}, {{0x89, 0x45}, 2, 1},
      {{0x8B, 0x4D}, 2, 1},       {{0x8B, 0x55}, 2, 1}, {{0xE8}, 1, 4},       {{0xFF, 0x15}, 2, 4},
      {{0x6A}, 1, 1},             {{0x68}, 1, 4},       {{0x5D, 0xC3}, 2, 0}, {{0xC2}, 1, 2},
      {{0x33, 0xC0}, 2, 0},       {{0x85, 0xC0}, 2, 0}, {{0x74}, 1, 1},       {{0x75}, 1, 1},
      {{0x0F, 0x84}, 2, 4},       {{0x8D, 0x45}, 2, 1}, {{0x50}, 1, 0},       {{0xCC, 0xCC, 0xCC}, 3, 0},
  }};
  // The filler starts well past the signature, so the header area keeps its zeros.
  std::size_t at = 0x400;
  while (at < image.size()) {
    const std::uint64_t r = rng.Next();
    const Pattern& p = kPatterns[r % kPatterns.size()];
    // The low byte is dropped and up to four operand bytes are taken from the bits above it, so
    // one draw serves the whole instruction.
    std::uint64_t operand = r >> 8;
    // Both loops test the image size, since the last instruction may be cut off by the end of the
    // file.
    for (int i = 0; i < p.length && at < image.size(); ++i) image[at++] = p.bytes[i];
    for (int i = 0; i < p.operand && at < image.size(); ++i, operand >>= 8) image[at++] = static_cast<std::uint8_t>(operand);
  }
}

// Writes into the image, keeping to one table's span.
class TableWriter {
 public:
  TableWriter(Bytes& image, int build) : image_(image), build_(build) {}

  // Must be called before the writes of each table. Until the first call the span is empty and Put
  // writes nothing.
  void Begin(std::size_t start, std::size_t natural_end) { span_ = WritableSpan(build_, start, natural_end); }

  // Offsets count from the start of the image, not of the table. Each byte is tested on its own,
  // so an entry across the end of the span is written in part: with a span of 100..110, four bytes
  // put at 108 write only 108 and 109.
  void Put(std::size_t offset, ByteSpan bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      const std::size_t at = offset + i;
      if (at >= span_.start && at < span_.end) image_[at] = bytes[i];
    }
  }

  // Each unit is stored as 16 bits, low byte first: 300 becomes 0x2C, 0x01.
  void PutUnits(std::size_t offset, std::initializer_list<int> units) {
    Bytes bytes;
    for (const int u : units) {
      bytes.push_back(static_cast<std::uint8_t>(u));
      bytes.push_back(static_cast<std::uint8_t>(u >> 8));
    }
    Put(offset, bytes);
  }

 private:
  Bytes& image_;
  int build_;
  TableSpan span_;
};

void WriteRecords(TableWriter& w, int build, const SyntheticCatalog& catalog, std::uint32_t seed) {
  const GameBuild& b = BuildTable[static_cast<std::size_t>(build)];
  for (int t = 0; t < kTableEntryCount; ++t) {
    const auto entry = static_cast<TableEntry>(t);
    // Each table has a generator named after it, so a change in the draws of one table leaves the
    // values of the others as they were.
    SyntheticRandom rng = SyntheticRandom::For(seed, std::string("records ") + TableDirectory[static_cast<std::size_t>(t)].name);
    const std::size_t start = b.table_offsets[static_cast<std::size_t>(t)];
    const int first = kRecordFirstItems[t], last = LastWrittenItem(build, entry);
    w.Begin(start, start + static_cast<std::size_t>((last - first + 1) * kRecordSizes[t]));
    for (int item = first; item <= last; ++item) {
      w.Put(start + static_cast<std::size_t>((item - first) * kRecordSizes[t]), MakeRecord(entry, item, catalog, rng));
    }
  }
}

void WriteRelations(TableWriter& w, int build, const SyntheticCatalog& catalog, std::uint32_t seed) {
  const GameBuild& b = BuildTable[static_cast<std::size_t>(build)];
  const RelationTables rel = MakeRelationTables(build, catalog, seed);
  const auto put_pairs = [&w](std::size_t start, std::size_t end, const std::vector<std::array<int, 4>>& entries,
                              int units) {
    w.Begin(start, end);
    // A unit is two bytes, so pairs take 4 bytes and entries of four numbers take 8. Entries that
    // do not fit before the next table are dropped by Put.
    const auto size = static_cast<std::size_t>(units * 2);
    for (std::size_t k = 0; k < entries.size(); ++k) {
      const auto& e = entries[k];
      if (units == 2) w.PutUnits(start + k * size, {e[0], e[1]});
      else w.PutUnits(start + k * size, {e[0], e[1], e[2], e[3]});
    }
  };
  put_pairs(b.fit_table_start, b.attach_table_start, rel.device_fit, 2);
  put_pairs(b.attach_table_start, b.ammo_attach_table_start, rel.attach, 2);
  put_pairs(b.ammo_attach_table_start, b.exclude_table_start, rel.ammo_attach, 2);
  put_pairs(b.exclude_table_start, b.combine2_table_start, rel.exclude, 2);
  put_pairs(b.combine2_table_start, b.combine3_table_start, rel.combine2, 4);
  put_pairs(b.combine3_table_start, b.combine3_table_end, rel.combine3, 4);
}

void WriteNames(TableWriter& w, int build, const SyntheticCatalog& catalog) {
  const GameBuild& b = BuildTable[static_cast<std::size_t>(build)];
  const std::size_t types = catalog.ammo_long_names.size();
  for (const auto& [start, names] : {std::pair{std::size_t{b.ammo_type_long_names}, &catalog.ammo_long_names},
                                     std::pair{std::size_t{b.ammo_type_short_names}, &catalog.ammo_short_names}}) {
    w.Begin(start, start + types * 2 * kAmmoNameUnits);
    for (std::size_t k = 0; k < types; ++k) {
      // The entry is zeroed and written at full size, so that no filler code remains behind a
      // short name. The sound names below do the same.
      Bytes entry(2 * kAmmoNameUnits, 0);
      PutAmmoTypeName(entry, 0, (*names)[k]);
      w.Put(start + k * 2 * kAmmoNameUnits, entry);
    }
  }
  const auto put_texts = [&w](std::size_t start, std::size_t size, const std::vector<std::string>& texts) {
    w.Begin(start, start + size * texts.size());
    for (std::size_t k = 0; k < texts.size(); ++k) {
      Bytes field(size, 0);
      std::copy_n(texts[k].begin(), std::min(texts[k].size(), size), field.begin());
      w.Put(start + k * size, field);
    }
  };
  put_texts(b.sound_names, kSoundNameSize, SoundNames());
  put_texts(b.burst_sound_names, kBurstSoundNameSize, BurstSoundNames());
}

}  // namespace

// Cuts the natural end back to the nearest table that starts later. A table at 100 with natural
// end 180 and another table at 160 gets 100..160. Only strictly later starts count, so a table is
// not limited by its own entry in the list.
TableSpan WritableSpan(int build, std::size_t start, std::size_t natural_end) {
  TableSpan span{start, natural_end};
  if (build < 0 || build >= kBuildCount) return {start, start};
  for (const auto& t : TablesOf(build)) {
    if (t.start > start) span.end = std::min(span.end, t.start);
  }
  span.end = std::min<std::size_t>(span.end, BuildTable[static_cast<std::size_t>(build)].file_size);
  // A start past the end of the file gives an empty span instead of one that ends before it
  // starts.
  span.end = std::max(span.end, span.start);
  return span;
}

std::vector<TableOverlap> OverlappingTables(int build) {
  std::vector<TableOverlap> out;
  const auto tables = TablesOf(build);
  for (std::size_t i = 0; i + 1 < tables.size(); ++i) {
    // A table ending at 1000 before one starting at 960 is reported with 40 shared bytes. Touching
    // tables are not reported.
    if (tables[i].natural_end > tables[i + 1].start) {
      out.push_back({tables[i].name, tables[i + 1].name, tables[i].natural_end - tables[i + 1].start});
    }
  }
  return out;
}

}  // namespace synthetic

Bytes MakeSyntheticExecutable(int build, std::uint32_t seed) {
  using namespace synthetic;
  if (build < 0 || build >= kBuildCount) return {};
  const GameBuild& b = BuildTable[static_cast<std::size_t>(build)];
  Bytes image(b.file_size, 0);
  SyntheticRandom filler = SyntheticRandom::For(seed, "code");
  // The filler covers nearly the whole image, so it has to be written before the tables or it
  // would erase them.
  FillWithCode(image, filler);
  std::copy(b.signature.begin(), b.signature.end(), image.begin() + kSignatureOffset);

  const SyntheticCatalog catalog = MakeSyntheticCatalog(build, seed);
  // The writer keeps a reference to the image, so the calls below change it in place.
  TableWriter writer(image, build);
  WriteRecords(writer, build, catalog, seed);
  WriteRelations(writer, build, catalog, seed);
  WriteNames(writer, build, catalog);
  return image;
}

}  // namespace tarvex
