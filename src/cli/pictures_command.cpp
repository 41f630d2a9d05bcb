// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/pictures_command.h"

#include <cstdio>
#include <system_error>
#include <vector>

#include "cli/cli_error.h"
#include "cli/open_for_cli.h"
#include "cli/write_changes.h"
#include "core/base/file_io.h"
#include "core/base/file_set_writer.h"
#include "core/base/parse_int.h"
#include "core/base/system_path.h"
#include "core/exe/records.h"
#include "core/game/pending_pictures.h"
#include "images/image_files.h"
#include "images/picture_replacement.h"

namespace tarvex::cli {

namespace {

// Exports the pictures of all items as PNG files, or replaces one picture from a PNG file.
// RunPictures checks the request, takes the writer lock for a real replacement, opens the document
// and hands it to WriteEvery or Replace. Both go from an item number to a picture group and number
// through ItemPictureOf, and take the size names from kKinds. WriteEvery notes a picture it cannot
// read and carries on, while Replace throws at the first problem. Replace passes the new picture
// to the staging step through the document, as a pending picture.
struct Kind {
  PictureKind kind;
  const char* name;
};
// The names serve twice: as the ending of the exported file names and as the words --replace
// accepts, so changing one changes both.
constexpr Kind kKinds[] = {{PictureKind::kBig, "big"}, {PictureKind::kSmall, "small"}};

// Pads the item number to four digits so that names sort in item order: item 7 with "big" gives
// "0007-big.png".
std::string FileName(int item, const char* kind) {
  char name[32];
  std::snprintf(name, sizeof name, "%04d-%s.png", item, kind);
  return name;
}

// The small pictures are read without the loose copies the window writes: this command
// writes nothing but what it reports.
std::unique_ptr<GameDocument> OpenWithPictures(const fs::path& exe) {
  // With `true` a game without its description files still opens; no third argument is passed, so
  // the reason they are absent is not reported.
  auto doc = OpenForCli(exe, true);
  // Has to follow the open, which fills in the game folder and the build used here.
  LoadSmallPictures(doc->GameFolder, doc->Build().name, doc->SmallPictures, false);
  return doc;
}

std::string Why(const Status& st) {
  return st.path().empty() ? st.detail() : st.path() + ": " + st.detail();
}

int WriteEvery(const GameDocument& doc, const fs::path& folder, std::ostream& out) {
  std::error_code ec;
  fs::create_directories(SystemPath(folder), ec);
  // The error code above is not looked at: whether the folder exists now decides, so one that was
  // already there is accepted.
  if (!DirectoryExists(folder)) throw CliError(PathText(folder) + ": cannot make the folder");
  int written = 0;
  std::vector<std::string> missing;
  for (int item = 0; item < kItemCount; ++item) {
    const ItemPicture p = ItemPictureOf(doc, item);
    for (const Kind& k : kKinds) {
      auto pixels = ShownPicturePixels(doc, k.kind, p.group, p.picture);
      // A picture that cannot be had is noted and skipped, so one gap does not end the export.
      if (!pixels.ok()) {
        missing.push_back("item " + std::to_string(item) + ": no " + k.name + " picture (" +
                          Why(pixels.status()) + ")");
        continue;
      }
      const fs::path target = folder / FileName(item, k.name);
      // A failed write does end the export; files written before it stay, and the message gives
      // their number.
      if (Status st = WritePngFile(target, *pixels); !st.ok()) {
        throw CliError(st.path() + ": cannot write: " + st.detail() + " (" + std::to_string(written) +
                       " pictures written before it)");
      }
      ++written;
    }
  }
  for (const std::string& m : missing) out << m << "\n";
  out << written << " pictures written to " << PathText(folder);
  if (!missing.empty()) out << "; " << missing.size() << " missing";
  out << "\n";
  return 0;
}

int Replace(GameDocument& doc, const PicturesRequest& r, std::ostream& out) {
  const auto item = ParseInt32(r.item);
  // The null test comes first because the later tests dereference the number; ItemPictureOf then
  // gets only numbers in range.
  if (!item || *item < 0 || *item >= kItemCount) {
    throw CliError("--replace: '" + ShortPrefix(r.item) + "' is no item number (0.." +
                   std::to_string(kItemCount - 1) + ")");
  }
  const Kind* kind = nullptr;
  for (const Kind& k : kKinds) {
    if (r.kind == k.name) kind = &k;
  }
  if (kind == nullptr) throw CliError("--replace: '" + ShortPrefix(r.kind) + "' is neither big nor small");
  auto pixels = ReadPngFile(r.image);
  if (!pixels.ok()) throw CliError(Why(pixels.status()) + "; nothing written");
  const ItemPicture p = ItemPictureOf(doc, *item);
  auto replacement = ReplacedPicture(doc, kind->kind, p.group, p.picture, *pixels);
  if (!replacement.ok()) {
    // An error without a path is reported against the image the user named.
    const Status& st = replacement.status();
    throw CliError((st.path().empty() ? PathText(r.image) : st.path()) + ": " + st.detail() +
                   "; nothing written");
  }
  // A picture belongs to its group and number, not to one item, so replacing it changes every item
  // listed here. The list includes the requested item itself.
  std::string shown_by;
  for (int other = 0; other < kItemCount; ++other) {
    const ItemPicture o = ItemPictureOf(doc, other);
    if (o.group == p.group && o.picture == p.picture) shown_by += (shown_by.empty() ? "" : ", ") + std::to_string(other);
  }
  out << "item " << *item << " " << kind->name << " picture (group " << p.group << ", number "
      << p.picture << "; shown by items " << shown_by << "): " << pixels->width << " x "
      << pixels->height << " pixels, " << replacement->colours << " colours\n";
  // Changes only the document in memory. It must come before StagePendingPictures, which works
  // from the document's pending pictures; a dry run returns before any writer is made.
  PutPending(doc, *replacement);
  if (r.dry_run) {
    out << "dry run, nothing written (would write " << PathText(replacement->file) << ")\n";
    return 0;
  }
  FileSetWriter writer;
  std::vector<fs::path> staged;
  Status st = StagePendingPictures(doc, writer, staged);
  CommitOutcome commit;
  // Commit runs only when staging succeeded; a failure of either step ends in the same throw
  // below.
  if (st.ok()) {
    commit = writer.Commit();
    st = commit.failure;
  }
  if (!st.ok()) throw CliError(st.path() + ": cannot write: " + st.detail() + "; nothing written");
  out << "written: " << PathText(replacement->file) << "\n";
  return 0;
}

}  // namespace

int RunPictures(const PicturesRequest& request, std::ostream& out) {
  if (!request.replace && request.output.empty()) {
    throw CliError("pictures: give -o FOLDER or --replace ITEM big|small IMAGE.png");
  }
  // A replacement is written holding the game's writer lock, taken before the game is read.
  const bool writes = request.replace && !request.dry_run;
  // Stays in scope until the function returns, so the lock also covers the commit inside Replace.
  const WriterLock lock = writes ? LockGameForWriting(request.game) : WriterLock();
  auto doc = OpenWithPictures(request.game);
  if (request.replace) return Replace(*doc, request, out);
  return WriteEvery(*doc, request.output, out);
}

}  // namespace tarvex::cli
