// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/gamedata/slf_archive.h"

#include <gtest/gtest.h>

#include "core/base/file_io.h"
#include "core/gamedata_writers.h"
#include "support/temp_dir.h"

namespace tarvex {
namespace {

using testing::MakeSlf;
using testing::SlfRecordAt;

// Byte i is seed + 7 * i modulo 256, so Data(4, 1) is 1, 8, 15, 22. Blocks with different seeds
// differ from their first byte on, so a lookup that lands on the wrong entry shows up in the
// contents too.
Bytes Data(std::size_t n, std::uint8_t seed) {
  Bytes b(n);
  for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(seed + i * 7);
  return b;
}

// Looks `wanted` up and returns the entry's bytes, or none.
std::optional<Bytes> Lookup(const Bytes& archive, std::string_view wanted) {
  const SlfArchive a = SlfArchive::FromBytes(archive);
  const auto e = a.FindEntry(wanted);
  if (!e) return std::nullopt;
  auto data = a.ReadEntry(*e);
  // A failed read also ends in nullopt, so this check is what keeps it from passing as a name that
  // was not found.
  EXPECT_TRUE(data.ok()) << data.status().ToString();
  return data.ok() ? std::optional<Bytes>(*data) : std::nullopt;
}

TEST(SlfArchive, NamesMatchWholeWithAsciiCaseFolded) {
  const std::string cyr_lower = "\xE0\xE1\xE2.sti";  // Windows-1251 Cyrillic
  const std::string cyr_upper = "\xC0\xC1\xC2.sti";
  const Bytes archive = MakeSlf({
      {"MDGUNS.STI", Data(10, 1)},
      {"Gun07.STI", Data(11, 2)},
      {cyr_lower, Data(12, 3)},
      {"INTERFACE\\mdp1items.sti", Data(13, 4)},
      {"P1ITEM112.sti", Data(14, 5)},
  });
  struct Case {
    std::string wanted;
    std::optional<Bytes> expected;
  };
  // Each entry has its own length and seed, so a match has to return the right entry's bytes and
  // not just find something.
  const Case cases[] = {
      {"mdguns.sti", Data(10, 1)},
      {"MDGUNS.STI", Data(10, 1)},
      {"GUN07.sti", Data(11, 2)},
      {"gun07.sti", Data(11, 2)},
      {cyr_lower, Data(12, 3)},
      {cyr_upper, std::nullopt},        // beyond A-Z only equal bytes match
      {"mdp1items.sti", std::nullopt},  // the stored folder part is kept
      {"interface\\MDP1ITEMS.STI", Data(13, 4)},
      {"P1ITEM11.sti", std::nullopt},  // whole names only
      {"P1ITEM112.sti2", std::nullopt},
      {"mdguns.sti ", std::nullopt},
      {"", std::nullopt},
      {"MDGUNS.ST\xC9", std::nullopt},  // 0xC9 is not 'I' + 0x80
  };
  for (const Case& c : cases) EXPECT_EQ(Lookup(archive, c.wanted), c.expected) << c.wanted;
}

TEST(SlfArchive, EntriesCountFromTheEndAndNearerEndWins) {
  const Bytes archive =
      MakeSlf({{"same.sti", Data(5, 1)}, {"other", Data(3, 9)}, {"SAME.STI", Data(6, 2)}});
  // Index 0 is the last record written, so SAME.STI with 6 bytes is entry 0 and same.sti with 5
  // bytes is entry 2. The names are equal once case is folded, and the lookup at the end must give
  // the 6-byte one.
  const SlfArchive a = SlfArchive::FromBytes(archive);
  EXPECT_EQ(a.EntryCount(), 3);
  EXPECT_EQ(a.Entry(0)->name, "SAME.STI");
  EXPECT_EQ(a.Entry(2)->name, "same.sti");
  EXPECT_FALSE(a.Entry(3));
  EXPECT_FALSE(a.Entry(-1));
  EXPECT_EQ(Lookup(archive, "same.sti"), Data(6, 2));
}

TEST(SlfArchive, FindsEntriesAcrossManyRecords) {
  // More records than one read of the table covers; the wanted one is near the front.
  std::vector<std::pair<std::string, Bytes>> entries;
  // The seed narrows to one byte, so entries 43 and 299 share seed 43. Their lengths are 4 and 5,
  // and as 256 is not a multiple of 5 this holds for every such pair: no two entries carry equal
  // data.
  for (int i = 0; i < 300; ++i) entries.push_back({"e" + std::to_string(i), Data(1 + i % 5, i)});
  const Bytes archive = MakeSlf(entries);
  // Entry i has index 299 - i counted from the end. 63, 64 and 65 lie around a multiple of 64 from
  // the front, and 236 and 235 have indices 63 and 64 from the end; 0 and 299 are the two ends of
  // the table.
  for (int i : {0, 1, 63, 64, 65, 150, 235, 236, 299}) {
    EXPECT_EQ(Lookup(archive, "E" + std::to_string(i)), Data(1 + i % 5, i)) << i;
  }
}

TEST(SlfArchive, DamagedCountsExamineOnlyRecordsInsideTheFile) {
  const Bytes good = MakeSlf({{"a.sti", Data(4, 1)}, {"b.sti", Data(4, 2)}});
  struct Case {
    std::int32_t count;
    bool finds_b;  // entry 0
    bool finds_a;  // entry 1
  };
  // The file holds two records, b being the nearer to the end. A count of 1 therefore reaches b
  // only, a count of zero or less reaches nothing, and a huge count finds both and must stop at
  // the records that really exist.
  const Case cases[] = {
      {0, false, false}, {-1, false, false},       {-2000000000, false, false},
      {1, true, false},  {2000000000, true, true},
  };
  for (const Case& c : cases) {
    Bytes archive = good;
    // The count is stored as its 32-bit pattern, so -1 becomes 0xFFFFFFFF. EntryCount must give
    // back the signed value unchanged, even when it is absurd.
    EncodeU32(archive.data() + kSlfCountOffset, static_cast<std::uint32_t>(c.count));
    const SlfArchive a = SlfArchive::FromBytes(archive);
    EXPECT_EQ(a.EntryCount(), c.count);
    EXPECT_EQ(a.FindEntry("b.sti").has_value(), c.finds_b) << c.count;
    EXPECT_EQ(a.FindEntry("a.sti").has_value(), c.finds_a) << c.count;
  }
  // Too short to hold a count: no entries.
  EXPECT_EQ(SlfArchive::FromBytes(Bytes(515, 1)).EntryCount(), 0);
  EXPECT_FALSE(SlfArchive::FromBytes(Bytes(100, 0)).FindEntry(""));
}

TEST(SlfArchive, NameFieldWithoutZeroIsAll256Bytes) {
  const std::string long_name(256, 'N');
  // The name fills its whole field, leaving no room for an ending zero, so the reader has to stop
  // at 256 by itself. The 255 and 257 character lookups show that neither a prefix nor a longer
  // name matches.
  Bytes archive = MakeSlf({{long_name, Data(7, 3)}});
  EXPECT_EQ(SlfArchive::FromBytes(archive).Entry(0)->name, long_name);
  EXPECT_EQ(Lookup(archive, std::string(256, 'n')), Data(7, 3));
  EXPECT_EQ(Lookup(archive, std::string(255, 'n')), std::nullopt);
  EXPECT_EQ(Lookup(archive, std::string(257, 'n')), std::nullopt);
}

TEST(SlfArchive, ReadEntryChecksTheDataRange) {
  Bytes archive = MakeSlf({{"empty", Bytes()}, {"x", Data(8, 1)}});
  const std::size_t size = archive.size();
  const SlfArchive a = SlfArchive::FromBytes(archive);
  auto empty = a.ReadEntry(*a.FindEntry("EMPTY"));
  ASSERT_TRUE(empty.ok());
  EXPECT_TRUE(empty->empty());

  struct Case {
    std::uint32_t offset, length;
    bool ok;
  };
  // A range may end exactly at the end of the file, and an empty one may start there. The last two
  // cases wrap in 32-bit arithmetic: 1 + 0xFFFFFFFF gives 0 and 0xFFFFFFFF + 2 gives 1, so a check
  // on a 32-bit sum would accept them.
  const Case cases[] = {
      {0, static_cast<std::uint32_t>(size), true},
      {static_cast<std::uint32_t>(size), 0, true},
      {static_cast<std::uint32_t>(size) - 1, 2, false},
      {static_cast<std::uint32_t>(size) + 1, 0, false},
      {1, 0xFFFFFFFF, false},
      {0xFFFFFFFF, 2, false},
  };
  for (const Case& c : cases) {
    // The entry is built by hand, so the range comes from its offset and length and not from the
    // stored record named x, which has 8 bytes.
    const auto got = a.ReadEntry(SlfEntry{"x", c.offset, c.length});
    EXPECT_EQ(got.ok(), c.ok) << c.offset << "+" << c.length;
    if (got.ok()) {
      EXPECT_EQ(got->size(), c.length);
    } else {
      EXPECT_EQ(got.status().code(), StatusCode::kCorrupt);
    }
  }
}

class SlfArchiveFile : public ::testing::Test {
 protected:
  fs::path Write(const std::string& name, const Bytes& bytes) {
    const fs::path p = dir_.path() / name;
    // EXPECT is used because ASSERT macros return without a value and cannot stand in a function
    // that returns a path.
    EXPECT_TRUE(WriteFileAtomically(p, bytes).ok());
    return p;
  }
  TempDir dir_;
};

TEST_F(SlfArchiveFile, FileReaderMatchesMemoryReader) {
  const Bytes bytes = MakeSlf({{"one.edt", Data(100, 1)}, {"two.edt", Data(300, 2)}});
  auto a = SlfArchive::Open(Write("binarydata.slf", bytes));
  ASSERT_TRUE(a.ok());
  EXPECT_EQ(a->EntryCount(), 2);
  EXPECT_EQ(*a->ReadEntry(*a->FindEntry("ONE.EDT")), Data(100, 1));
  EXPECT_EQ(*a->ReadEntry(*a->FindEntry("two.edt")), Data(300, 2));
  // A range past the end of the real file is refused with its path.
  const auto bad = a->ReadEntry(SlfEntry{"two.edt", 10, static_cast<std::uint32_t>(bytes.size())});
  // The range starts at 10 and is as long as the whole file, so it ends 10 bytes past the end.
  EXPECT_EQ(bad.status().code(), StatusCode::kCorrupt);
  EXPECT_EQ(bad.status().path(), PathText(dir_.path() / "binarydata.slf"));
  // After Close the archive acts as an empty one, and even a one-byte range that was readable
  // before is refused.
  a->Close();
  EXPECT_EQ(a->EntryCount(), 0);
  EXPECT_FALSE(a->FindEntry("one.edt"));
  EXPECT_FALSE(a->ReadEntry(SlfEntry{"x", 0, 1}).ok());
}

TEST_F(SlfArchiveFile, OpenFailuresNameThePath) {
  const fs::path missing = dir_.path() / "nope.slf";
  const auto a = SlfArchive::Open(missing);
  EXPECT_EQ(a.status().code(), StatusCode::kNotFound);
  EXPECT_EQ(a.status().path(), PathText(missing));
  // The folder exists, so the result must be an I/O error and not kNotFound.
  const auto folder = SlfArchive::Open(dir_.path());
  EXPECT_EQ(folder.status().code(), StatusCode::kIoError);
  EXPECT_EQ(folder.status().path(), PathText(dir_.path()));
}

TEST_F(SlfArchiveFile, CopyEntryOutReplacesAndWritesEmptyFiles) {
  const fs::path loose = Write("mdguns.sti", Data(50, 9));
  // Five bytes replace fifty; comparing the whole file shows that no tail of the old contents is
  // left.
  ASSERT_TRUE(CopyEntryOut(Data(5, 1), loose).ok());
  EXPECT_EQ(*ReadWholeFile(loose), Data(5, 1));
  ASSERT_TRUE(CopyEntryOut(Bytes(), loose).ok());
  EXPECT_TRUE(FileExists(loose));
  EXPECT_TRUE(ReadWholeFile(loose)->empty());
  // The parent folder "no" was not created, so the copy fails, and the status must name the
  // destination.
  const fs::path nowhere = dir_.path() / "no" / "folder.sti";
  EXPECT_EQ(CopyEntryOut(Data(5, 1), nowhere).path(), PathText(nowhere));
}

}  // namespace
}  // namespace tarvex
