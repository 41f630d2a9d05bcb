// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the seed inputs of every fuzz target, taken from the synthetic game generator:
// <out>/<target>/<n>, each laid out as the target reads its input.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/exe/build_table.h"
#include "core/game/document.h"
#include "core/base/bytes.h"
#include "support/synthetic_exe.h"
#include "support/synthetic_pictures.h"
#include "support/synthetic_slf.h"
#include "support/synthetic_sti.h"
#include "support/synthetic_text.h"

namespace tarvex {
namespace {

namespace fs = std::filesystem;

// Numbers the seeds of one target from 0 in the order they are written. A second run overwrites
// files of the same number, but leaves higher-numbered ones from an earlier run in place.
class SeedWriter {
 public:
  SeedWriter(const fs::path& out, const char* target) : folder_(out / target) {
    fs::create_directories(folder_);
  }
  // The header holds the parameter bytes a target takes off the front of its input; the body
  // follows directly, with no separator, so the header's length must match what the target reads.
  void Write(const Bytes& header, ByteSpan body) {
    std::ofstream f(folder_ / std::to_string(n_++), std::ios::binary);
    f.write(reinterpret_cast<const char*>(header.data()), static_cast<std::streamsize>(header.size()));
    f.write(reinterpret_cast<const char*>(body.data()), static_cast<std::streamsize>(body.size()));
  }

