// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/synthetic_game.h"

#include <cctype>
#include <fstream>
#include <system_error>

#include "core/base/file_io.h"
#include "core/exe/build_table.h"
#include "core/game/document.h"
#include "support/synthetic_catalog.h"
#include "support/synthetic_files.h"
#include "support/synthetic_pictures.h"
#include "support/synthetic_random.h"

namespace tarvex {

namespace {

using namespace synthetic;

using Entries = std::vector<std::pair<std::string, Bytes>>;

// Test data needs no durability, so files are written plainly: the editor's safe
// writer flushes every file to disk, which would make each generated game slow.
Status WritePlainFile(const fs::path& path, ByteSpan bytes) {
  // The error_code overload reports through ec instead of throwing. Its bool result is also false
  // when the folder already exists, so ec is what tells a failure apart.
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  if (ec) return Status::IoError(PathText(path.parent_path()), "cannot create the folder: " + ec.message());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return Status::IoError(PathText(path), "cannot create the file");
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // The stream buffers what it is given, so a full disk may show only when close flushes it.
  // Testing the stream after close catches a failed write and a failed flush alike.
  out.close();
  if (!out) return Status::IoError(PathText(path), "write failed");
  return Status::Ok();
}

std::string Upper(std::string s) {
  // toupper takes an int that must be EOF or fit an unsigned char. Passing a negative char
  // directly would be undefined, hence the cast.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// An entry name as stored: mostly as named, sometimes in other letter case.
std::string StoredName(const std::string& name, SyntheticRandom& rng) {
  // One draw is taken per call whichever case it hits, so later names depend on how many calls
  // came before. Three of the six values keep the name as it is.
  switch (rng.Next() % 6) {
    case 0: return Upper(name);
    case 1: return Lower(name);
    case 2: {
      // Just the extension changes case here, dot included: "itemdesc.edt" becomes "itemdesc.EDT".
      // A name without a dot is returned unchanged.
      const auto dot = name.rfind('.');
      return dot == std::string::npos ? name : name.substr(0, dot) + Upper(name.substr(dot));
    }
    default: return name;
  }
}

// The last component of a backslash path of the build table.
std::string FileNameOf(std::string_view game_path) {
  // A path without a backslash is already a file name and is returned whole.
  const auto slash = game_path.rfind('\\');
  return std::string(slash == std::string_view::npos ? game_path : game_path.substr(slash + 1));
}

// Small files of other kinds that the game's archives hold besides the ones the editor
// reads, so that a lookup has to pass over other names.
Entries OtherEntries(std::initializer_list<const char*> names, SyntheticRandom& rng) {
  Entries out;
  for (const char* name : names) {
    // Each entry draws its length first and then its bytes from the same stream, so reordering or
    // extending the list changes the content of the entries after it.
    Bytes bytes(static_cast<std::size_t>(rng.Between(16, 400)));
    for (auto& b : bytes) b = static_cast<std::uint8_t>(rng.Next());
    out.emplace_back(name, std::move(bytes));
  }
  return out;
}

Entries Interleave(Entries wanted, Entries others) {
  Entries out;
  // The loop runs to the longer list and the shorter one just drops out. Two wanted and three
  // others give o0 w0 o1 w1 o2, so the first entry is a filler whenever there is one.
  for (std::size_t i = 0; i < std::max(wanted.size(), others.size()); ++i) {
    if (i < others.size()) out.push_back(std::move(others[i]));
    if (i < wanted.size()) out.push_back(std::move(wanted[i]));
  }
  return out;
}

struct Folders {
  fs::path data, binary_data, interface, big_items;
};

Folders FoldersOf(const fs::path& root, bool mixed_case) {
  // interface and big_items hang under data, so the case chosen for it reaches them too, although
  // their own spelling is fixed.
  const fs::path data = root / (mixed_case ? "Data" : "data");
  return {data, data / (mixed_case ? "BinaryData" : "binarydata"), data / "Interface", data / "Bigitems"};
}

class GameWriter {
 public:
  // The writer keeps a reference to the options, which must outlive it, and indexes BuildTable
  // without a range check, so the caller checks the build first. Entry names and filler bytes have
  // separate generators, so drawing more noise does not alter the letter case picked for names.
  GameWriter(const fs::path& root, const SyntheticGameOptions& o)
      : o_(o), build_(BuildTable[static_cast<std::size_t>(o.build)]), folders_(FoldersOf(root, o.mixed_case)),
        catalog_(MakeSyntheticCatalog(o.build, o.seed)), names_(SyntheticRandom::For(o.seed, "entry names")),
        noise_(SyntheticRandom::For(o.seed, "other entries")) {}

  // game.folder must already be set, and to the same folder as the constructor's root, because the
  // executable goes by the former and the data folders by the latter. The paths are filled in
  // first since WriteDescriptions reads them. The first failure skips the remaining steps, and
  // files written before it stay on disk.
  Status Write(SyntheticGame& game) {
    game.exe_path = game.folder / (o_.build >= 17 ? "kdlub.exe" : "kdl.exe");
    game.item_desc_path = folders_.binary_data / FileNameOf(build_.item_desc_file);
    if (build_.HasShopTexts()) game.shop_desc_path = folders_.binary_data / FileNameOf(build_.shop_desc_file);

    Status st = WritePlainFile(game.exe_path, MakeSyntheticExecutable(o_.build, o_.seed));
    if (st.ok()) st = WriteDescriptions(game);
    if (st.ok()) st = WriteSmallPictures();
    if (st.ok()) st = WriteBigPictures();
    return st;
  }

 private:
  Status WriteDescriptions(const SyntheticGame& game) {
    Bytes item_desc = MakeItemDescriptionFile(catalog_);
    // The tail is added before either copy is written, so the loose file and the archive entry
    // both carry it. It draws from noise_, so this option also changes the filler entries that
    // follow.
    if (o_.long_item_desc_file) {
      for (std::size_t i = 0; i < kLongItemDescTail; ++i) item_desc.push_back(static_cast<std::uint8_t>(noise_.Next()));
    }
    const Bytes shop_desc = build_.HasShopTexts() ? MakeShopDescriptionFile(catalog_) : Bytes{};
    if (o_.loose_descriptions) {
      if (Status st = WritePlainFile(game.item_desc_path, item_desc); !st.ok()) return st;
      if (build_.HasShopTexts()) {
        if (Status st = WritePlainFile(game.shop_desc_path, shop_desc); !st.ok()) return st;
      }
    }
    if (!o_.with_archives) return Status::Ok();
    Entries wanted;
    // With this option off, binarydata.slf is still written, holding just the filler entries.
    if (o_.descriptions_in_archive) {
      wanted.emplace_back(StoredName(ItemDescEntryName(), names_), item_desc);
      if (build_.HasShopTexts()) wanted.emplace_back(StoredName("mirandodesc.edt", names_), shop_desc);
    }
    return WriteArchive("binarydata.slf",
                        Interleave(wanted, OtherEntries({"merctext.edt", "quests.dat", "towns.dat"}, noise_)));
  }

  // The expansion's item description entry is known under two names: the one the
  // editor asks for and the build's own file name. The seed picks one.
  std::string ItemDescEntryName() {
    // For builds from 17 on, this takes a draw from names_ before StoredName takes its own for the
    // same entry. Lower builds skip that draw, so their later names fall differently for the same
    // seed.
    if (o_.build < 17) return "itemdesc.edt";
    return names_.Chance(50) ? "itemdsc25.edt" : FileNameOf(build_.item_desc_file);
  }

  Status WriteSmallPictures() {
    Entries wanted;
    for (int g = 0; g < kPictureGroupCount; ++g) {
      const Bytes file = MakeSmallPictureFile(catalog_, g, o_.seed);
      const std::string own = BuildSmallPictureName(build_.name, g);
      const std::string standard = StandardSmallPictureName(g);
      // Where the two names differ, the same bytes end up loose under the build's own name and in
      // the archive under the standard one.
      if (o_.loose_small_pictures || own != standard) {
        if (Status st = WritePlainFile(folders_.interface / own, file); !st.ok()) return st;
      }
      wanted.emplace_back(StoredName(standard, names_), file);
    }
    if (!o_.with_archives) return Status::Ok();
    return WriteArchive("interface.slf", Interleave(std::move(wanted), OtherEntries({"panels.sti", "buttons.sti",
                                                                                       "cursors.sti"}, noise_)));
  }

  Status WriteBigPictures() {
    Entries wanted;
    for (int g = 0; g < kPictureGroupCount; ++g) {
      // Picture numbers run from 0 without gaps up to the catalog's count for the group. Each
      // takes one draw for its stored name, even when no archive is written.
      for (int p = 0; p < catalog_.pictures_in_group[static_cast<std::size_t>(g)]; ++p) {
        const std::string name = BigPictureName(build_.name, g, p);
        Bytes file = MakeBigPictureFile(catalog_, g, p, o_.seed);
        if (o_.loose_big_pictures) {
          if (Status st = WritePlainFile(folders_.big_items / name, file); !st.ok()) return st;
        }
        wanted.emplace_back(StoredName(name, names_), std::move(file));
      }
    }
    if (!o_.with_archives) return Status::Ok();
    return WriteArchive("bigitems.slf", std::move(wanted));
  }

  Status WriteArchive(const char* name, const Entries& entries) {
    return WritePlainFile(folders_.data / name, MakeSlfArchiveBytes(entries));
  }

  const SyntheticGameOptions& o_;
  const GameBuild& build_;
  Folders folders_;
  SyntheticCatalog catalog_;
  SyntheticRandom names_;
  SyntheticRandom noise_;
};

}  // namespace

Result<SyntheticGame> MakeSyntheticGame(const fs::path& folder, const SyntheticGameOptions& options) {
  // This must come before the GameWriter is built, because its constructor uses the build as an
  // array index.
  if (options.build < 0 || options.build >= kBuildCount) {
    return Status::InvalidArgument("no known build " + std::to_string(options.build) + " (0.." +
                                   std::to_string(kBuildCount - 1) + ")");
  }
  SyntheticGame game;
  game.folder = folder;
  GameWriter writer(folder, options);
  if (Status st = writer.Write(game); !st.ok()) return st;
  return game;
}

Status MakeTextsRunOn(const SyntheticGame& game) {
  Bytes run_on(kDescFileSize);
  // Stored text is shifted by one, so the unit for 'A' is written as 'A' + 1. The step of 2 covers
  // one 16-bit unit at a time and relies on the file size being even.
  for (std::size_t i = 0; i < run_on.size(); i += 2) EncodeU16(run_on.data() + i, 'A' + 1);
  for (const fs::path& file : {game.item_desc_path, game.shop_desc_path}) {
    // This tests the path itself, not the file on disk: it is empty for builds without shop texts.
    if (file.empty()) continue;
    if (Status st = WriteFileAtomically(file, run_on); !st.ok()) return st;
  }
  return Status::Ok();
}

}  // namespace tarvex
