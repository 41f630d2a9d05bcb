// SPDX-License-Identifier: GPL-3.0-or-later
// The synthetic game generator, checked against the file formats with small readers of
// their own (independent of the generator's writers), and through the editor's readers.
#include "support/synthetic_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "core/base/file_io.h"
#include "core/exe/build_table.h"
#include "core/game/open_game.h"
#include "core/gamedata/item_pictures.h"
#include "core/gamedata/shifted_text.h"
#include "core/gamedata/slf_archive.h"
#include "core/gamedata/sti_encoder.h"
#include "core/gamedata/sti_image.h"
#include "support/synthetic_catalog.h"
#include "support/synthetic_files.h"
#include "support/synthetic_readback.h"
#include "support/synthetic_text.h"
#include "support/temp_dir.h"

namespace tarvex {
namespace {

using synthetic::Cp1251FromUtf8;
using synthetic::GetShiftedText;
using synthetic::PutShiftedText;

// ---- Reading back ----------------------------------------------------------------

std::uint8_t U8(ByteSpan d, std::size_t at) { return d[at]; }
// Needed for fields that may be negative: the byte 0xF6 reads as -10 here, but as 246 through U8.
std::int8_t I8(ByteSpan d, std::size_t at) { return static_cast<std::int8_t>(d[at]); }
// Reads from any byte position, aligned or not, with the low byte first. The length is not
// checked, so the caller must know that both bytes lie inside the span.
std::uint16_t U16(ByteSpan d, std::size_t at) { return DecodeU16(d.data() + at); }
std::uint32_t U32(ByteSpan d, std::size_t at) { return DecodeU32(d.data() + at); }

using synthetic::ArchiveEntry;
using Picture = synthetic::ReadBackPicture;

// A file that cannot be read back is recorded as a failure and then treated as an archive without
// entries, so the calling test goes on. A caller that only checks for absent names should
// therefore also check that the list is not empty.
std::vector<ArchiveEntry> ParseArchive(ByteSpan file) {
  auto entries = synthetic::ReadBackArchive(file);
  EXPECT_TRUE(entries.ok()) << entries.status().ToString();
  return entries.ok() ? *entries : std::vector<ArchiveEntry>{};
}

std::optional<Bytes> FindEntry(const std::vector<ArchiveEntry>& entries, std::string_view wanted) {
  return synthetic::FindArchiveEntry(entries, wanted);
}

// `what` only labels the failure message. As in ParseArchive, failure gives an empty list, so
// callers check the number of pictures before indexing.
std::vector<Picture> DecodeSti(ByteSpan file, const std::string& what) {
  auto pictures = synthetic::ReadBackSti(file);
  EXPECT_TRUE(pictures.ok()) << what << ": " << pictures.status().ToString();
  return pictures.ok() ? *pictures : std::vector<Picture>{};
}

// An unreadable file fails the test and yields no bytes; the size checks in the callers then stop
// them from reading records out of it.
Bytes ReadFile(const fs::path& path) {
  auto data = ReadWholeFile(path);
  EXPECT_TRUE(data.ok()) << data.status().ToString();
  return data.ok() ? *data : Bytes{};
}

// The big-picture name rule, written out here to check the generator's names.
std::string ExpectedBigName(std::string_view build, int g, int p) {
  // Examples: group 0, picture 7 gives "GUN07.sti", or "gwf07.sti" for DI5 Rus. Group 1, picture 7
  // gives "P1ITEM07.sti", or "DI5i1t07.sti" for DI5 Rus, whose group 3 keeps the common form.
  // Numbers are padded to two digits, so picture 112 stays "P2ITEM112.sti".
  const bool di5 = build == "DI5 Rus";
  char buf[32];
  if (g == 0) std::snprintf(buf, sizeof buf, "%s", di5 ? "gwf" : "GUN");
  else if (di5 && g < 3) std::snprintf(buf, sizeof buf, "DI5i%dt", g);
  else std::snprintf(buf, sizeof buf, "P%dITEM", g);
  return std::string(buf) + (p < 10 ? "0" : "") + std::to_string(p) + ".sti";
}

// Indexed by the picture group, 0 to 3, that an item record states.
const char* const kStandardSmall[4] = {"mdguns.sti", "mdp1items.sti", "mdp2items.sti", "mdp3items.sti"};

// ---- Executable ------------------------------------------------------------------

// Where the record table starting at `start` ends at the latest: the next table start
// of the build. Some rows place a table inside the natural extent of the one before.
std::size_t NextTableStart(const GameBuild& b, std::size_t start) {
  std::vector<std::size_t> starts = {b.fit_table_start,      b.attach_table_start,    b.ammo_attach_table_start,
                                     b.exclude_table_start,  b.combine2_table_start,  b.combine3_table_start,
                                     b.ammo_type_long_names, b.ammo_type_short_names, b.sound_names,
                                     b.burst_sound_names};
  starts.insert(starts.end(), b.table_offsets.begin(), b.table_offsets.end());
  // The file size is the limit when no table starts later. The comparison below is strict, so the
  // table itself does not count as its own end: with starts at 100, 160 and 400, the answer for
  // 100 is 160.
  std::size_t next = b.file_size;
  for (const std::size_t s : starts) {
    if (s > start) next = std::min(next, s);
  }
  return next;
}

// The parameter is an index into BuildTable, so each TEST_P below runs once per build. Indexes
// from 17 up are the expansion builds, which differ here in the name of the executable, the
// description file names and the last weapon number.
class EveryBuild : public ::testing::TestWithParam<int> {
 protected:
  const GameBuild& build() const { return BuildTable[static_cast<std::size_t>(GetParam())]; }
  bool ub() const { return GetParam() >= 17; }
  // The short names follow directly after the long ones, 40 bytes to a name, so the distance
  // between the two tables gives the number of types: 800 bytes would mean 20.
  int ammo_types() const { return static_cast<int>((build().ammo_type_short_names - build().ammo_type_long_names) / 40); }
};

TEST_P(EveryBuild, ExecutableIsRecognisedAsItsBuild) {
  const Bytes exe = MakeSyntheticExecutable(GetParam(), 7);
  ASSERT_EQ(exe.size(), build().file_size);
  // The size alone does not prove the build; the signature has to stand at byte 128 as well, and
  // detection is then given both the size and the bytes.
  EXPECT_TRUE(std::equal(build().signature.begin(), build().signature.end(), exe.begin() + 128));
  EXPECT_EQ(DetectBuild(exe.size(), exe), GetParam());
}

// Reads every record at table offset + (item - first item) * record size and checks
// each field that lies before the next table starts (the rest belongs to that table).
TEST_P(EveryBuild, RecordsHoldPlausibleValues) {
  const Bytes exe = MakeSyntheticExecutable(GetParam(), 3);
  const ByteSpan d(exe);
  const GameBuild& b = build();
  // Gives the file position of a field, or nothing when any of its bytes would fall into the next
  // table. With first item 71 and records of 3 bytes, item 73 starts 6 bytes into its table. A
  // field that ends exactly where the next table starts still counts as readable.
  const auto table = [&](int t, int first, int size, int item, int field, int width) -> std::optional<std::size_t> {
    const std::size_t start = b.table_offsets[static_cast<std::size_t>(t)];
    const std::size_t at = start + static_cast<std::size_t>((item - first) * size + field);
    if (at + static_cast<std::size_t>(width) > NextTableStart(b, start)) return std::nullopt;
    return at;
  };
  // An item class must be exactly one of these bits: bits 0 to 16 or one of two high ones. Zero
  // and combinations of bits are not in the set and fail.
  const std::set<std::uint32_t> single_bits = [] {
    std::set<std::uint32_t> s = {0x10000000, 0x20000000};
    for (int i = 0; i <= 16; ++i) s.insert(1u << i);
    return s;
  }();
  // Counts the records whose own table was really checked. Records cut off by the next table are
  // skipped silently, so without this count the test could pass while checking hardly anything.
  int checked = 0;
  for (int item = 0; item <= 350; ++item) {
    // Item records are 20 bytes long and start with item 0. Calling value() on the result demands
    // that the field is not cut off: an empty result throws and fails the test instead of skipping
    // the item.
    const auto rec = [&](int field, int width) { return table(1, 0, 20, item, field, width); };
    const std::uint32_t item_class = U32(d, rec(0, 4).value());
    EXPECT_TRUE(single_bits.count(item_class)) << "item " << item << " class " << item_class;
    const int cursor = U8(d, rec(5, 1).value());
    EXPECT_TRUE(cursor <= 4 || (cursor >= 14 && cursor <= 23)) << "item " << item;
    EXPECT_LE(U8(d, rec(7, 1).value()), 3) << "item " << item;
    EXPECT_LE(U16(d, rec(12, 2).value()), 6000) << "item " << item;
    EXPECT_GE(U8(d, rec(14, 1).value()), 1);
    EXPECT_LE(U8(d, rec(14, 1).value()), 10);
    EXPECT_LE(std::abs(I8(d, rec(15, 1).value())), 10);
    // The bands leave out items 0, 70, 130, 160 and those from 200 up, which get only the general
    // checks in this chain.
    if (item >= 1 && item <= 69) {
      EXPECT_TRUE(item_class & (2 | 4 | 8 | 16 | 128)) << "weapon band item " << item << " class " << item_class;
    } else if (item >= 71 && item <= 129) {
      EXPECT_EQ(item_class, 1024u) << "item " << item;
    } else if (item >= 131 && item <= 159) {
      EXPECT_TRUE(item_class == 256 || item_class == 512) << "item " << item;
    } else if (item >= 161 && item <= 199) {
      EXPECT_EQ(item_class, 2048u) << "item " << item;
    }
    // Here an empty result is accepted, because in some builds the next table may begin before the
    // last items are reached.
    if (const auto stock = table(5, 0, 2, item, 0, 1)) {
      EXPECT_LE(U8(d, *stock), 100);
    }

    if (item >= 1 && item <= (ub() ? 70 : 69) && item_class == 2) {  // guns
      // Weapon records are 26 bytes long. As with the item records, value() makes a cut-off field
      // an error.
      const auto w = [&](int field, int width) { return table(0, 0, 26, item, field, width).value(); };
      EXPECT_GE(U8(d, w(2, 1)), 1) << "gun " << item << " calibre";
      EXPECT_LE(U8(d, w(2, 1)), ammo_types()) << "gun " << item << " calibre";
      EXPECT_GT(U8(d, w(4, 1)), 0) << "gun " << item << " rate of fire";
      EXPECT_LE(U8(d, w(5, 1)), 6) << "gun " << item << " burst";
      EXPECT_GE(U8(d, w(8, 1)), 1);
      EXPECT_LE(U8(d, w(8, 1)), 100);
      EXPECT_GE(U8(d, w(11, 1)), 1) << "gun " << item << " magazine";
      EXPECT_GE(U16(d, w(12, 2)), 100);
      EXPECT_LE(U16(d, w(12, 2)), 2000);
      EXPECT_LE(U16(d, w(20, 2)), 16) << "burst sound";
      // These two fields are indexes into the sound name table. Sounds 99 to 104 are the ones
      // RelationTablesFillTheirSpans expects to contain "RELOAD_", so the two ranges have to
      // change together.
      EXPECT_GE(U16(d, w(22, 2)), 99);
      EXPECT_LE(U16(d, w(22, 2)), 104);
      EXPECT_GE(U16(d, w(24, 2)), 105);
      EXPECT_LE(U16(d, w(24, 2)), 110);
      // Read as a signed number, so a stored value of 32768 or more turns negative and fails the
      // check for being above zero.
      const auto shop_rate = static_cast<std::int16_t>(U16(d, table(6, 0, 2, item, 0, 2).value()));
      EXPECT_GT(shop_rate, 0);
      EXPECT_LE(shop_rate, 2000);
      ++checked;
    }
    if (item >= 71 && item <= 129) {
      // Asking for all three bytes at once means a magazine record is checked whole or not at all.
      if (const auto at = table(2, 71, 3, item, 0, 3)) {
        EXPECT_GE(U8(d, *at), 1);
        EXPECT_LE(U8(d, *at), ammo_types()) << "magazine " << item;
        EXPECT_GE(U8(d, *at + 1), 1);
        const int kind = U8(d, *at + 2);
        EXPECT_TRUE(kind <= 4 || (kind >= 9 && kind <= 11)) << "magazine " << item << " kind " << kind;
        ++checked;
      }
    }
    if (item >= 131 && item <= 159) {
      // Unlike magazines and armour, explosive records may not be cut off in any build, so all 29
      // of them add to the count.
      const std::size_t at = table(4, 131, 7, item, 0, 7).value();
      EXPECT_LE(U8(d, at), 7) << "explosive " << item;
      EXPECT_LE(U8(d, at + 6), 8) << "explosive " << item << " animation";
      ++checked;
    }
    if (item >= 161 && item <= 199) {
      if (const auto at = table(3, 161, 3, item, 0, 3)) {
        const int kind = U8(d, *at);
        EXPECT_TRUE(kind <= 2 || kind == 4) << "armour " << item << " kind " << kind;
        EXPECT_LE(U8(d, *at + 1), 100);
        EXPECT_LE(U8(d, *at + 2), 200);
        ++checked;
      }
    }
  }
  // Most of each band is checked; only records reaching into the next table are not.
  EXPECT_GT(checked, 40 + 40 + 29 + 30);
}

TEST_P(EveryBuild, RelationTablesFillTheirSpans) {
  const Bytes exe = MakeSyntheticExecutable(GetParam(), 5);
  const ByteSpan d(exe);
  const GameBuild& b = build();
  const std::set<int> devices = {207, 241, 208, 209, 50, 244, 307, 310};

  // Device fit: distinct pairs of a fit device and a weapon, then copies of the last pair.
  std::vector<std::uint32_t> fit;
  // Each entry packs the device into the low 16 bits and the weapon into the high 16. Device 207
  // on weapon 5 is 5 * 65536 + 207 = 327887.
  for (std::size_t at = b.fit_table_start; at + 4 <= b.attach_table_start; at += 4) fit.push_back(U32(d, at));
  // The loop below drops the filler copies from the end but keeps one: A, B, C, C, C goes from 5
  // to 3. With an empty table the test for more than one entry fails first, so back() is not
  // called.
  std::size_t distinct = fit.size();
  while (distinct > 1 && fit[distinct - 2] == fit.back()) --distinct;
  EXPECT_GT(distinct, fit.size() / 2);
  // A set drops duplicates, so equal sizes prove that no pair is repeated before the filler.
  EXPECT_EQ(std::set<std::uint32_t>(fit.begin(), fit.begin() + static_cast<std::ptrdiff_t>(distinct)).size(), distinct);
  for (const std::uint32_t pair : fit) {
    EXPECT_TRUE(devices.count(static_cast<int>(pair & 0xFFFF))) << "device " << (pair & 0xFFFF);
    EXPECT_GE(pair >> 16, 1u);
    EXPECT_LE(pair >> 16, ub() ? 70u : 69u);
  }

  // Pair and combination tables: item numbers, ended by one entry of zeros.
  struct Span {
    std::size_t start, end, size;
  };
  for (const Span& s : {Span{b.attach_table_start, b.ammo_attach_table_start, 4},
                        Span{b.ammo_attach_table_start, b.exclude_table_start, 4},
                        Span{b.exclude_table_start, b.combine2_table_start, 4},
                        Span{b.combine2_table_start, b.combine3_table_start, 8},
                        Span{b.combine3_table_start, b.combine3_table_end, 8}}) {
    // The tables lie back to back, each ending where the next one starts; only the last has an end
    // of its own. Entries of 4 bytes hold two 16-bit units and entries of 8 bytes hold four.
    const std::size_t count = (s.end - s.start) / s.size;
    for (std::size_t k = 0; k < count; ++k) {
      for (std::size_t u = 0; u < s.size / 2; ++u) {
        const std::uint16_t value = U16(d, s.start + k * s.size + 2 * u);
        // The fourth unit of a two-item combination is not an item number. It may be zero in the
        // middle of the table, which would be an error for the other units.
        const bool plain_number = s.start == b.combine2_table_start && u == 3;
        // Only the last entry is zero. Item numbers before it must be at least 1, so a reader that
        // stops at a zero entry does not stop early.
        if (k + 1 == count) {
          EXPECT_EQ(value, 0) << "last entry at " << s.start;
        } else if (plain_number) {
          EXPECT_LE(value, 7);
        } else {
          EXPECT_TRUE(value >= 1 && value <= 350) << "entry " << k << " at " << s.start << ": " << value;
        }
      }
    }
  }

  // Ammunition type names: 16-bit units, high bytes zero, ended inside the entry.
  bool cyrillic = false;
  for (int k = 0; k < ammo_types(); ++k) {
    for (const std::size_t base : {std::size_t{b.ammo_type_long_names}, std::size_t{b.ammo_type_short_names}}) {
      const std::size_t at = base + 40u * static_cast<std::size_t>(k);
      EXPECT_NE(U8(d, at), 0) << "ammo type " << k << " has no name";
      for (std::size_t u = 0; u < 20; ++u) {
        EXPECT_EQ(U8(d, at + 2 * u + 1), 0);
        // In Windows-1251 the letters А to я take the bytes from 0xC0 up, so one such byte is
        // enough to show a Russian name.
        cyrillic = cyrillic || U8(d, at + 2 * u) >= 0xC0;
      }
      EXPECT_EQ(U16(d, at + 38), 0);
    }
  }
  // Checked in both directions: a build with "Rus" in its name needs at least one Cyrillic letter
  // among the names, and any other build may have none.
  EXPECT_EQ(cyrillic, std::string_view(b.name).find("Rus") != std::string_view::npos);

  // Sound names end with a zero inside their fields.
  for (int s = 0; s < 291; ++s) {
    const auto* name = reinterpret_cast<const char*>(d.data() + b.sound_names + 255u * static_cast<std::size_t>(s));
    // strnlen stops at the end of the field. A name without its zero byte gives 255 and fails the
    // next check instead of running on into the following name.
    const std::string_view text(name, strnlen(name, 255));
    ASSERT_LT(text.size(), 255u);
    EXPECT_EQ(text.substr(0, 7), "SOUNDS\\") << "sound " << s;
    if (s >= 99 && s <= 104) {
      EXPECT_NE(text.find("RELOAD_"), std::string_view::npos);
    }
  }
  // Seventeen names, 0 to 16, match the highest burst sound number that RecordsHoldPlausibleValues
  // allows a gun.
  for (int s = 0; s < 17; ++s) {
    const auto* name = reinterpret_cast<const char*>(d.data() + b.burst_sound_names + 30u * static_cast<std::size_t>(s));
    EXPECT_LT(strnlen(name, 30), 30u) << "burst sound " << s;
    EXPECT_GT(strnlen(name, 30), 0u) << "burst sound " << s;
  }
}

// ---- Game folder -----------------------------------------------------------------

TEST_P(EveryBuild, GameFolderHoldsEveryFileTheEditorReads) {
  TempDir dir;
  SyntheticGameOptions options;
  options.build = GetParam();
  options.seed = 11;
  const auto game = MakeSyntheticGame(dir.path(), options);
  ASSERT_TRUE(game.ok()) << game.status().ToString();
  const GameBuild& b = build();

  EXPECT_EQ(game->exe_path, dir.path() / (ub() ? "kdlub.exe" : "kdl.exe"));
  const Bytes exe = ReadFile(game->exe_path);
  // The same build and seed must give the same executable whether it is made alone or as part of a
  // folder.
  EXPECT_EQ(exe, MakeSyntheticExecutable(GetParam(), 11));

  // Description files: loose and in the archive, the same bytes; every item named.
  const Bytes item_desc = ReadFile(game->item_desc_path);
  // 351 items of 800 bytes each. The size is asserted because the loop below reads at fixed
  // positions.
  ASSERT_EQ(item_desc.size(), 280800u);
  const bool russian = std::string_view(b.name).find("Rus") != std::string_view::npos;
  bool any_cyrillic = false;
  for (int n = 0; n < 351; ++n) {
    // A record holds 160 bytes of name, 160 of long name and 480 of description. The description
    // of item 2 therefore starts at 1600 + 320 = 1920.
    const std::string name = GetShiftedText(item_desc, 800u * static_cast<std::size_t>(n), 160);
    const std::string text = GetShiftedText(item_desc, 800u * static_cast<std::size_t>(n) + 320, 480);
    EXPECT_FALSE(name.empty()) << "item " << n;
    EXPECT_NE(text.find(". "), std::string::npos) << "item " << n << " description: " << text;
    for (const char c : name + text) {
      EXPECT_NE(c, '\0');
      any_cyrillic = any_cyrillic || static_cast<std::uint8_t>(c) >= 0xC0;
      if (!russian) {
        EXPECT_LT(static_cast<std::uint8_t>(c), 0x80) << "item " << n;
      }
    }
  }
  EXPECT_EQ(any_cyrillic, russian);
  const auto binary = ParseArchive(ReadFile(dir.path() / "Data" / "binarydata.slf"));
  if (ub()) {
    // Either spelling of the archived name is accepted. If neither is there, the comparison is
    // with an empty buffer, which cannot equal the 280,800 bytes of the loose file.
    EXPECT_EQ(FindEntry(binary, "itemdsc25.edt").value_or(FindEntry(binary, "itmdsc25.edt").value_or(Bytes{})),
              item_desc);
  } else {
    EXPECT_EQ(FindEntry(binary, "itemdesc.edt"), item_desc);
  }
  // An empty path is how the generator says that a build has no shop texts.
  EXPECT_EQ(b.HasShopTexts(), !game->shop_desc_path.empty());
  if (b.HasShopTexts()) {
    const Bytes shop = ReadFile(game->shop_desc_path);
    ASSERT_EQ(shop.size(), 280800u);
    EXPECT_FALSE(GetShiftedText(shop, 800u * 5, 160).empty());
    EXPECT_EQ(FindEntry(binary, "mirandodesc.edt"), shop);
  } else {
    EXPECT_FALSE(FindEntry(binary, "mirandodesc.edt"));
  }

  // Pictures: a small-picture sub-image and a big picture for every item's
  // (group, picture) as its record in the executable states them.
  const auto interface = ParseArchive(ReadFile(dir.path() / "Data" / "interface.slf"));
  const auto big = ParseArchive(ReadFile(dir.path() / "Data" / "bigitems.slf"));
  // Decoded once per group and then looked up as small[group][picture] for all 351 items.
  std::vector<std::vector<Picture>> small(4);
  for (int g = 0; g < 4; ++g) {
    const auto file = FindEntry(interface, kStandardSmall[g]);
    ASSERT_TRUE(file) << kStandardSmall[g];
    // Four bytes are read but an entry has three; the mask removes the first byte of entry 1.
    EXPECT_EQ(U32(*file, 64) & 0xFFFFFF, 0xFF00FFu) << "palette entry 0 is the transparent colour";
    small[static_cast<std::size_t>(g)] = DecodeSti(*file, kStandardSmall[g]);
  }
  // For this build three further small-picture files have to lie loose in the folder, even though
  // the options do not ask for loose pictures.
  if (b.name == kBuildNameDI5Rus) {
    for (const char* own : {"DI5gns.sti", "DI5itm1.sti", "DI5itm2.sti"}) {
      EXPECT_TRUE(FileExists(dir.path() / "Data" / "Interface" / own)) << own;
    }
  }
  for (int n = 0; n < 351; ++n) {
    const std::size_t rec = b.table_offsets[1] + 20u * static_cast<std::size_t>(n);
    const int g = exe[rec + 7], p = exe[rec + 8];
    // Both limits are asserted before the picture is looked up, since a wrong group or picture
    // number would index outside the vectors.
    ASSERT_LE(g, 3);
    ASSERT_LT(static_cast<std::size_t>(p), small[static_cast<std::size_t>(g)].size()) << "item " << n;
    const Picture& s = small[static_cast<std::size_t>(g)][static_cast<std::size_t>(p)];
    EXPECT_TRUE(s.width >= 20 && s.width <= 60 && s.height >= 15 && s.height <= 30) << s.width << "x" << s.height;
    const std::string name = ExpectedBigName(b.name, g, p);
    const auto big_file = FindEntry(big, name);
    ASSERT_TRUE(big_file) << name;
    const auto pictures = DecodeSti(*big_file, name);
    ASSERT_EQ(pictures.size(), 1u) << name;
    const Picture& pic = pictures[0];
    EXPECT_TRUE(pic.width >= 60 && pic.width <= 120 && pic.height >= 25 && pic.height <= 60) << name;
    // Index 0 is the background. A picture needs more than an eighth of its pixels drawn and at
    // least one left transparent, so both a blank and a completely filled one fail.
    const auto opaque = std::count_if(pic.pixels.begin(), pic.pixels.end(), [](std::uint8_t v) { return v != 0; });
    EXPECT_GT(opaque, static_cast<long>(pic.pixels.size() / 8)) << name << " is nearly empty";
    EXPECT_LT(opaque, static_cast<long>(pic.pixels.size())) << name << " has no transparent background";
  }
}

// ---- Through the editor's readers ------------------------------------------------

// Opening, with the description files loose and taken out of the archive, then every
// small picture and every big picture the items name.
TEST_P(EveryBuild, EditorReadsTheGeneratedGame) {
  // The catalogue uses the same build and seed as the games made below, which makes it the source
  // of the expected texts. Changing the seed in one place only would break the comparisons.
  const synthetic::SyntheticCatalog catalog = synthetic::MakeSyntheticCatalog(GetParam(), 13);
  // The folders are held outside the loop because the last one is used again for the picture
  // checks after it.
  std::vector<std::unique_ptr<TempDir>> dirs;
  for (const bool loose : {true, false}) {
    SCOPED_TRACE(loose ? "loose descriptions" : "descriptions in the archive");
    const TempDir& dir = *dirs.emplace_back(std::make_unique<TempDir>());
    SyntheticGameOptions options;
    options.build = GetParam();
    options.seed = 13;
    options.loose_descriptions = loose;
    const auto game = MakeSyntheticGame(dir.path(), options);
    ASSERT_TRUE(game.ok()) << game.status().ToString();

    const OpenOutcome open = OpenGameDocument(game->exe_path);
    ASSERT_EQ(open.failure, OpenFailure::kNone) << open.path;
    const GameDocument& doc = *open.doc;
    EXPECT_EQ(doc.BuildIndex, GetParam());
    EXPECT_EQ(doc.NoShopTexts, !build().HasShopTexts());
    // This also holds in the second pass, where the generator wrote no loose file: opening the
    // game must have put the description file in its place.
    EXPECT_TRUE(FileExists(game->item_desc_path));
    EXPECT_EQ(doc.ItemDescBuffer, synthetic::MakeItemDescriptionFile(catalog));
    for (int n = 0; n < 351; ++n) {
      const auto& item = catalog.items[static_cast<std::size_t>(n)];
      const std::size_t record = 800u * static_cast<std::size_t>(n);
      // The three texts start at 0, 160 and 320 in an item record. The shop file uses the same
      // record size, with the name at 0 and the description at 160.
      EXPECT_EQ(ReadShiftedText(doc.ItemDescBuffer, record, ShiftedReadRule::kList), item.short_name);
      EXPECT_EQ(ReadShiftedText(doc.ItemDescBuffer, record + 160, ShiftedReadRule::kPlain), item.long_name);
      EXPECT_EQ(ReadShiftedText(doc.ItemDescBuffer, record + 320, ShiftedReadRule::kList), item.description);
      if (!doc.NoShopTexts) {
        EXPECT_EQ(ReadShiftedText(doc.ShopDescBuffer, record, ShiftedReadRule::kPlain), item.shop_name);
        EXPECT_EQ(ReadShiftedText(doc.ShopDescBuffer, record + 160, ShiftedReadRule::kPlain), item.shop_description);
      }
    }
    // A lower bound only: it catches an attachment matrix that was left empty or hardly filled.
    EXPECT_GT(doc.AttachMatrix.CountNonZero(), 100);
  }

  // This is the folder of the second pass, the one made without loose descriptions.
  const TempDir& dir = *dirs.back();
  SmallPictureSet small;
  ASSERT_TRUE(LoadSmallPictures(dir.path(), build().name, small).ok());
  for (int g = 0; g < 4; ++g) {
    const auto& slot = small[static_cast<std::size_t>(g)];
    ASSERT_TRUE(slot.loaded) << "group " << g;
    EXPECT_EQ(slot.count, catalog.pictures_in_group[static_cast<std::size_t>(g)]);
    EXPECT_EQ(TransparentColour(slot.palette), 0xFF00FFu);
  }
  for (int n = 0; n < 351; ++n) {
    const auto& item = catalog.items[static_cast<std::size_t>(n)];
    const auto& slot = small[static_cast<std::size_t>(item.group)];
    // Small pictures share a file per group, so the item's picture number selects the sub-image,
    // and the count and palette come from the loaded group.
    const auto decoded = DecodeSubImage(slot.file, static_cast<std::uint16_t>(item.picture), slot.count, slot.palette);
    ASSERT_TRUE(decoded.ok()) << "small picture of item " << n;
    EXPECT_GE(decoded->width, 20);
    const auto picture = LoadBigPicture(dir.path(), build().name, item.group, item.picture);
    ASSERT_TRUE(picture.ok()) << "big picture of item " << n << ": " << picture.status().ToString();
    // A big-picture file holds a single sub-image and brings its own palette, hence index 0 of 1.
    const auto big = DecodeSubImage(picture->file, 0, 1, MakeDisplayPalette(picture->file));
    ASSERT_TRUE(big.ok()) << "big picture of item " << n;
    EXPECT_GE(big->width, 60);
  }
}

// Two lookup rules are tested: letter case is ignored, and of two entries with the same name the
// first one wins, giving 1, 2 and not 4.
TEST(SyntheticWriters, EditorArchiveReaderFindsTheWrittenEntries) {
  const SlfArchive archive =
      SlfArchive::FromBytes(MakeSlfArchiveBytes({{"itemdesc.edt", {1, 2}}, {"GUN07.STI", {3}}, {"itemdesc.edt", {4}}}));
  EXPECT_EQ(archive.EntryCount(), 3);
  const auto gun = archive.FindEntry("gun07.sti");
  ASSERT_TRUE(gun);
  EXPECT_EQ(*archive.ReadEntry(*gun), Bytes{3});
  const auto desc = archive.FindEntry("ITEMDESC.EDT");
  ASSERT_TRUE(desc);
  EXPECT_EQ(*archive.ReadEntry(*desc), (Bytes{1, 2})) << "entry 0 comes first";
}

// Range leaves out its end, so the parameters are 0 to kBuildCount - 1, the valid indexes of
// BuildTable.
INSTANTIATE_TEST_SUITE_P(SyntheticGame, EveryBuild, ::testing::Range(0, kBuildCount));

// ---- Options ---------------------------------------------------------------------

struct OptionCase {
  const char* what;
  // A plain function pointer, so the lambdas in the table cannot capture anything. Each receives
  // default options and changes just what its case is about.
  void (*set)(SyntheticGameOptions&);
  std::vector<const char*> present;  // relative to the game folder
  std::vector<const char*> absent;
};

TEST(SyntheticGameOptions, EachOptionShapesTheFolder) {
#ifdef _WIN32
  GTEST_SKIP() << "names that differ only in letter case (Data, data) are one folder on Windows";
#else
  // The absent lists matter as much as the present ones: they show that an option removes or
  // renames files and does not merely add some. In the build table spelling case, "Data" must be
  // missing while "data" exists, which needs a file system that tells the two apart.
  const std::vector<OptionCase> cases = {
      {"defaults", [](SyntheticGameOptions&) {},
       {"kdl.exe", "Data/BinaryData/itemdesc.edt", "Data/BinaryData/mirandodesc.edt", "Data/binarydata.slf",
        "Data/interface.slf", "Data/bigitems.slf"},
       {"Data/Interface", "Data/Bigitems"}},
      {"no loose descriptions", [](SyntheticGameOptions& o) { o.loose_descriptions = false; },
       {"Data/binarydata.slf"}, {"Data/BinaryData"}},
      {"no archives", [](SyntheticGameOptions& o) { o.with_archives = false; },
       {"Data/BinaryData/itemdesc.edt"}, {"Data/binarydata.slf", "Data/interface.slf", "Data/bigitems.slf"}},
      {"loose pictures",
       [](SyntheticGameOptions& o) { o.loose_small_pictures = o.loose_big_pictures = true; },
       {"Data/Interface/mdguns.sti", "Data/Interface/mdp3items.sti", "Data/Bigitems/GUN07.sti",
        "Data/Bigitems/P2ITEM112.sti", "Data/Bigitems/P1ITEM00.sti"},
       {}},
      {"spelling of the build table", [](SyntheticGameOptions& o) { o.mixed_case = false; },
       {"data/binarydata/itemdesc.edt", "data/binarydata.slf"}, {"Data"}},
      {"DI5 Rus", [](SyntheticGameOptions& o) { o.build = 1; },
       {"Data/BinaryData/DI5mdscr.edt", "Data/BinaryData/DI5bdscr.edt", "Data/Interface/DI5gns.sti",
        "Data/Interface/DI5itm1.sti", "Data/Interface/DI5itm2.sti"},
       {"Data/Interface/mdp3items.sti", "Data/BinaryData/itemdesc.edt"}},
      {"expansion build", [](SyntheticGameOptions& o) { o.build = 18; },
       {"kdlub.exe", "Data/BinaryData/itmdsc25.edt"}, {"kdl.exe", "Data/BinaryData/mirandodesc.edt"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a new folder; files left over from an earlier case would spoil the absent
    // checks.
    TempDir dir;
    SyntheticGameOptions options;
    c.set(options);
    const auto game = MakeSyntheticGame(dir.path(), options);
    ASSERT_TRUE(game.ok()) << game.status().ToString();
    for (const char* p : c.present) EXPECT_TRUE(fs::exists(dir.path() / p)) << p;
    for (const char* p : c.absent) EXPECT_FALSE(fs::exists(dir.path() / p)) << p;
  }
#endif
}

TEST(SyntheticGameOptions, ArchiveWithoutDescriptionsStillHoldsOtherEntries) {
  TempDir dir;
  SyntheticGameOptions options;
  options.descriptions_in_archive = false;
  ASSERT_TRUE(MakeSyntheticGame(dir.path(), options).ok());
  const auto entries = ParseArchive(ReadFile(dir.path() / "Data" / "binarydata.slf"));
  // Without this check the two below would also pass for an archive that is empty or could not be
  // read.
  EXPECT_FALSE(entries.empty());
  EXPECT_FALSE(FindEntry(entries, "itemdesc.edt"));
  EXPECT_FALSE(FindEntry(entries, "mirandodesc.edt"));
}

TEST(SyntheticGameOptions, LongItemDescriptionFileKeepsTheRecordsAndAddsATail) {
  // Both games use the same default seed and differ only in the long-file option, so any
  // difference in the first 280,800 bytes comes from that option.
  TempDir plain_dir, long_dir;
  SyntheticGameOptions options;
  const auto plain = MakeSyntheticGame(plain_dir.path(), options);
  options.long_item_desc_file = true;
  const auto longer = MakeSyntheticGame(long_dir.path(), options);
  ASSERT_TRUE(plain.ok() && longer.ok());
  const Bytes a = ReadFile(plain->item_desc_path), b = ReadFile(longer->item_desc_path);
  // The size is asserted first because std::equal below takes no end for the second buffer and
  // relies on it being at least as long as the first.
  ASSERT_EQ(b.size(), 280800u + kLongItemDescTail);
  EXPECT_TRUE(std::equal(a.begin(), a.end(), b.begin()));
}

TEST(SyntheticGameOptions, UnknownBuildIsRefused) {
  TempDir dir;
  // The values just outside the valid range on either side.
  for (const int build : {-1, kBuildCount}) {
    SyntheticGameOptions options;
    options.build = build;
    const auto game = MakeSyntheticGame(dir.path(), options);
    EXPECT_FALSE(game.ok());
    EXPECT_EQ(game.status().code(), StatusCode::kInvalidArgument);
  }
  // This function returns plain bytes and has no status, so it answers an unknown build with an
  // empty result.
  EXPECT_TRUE(MakeSyntheticExecutable(kBuildCount, 1).empty());
}

TEST(SyntheticGameOptions, UnwritableFolderIsReportedWithItsPath) {
  TempDir dir;
  // An ordinary file stands where a parent folder is needed, so creating "game" below it fails
  // whatever rights the test runs with. Removing write permission would not stop an administrator
  // account.
  const fs::path blocker = dir.path() / "file";
  ASSERT_TRUE(WriteFileAtomically(blocker, Bytes{1}).ok());
  const auto game = MakeSyntheticGame(blocker / "game", SyntheticGameOptions{});
  ASSERT_FALSE(game.ok());
  EXPECT_EQ(game.status().code(), StatusCode::kIoError);
  EXPECT_NE(game.status().path().find("file"), std::string::npos) << game.status().ToString();
}

// ---- Determinism -----------------------------------------------------------------

std::map<std::string, Bytes> FolderContents(const fs::path& root) {
  std::map<std::string, Bytes> out;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    // Keys are relative to the root and use forward slashes, so two different folders can be
    // compared and the names in the test match on every platform. Directories are not recorded, so
    // an extra empty one goes unnoticed.
    if (e.is_regular_file()) out[fs::relative(e.path(), root).generic_string()] = ReadFile(e.path());
  }
  return out;
}

TEST(SyntheticGameDeterminism, SameSeedGivesTheSameBytesAndAnotherSeedOthers) {
  TempDir a, b, c;
  SyntheticGameOptions options;
  options.build = 16;
  // Loose pictures put individual picture files in the folder, so the test can check that they too
  // vary with the seed.
  options.loose_small_pictures = options.loose_big_pictures = true;
  options.seed = 42;
  ASSERT_TRUE(MakeSyntheticGame(a.path(), options).ok());
  ASSERT_TRUE(MakeSyntheticGame(b.path(), options).ok());
  options.seed = 43;
  ASSERT_TRUE(MakeSyntheticGame(c.path(), options).ok());
  const auto first = FolderContents(a.path()), second = FolderContents(b.path()), third = FolderContents(c.path());
  // Comparing the maps covers file names as well as contents.
  EXPECT_EQ(first, second);
  // Another seed may change what the files contain but not how many there are.
  ASSERT_EQ(first.size(), third.size());
  for (const char* file : {"kdl.exe", "Data/BinaryData/itemdesc.edt", "Data/BinaryData/mirandodesc.edt",
                           "Data/Interface/mdguns.sti", "Data/Bigitems/P2ITEM10.sti"}) {
    // Checked before at(), which would throw for a missing name and hide which file it was.
    ASSERT_TRUE(first.count(file)) << file;
    EXPECT_NE(first.at(file), third.at(file)) << file << " does not vary with the seed";
  }
}

// ---- Writers ---------------------------------------------------------------------

TEST(SyntheticWriters, ArchiveRecordsAreReadFromTheEnd) {
  // Longer than the 256-byte name field, to show how the writer shortens a name.
  const std::string long_name(300, 'n');
  const Bytes archive = MakeSlfArchiveBytes({{"first.edt", {1, 2, 3}}, {"EMPTY.STI", {}}, {long_name, {9}}});
  EXPECT_EQ(U32(archive, 512), 3u);
  const auto entries = ParseArchive(archive);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].name, "first.edt");
  EXPECT_EQ(entries[0].data, (Bytes{1, 2, 3}));
  // Records of 280 bytes stand at the end of the file in reverse order: entry 0 is the very last,
  // and entry 2 starts 840 bytes before the end.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(archive.data() + archive.size() - 280)), "first.edt");
  EXPECT_EQ(entries[1].name, "EMPTY.STI");
  EXPECT_TRUE(entries[1].data.empty());
  // A name that fills its field leaves no room for an ending zero, so a reader has to stop at the
  // field's length.
  EXPECT_EQ(entries[2].name, long_name.substr(0, 256)) << "a full name field has no zero byte";
  EXPECT_EQ(entries[2].data, Bytes{9});
  EXPECT_EQ(ParseArchive(MakeSlfArchiveBytes({})).size(), 0u);
}

TEST(SyntheticWriters, ImageRowsSplitLongRunsAndCoverEveryPixel) {
  // Row 0: 300 transparent; row 1: 200 opaque then 100 transparent; row 2: alternating.
  IndexImage image(300, 3);
  // The indices run from 1 to 200 without a 0, so the opaque part is one unbroken run, too long
  // for a single control byte.
  for (int x = 0; x < 200; ++x) image.Set(x, 1, static_cast<std::uint8_t>(1 + x % 200));
  // Alternating pixels force a new run at every column, the opposite extreme to row 0.
  for (int x = 0; x < 300; x += 2) image.Set(x, 2, 7);
  StiPalette palette{};
  palette[0] = 0xFF, palette[2] = 0xFF, palette[3 * 7] = 0x12;
  const Bytes file = EncodeStiFile(palette, {image, IndexImage(1, 1)});
  EXPECT_EQ(U16(file, 28), 2);
  // Entry 7 starts 3 * 7 = 21 bytes into the palette, which follows the 64-byte header.
  EXPECT_EQ(file[64 + 21], 0x12);
  const auto pictures = DecodeSti(file, "test image");
  ASSERT_EQ(pictures.size(), 2u);
  EXPECT_EQ(pictures[0].pixels, image.pixels);
  EXPECT_EQ(pictures[1].width, 1);

  const Bytes rows = CompressRows(image);
  // 300 transparent pixels split into 127 + 127 + 46, as a run holds at most 127; the zero ends
  // the row.
  EXPECT_EQ(Bytes(rows.begin(), rows.begin() + 4), (Bytes{0xFF, 0xFF, 0x80 + 46, 0x00}));
  EXPECT_EQ(rows[4], 0x7F);  // 127 literal pixels, then 73
  // Row 1 starts at byte 4 with its control byte. The 127 indices fill bytes 5 to 131, so the next
  // control byte is at 132 and carries the remaining 200 - 127 = 73.
  EXPECT_EQ(rows[4 + 1 + 127], 73);
}

TEST(SyntheticWriters, ShiftedTextKeepsBlanksAndShiftsEverythingElse) {
  struct Case {
    std::string text;
    std::vector<std::uint16_t> units;
  };
  // Each character is stored as its code plus one, so "A" (65) becomes 66, while a blank stays 32.
  // 0xFF becomes 256, which needs the full 16-bit unit; taken as a signed character it would be -1
  // and turn into 0, the end mark.
  const std::vector<Case> cases = {
      {"AK-47", {66, 76, 46, 53, 56, 0}},
      {"a b", {98, 32, 99, 0}},
      {"\xFF\xC0", {256, 193, 0}},
      {"", {0}},
  };
  for (const auto& c : cases) {
    // Filled with 0xEE so that bytes the writer leaves alone differ from those it zeroes. The
    // field covers bytes 160 to 319, and both neighbours must keep their 0xEE.
    Bytes record(800, 0xEE);
    PutShiftedText(record, 160, 160, c.text);
    for (std::size_t i = 0; i < c.units.size(); ++i) EXPECT_EQ(U16(record, 160 + 2 * i), c.units[i]) << c.text;
    EXPECT_TRUE(std::all_of(record.begin() + 160 + 2 * static_cast<std::ptrdiff_t>(c.units.size()), record.begin() + 320,
                            [](std::uint8_t v) { return v == 0; }))
        << "rest of the field is zeroed";
    EXPECT_EQ(record[159], 0xEE);
    EXPECT_EQ(record[320], 0xEE) << "nothing written past the field";
    EXPECT_EQ(GetShiftedText(record, 160, 160), c.text);
  }
  // Ten bytes hold five units, so the text is cut and no end mark is stored. The reader must then
  // stop at the end of the field.
  Bytes small(10, 0);
  PutShiftedText(small, 0, 10, "abcdefgh");  // only 5 units fit, no ending unit
  EXPECT_EQ(GetShiftedText(small, 0, 10), "abcde");
}

TEST(SyntheticWriters, RussianTextsBecomeWindows1251) {
  EXPECT_EQ(Cp1251FromUtf8("12 калибр"), "12 \xEA\xE0\xEB\xE8\xE1\xF0");
  // Ё, ё and № lie outside the continuous block that starts at 0xC0 with А, so they need a mapping
  // of their own.
  EXPECT_EQ(Cp1251FromUtf8("АЯЁё№"), "\xC0\xDF\xA8\xB8\xB9");
  // A letter that Windows-1251 lacks becomes one question mark, although it takes two bytes in
  // UTF-8.
  EXPECT_EQ(Cp1251FromUtf8("é"), "?");
}

}  // namespace
}  // namespace tarvex