 private:
  fs::path folder_;
  int n_ = 0;
};

// Lowest byte first, as InputReader::U32 reads it: 0x01020304 is stored as 04 03 02 01.
void PutU32(Bytes& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Clamps both ends to the image: start 90 and length 4000 in a 100-byte image give its last 10
// bytes, and a start past the end gives an empty span. The result points into `image`, which must
// outlive it.
ByteSpan Window(const Bytes& image, std::size_t start, std::size_t length) {
  start = std::min(start, image.size());
  return ByteSpan(image).subspan(start, std::min(length, image.size() - start));
}

Bytes Pictures(int count, std::uint32_t seed) {
  auto rng = synthetic::SyntheticRandom::For(seed, "fuzz seeds");
  std::vector<IndexImage> images;
  for (int i = 0; i < count; ++i) {
    // The remainder keeps the kind within 1 to 15 and gives neighbouring pictures different kinds:
    // seed 3 with three pictures draws kinds 4, 5 and 6.
    const auto kind = static_cast<synthetic::ItemKind>(1 + (seed + i) % 15);
    images.push_back(synthetic::DrawItemPicture(kind, synthetic::PictureScale::kSmall, rng));
  }
  return EncodeStiFile(synthetic::MakeEarthyPalette(), images);
}

void ExecutableSeeds(const fs::path& out) {
  SeedWriter detect(out, "build_detect"), relations(out, "relation_tables");
  for (int build = 0; build < kBuildCount; ++build) {
    const Bytes exe = MakeSyntheticExecutable(build, 7);
    const GameBuild& row = BuildTable[build];
    // FuzzBuildDetect reads 14 bytes before the body: build, table, the claimed size in four, then
    // probe offset, type, value and item in the eight zeros. A zero item probes item -1, because
    // the target subtracts 1.
    Bytes head = {static_cast<std::uint8_t>(build), 0};
    PutU32(head, row.file_size);
    head.insert(head.end(), {0, 0, 0, 0, 0, 0, 0, 0});
    detect.Write(head, Window(exe, 0, 256));
    for (int t = 0; t < kTableEntryCount; ++t) {
      // Only the table byte changes. The target copies the body to this same table's offset in its
      // blank image, so the records land where they lay in the executable.
      head[1] = static_cast<std::uint8_t>(t);
      detect.Write(head, Window(exe, row.table_offsets[t], 4000));
    }
    // The offsets in the order the relation target lists them.
    const std::uint32_t offsets[] = {row.fit_table_start, row.attach_table_start,
                                     row.ammo_type_long_names, row.sound_names};
    // Read in step with `offsets`: i = 2 pairs index 7 with the bytes at ammo_type_long_names.
    // Adding or moving an entry means changing both arrays and the loop bound.
    const std::uint8_t index[] = {0, 1, 7, 9};
    for (int i = 0; i < 4; ++i) {
      const Bytes rel_head = {static_cast<std::uint8_t>(build), index[i], 3, 'A', 'K', '7'};
      relations.Write(rel_head, Window(exe, offsets[i], 4000));
    }
  }
}

void ArchiveSeeds(const fs::path& out) {
  SeedWriter archive(out, "slf_archive");
  // A length byte, then the 12 letters of the name, spelled exactly as the first entry of the
  // archive below.
  const Bytes name = {12, 'i', 't', 'e', 'm', 'd', 'e', 's', 'c', '.', 'e', 'd', 't'};
  archive.Write(name, MakeSlfArchiveBytes({{"itemdesc.edt", Bytes(300, 5)},
                                           {"MIRANDODESC.EDT", Bytes(40, 6)}}));
  archive.Write({0}, MakeSlfArchiveBytes({{"mdguns.sti", Pictures(2, 1)},
                                          {"gun07.STI", Pictures(1, 2)},
                                          {std::string(256, 'x'), Bytes(3, 1)}}));
  archive.Write({0}, MakeSlfArchiveBytes({}));
}

void PictureSeeds(const fs::path& out) {
  SeedWriter sti(out, "sti_image"), pictures(out, "item_pictures"), encoder(out, "sti_encoder");
  for (int count = 1; count <= 3; ++count) {
    const Bytes file = Pictures(count, static_cast<std::uint32_t>(count));
    sti.Write({0, 0, static_cast<std::uint8_t>(count), 0}, file);
    // A picture of 13 x 5 (stretches of repeated and transparent pixels) in place of
    // sub-image count - 1.
    Bytes head = {13, 0, 5, static_cast<std::uint8_t>(count - 1)};
    for (int i = 0; i < 13 * 5; ++i) {
      // Pixels 0 to 7 come out as 10, 81, 81, 46, 81, 81, 4C, 10 in hex. The largest computed
      // value is B8, at i = 60, so the cast loses nothing.
      head.push_back(static_cast<std::uint8_t>(i % 7 == 0 ? 0x10 : (i % 3 != 0 ? 0x81 : 0x40 + 2 * i)));
    }
    encoder.Write(head, file);
    // Build, group, picture, then a zero length for an empty odd name. For count 3 that is build
    // byte 3, group 3 and picture 2: a group that has a small-picture name, and the last sub-image
    // of the file.
    Bytes choice = {static_cast<std::uint8_t>(count)};
    PutU32(choice, static_cast<std::uint32_t>(count % 4));
    PutU32(choice, static_cast<std::uint32_t>(count - 1));
    choice.push_back(0);
    pictures.Write(choice, file);
  }
}

void TextSeeds(const fs::path& out) {
  SeedWriter text(out, "shifted_text");
  // The three texts lie end to end, at bytes 0 to 159, 160 to 319 and 320 to 799. The Cyrillic
  // ones are converted to CP1251 first, which takes one byte for each letter.
  Bytes record(kDescRecordSize, 0);
  synthetic::PutShiftedText(record, 0, 160, synthetic::Cp1251FromUtf8("АК-47"));
  synthetic::PutShiftedText(record, 160, 160, "Kalashnikov rifle");
  synthetic::PutShiftedText(record, 320, 480, synthetic::Cp1251FromUtf8("Надёжный автомат.\r\nВторая строка"));
  for (std::uint8_t field = 0; field < 5; ++field) {
    text.Write({field, 5, 0, static_cast<std::uint8_t>(field * 80), 0, 5, 'A', 'K', '-', '4', '7'},
               record);
  }
}

void ConfigSeeds(const fs::path& out) {
  SeedWriter config(out, "config_lines");
  // Mixes line ends on purpose: CR LF, a lone LF after the STI line, a lone CR after EDT=, and no
  // break after the last line.
  const std::string file =
      "Kordale IDE \xD0\xE5\xE4\xE0\xEA\xF2\xEE\xF0: CONFIGURATION FILE\r\n\r\n[Tools]\r\n"
      "SLF=C:\\Tools\\slf.exe\r\nSTI=/usr/bin/sti\nEDT=\rother=1";
  // Key byte 1, then a path of length 4, "/bin", which the target commits into these lines.
  config.Write({1, 4, '/', 'b', 'i', 'n'}, ByteSpan(reinterpret_cast<const std::uint8_t*>(file.data()), file.size()));
  // Key 0, an empty path and no lines at all, so the commit starts from an empty configuration.
  config.Write({0, 0}, ByteSpan());
}

// A JSON export and a mod file as the command-line program writes them.
void JsonSeeds(const fs::path& out) {
  SeedWriter json(out, "json_import");
  // The target gives each text to both the import reader and the mod file reader. In the last
  // change `from` and `to` are equal, and only the stored values, 18 and 17, differ.
  const std::string files[] = {
      "{\"build\": {\"row\": 2, \"name\": \"V1.12 Rus\"}, \"items\": [{\"item\": 3, \"Weight\": 14, "
      "\"ShortName\": \"\xD0\x90\xD0\x9A\", \"ItemMetal\": true}], \"fits\": [{\"weapon\": 5, \"device\": "
      "\"Bipod\", \"fits\": \"no\"}]}",
      "{\"build\": {\"row\": 2}, \"changes\": [{\"item\": 3, \"field\": \"Weight\", \"from\": 12, \"to\": 14}, "
      "{\"fits\": 5, \"field\": \"Bipod\", \"from\": false, \"to\": true}, {\"item\": 9, \"field\": "
      "\"FireRate\", \"from\": 5, \"to\": 5, \"from_stored\": 18, \"to_stored\": 17}]}",
  };
  for (const std::string& f : files) {
    // The header is empty because FuzzJsonImport parses its whole input as text; a parameter byte
    // here would become part of the JSON.
    json.Write({}, ByteSpan(reinterpret_cast<const std::uint8_t*>(f.data()), f.size()));
  }
}

// Tables as the command-line program exports them, and the quoting it reads.
void CsvSeeds(const fs::path& out) {
  SeedWriter csv(out, "csv_text");
  // The first text has a byte order mark, doubled quotes, empty cells and a quoted leading space.
  // The second has a line break inside quotes, a blank line and no final break. The third holds an
  // empty quoted cell, then a cell that is a single quote mark, ended by a lone CR.
  const std::string files[] = {
      "\xEF\xBB\xBFitem,ShortName,LongName,Weight,Price\r\n"
      "1,\xD0\x90\xD0\x9A-47,\"Kalashnikov, \"\"AK\"\"\",32,1200\r\n2,,\" lead\",,\r\n",
      "weapon,device\r\n5,Bipod\r\n6,\"Laser \r\nsight\"\n\n7,Scope",
      "\"\"\r\n\"\"\"\"\r",
  };
  for (const std::string& f : files) {
    csv.Write({}, ByteSpan(reinterpret_cast<const std::uint8_t*>(f.data()), f.size()));
  }
}

}  // namespace
}  // namespace tarvex

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
    return 2;
  }
  const std::filesystem::path out = argv[1];
  // These calls can run in any order, since each writes only to its own targets' folders. The
  // output folder need not exist: SeedWriter creates it along with the target folder.
  tarvex::ExecutableSeeds(out);
  tarvex::ArchiveSeeds(out);
  tarvex::PictureSeeds(out);
  tarvex::TextSeeds(out);
  tarvex::ConfigSeeds(out);
  tarvex::JsonSeeds(out);
  tarvex::CsvSeeds(out);
  return 0;
}
