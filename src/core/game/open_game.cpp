#include "core/game/open_game.h"

#include <algorithm>
#include <new>
#include <optional>
#include <span>
#include <string_view>
#include <system_error>

#include "core/attach/attach_matrix.h"
#include "core/base/file_fingerprint.h"
#include "core/base/file_set_writer.h"
#include "core/base/writer_lock.h"
#include "core/exe/build_table.h"
#include "core/gamedata/game_path.h"
#include "core/gamedata/slf_archive.h"

namespace tarvex {

namespace {

OpenOutcome Failed(OpenFailure failure, const fs::path& path) {
  OpenOutcome out;
  out.failure = failure;
  out.path = PathText(path);
  return out;
}

bool SameNameIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + 32 : c; };
    if (lower(static_cast<unsigned char>(a[i])) != lower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

// The first entry (in entry order) named like one of `names` in the archive; none when there
// is no such entry or its bytes cannot be read. Fails only when the archive cannot be opened.
Result<std::optional<Bytes>> ExtractFromArchive(const fs::path& archive_path,
                                                std::span<const std::string_view> names) {
  auto archive = SlfArchive::Open(archive_path);
  if (!archive.ok()) return archive.status();
  for (int k = 0; k < archive->EntryCount(); ++k) {
    const auto entry = archive->Entry(k);
    if (!entry) break;  // this record and every later one would start before the file
    const bool wanted = std::any_of(names.begin(), names.end(), [&](std::string_view n) {
      return SameNameIgnoringAsciiCase(entry->name, n);
    });
    if (!wanted) continue;
    auto bytes = archive->ReadEntry(*entry);
    if (!bytes.ok()) return std::optional<Bytes>();
    return std::optional<Bytes>(std::move(*bytes));
  }
  return std::optional<Bytes>();
}

// Copies the description files taken out of the archive to their loose places: both or
// neither, so that a game folder never holds one loose copy without the other. The bytes are
// read from the copies' content, which is what the loose files hold once written.
class LooseCopies {
 public:
  // Stages `bytes` for `path`; false when there are none or the copy cannot be written, which
  // opening reports as the loose file it then cannot open. The copies are written holding the
  // game folder's writer lock, as every writer of the game's files does.
  LooseCopies(bool write, const fs::path& game_folder) : write_(write), game_folder_(game_folder) {}
  bool Stage(const std::optional<Bytes>& bytes, const fs::path& path) {
    if (write_ && bytes && !locked_) {
      Result<WriterLock> lock = WriterLock::Take(game_folder_);
      locked_ = lock.ok();
      if (locked_) lock_ = std::move(*lock);
    }
    if (!bytes || (write_ && (!locked_ || !writer_.Stage(path, *bytes).ok()))) {
      writer_.Abandon();
      failed_ = true;
    }
    return !failed_;
  }
  // The index of the copy whose rename failed, or -1.
  int Commit() { return failed_ || !write_ ? -1 : writer_.Commit().failed_index; }

 private:
  bool write_;
  fs::path game_folder_;
  bool locked_ = false;
  WriterLock lock_;  // declared before the writer: released after it has given its files up
  FileSetWriter writer_;
  bool failed_ = false;
};

// Takes at most kDescFileSize bytes into a zero-filled buffer of exactly that size: those of
// the copy just taken out of the archive, else those of the file.
// `print` is the file's fingerprint, from the bytes read when they are the whole file.
OpenFailure ReadDescription(const fs::path& path, std::optional<Bytes>& copy, Bytes& buffer,
                            FileFingerprint& print, OpenFailure cannot_open, OpenFailure no_memory) {
  Result<Bytes> bytes =
      copy ? Result<Bytes>(std::move(*copy)) : ReadFilePrefix(path, kDescFileSize);
  if (!bytes.ok()) return cannot_open;
  print = FingerprintOfRead(path, *bytes);
  try {
    bytes->resize(kDescFileSize);  // cuts a longer copy, fills a shorter one with zeros
  } catch (const std::bad_alloc&) {
    return no_memory;
  }
  buffer = std::move(*bytes);
  return OpenFailure::kNone;
}

// The item descriptions are looked for under the two names the game has used and under the
// expansion's own file name, which its archive holds ("itmdsc25.edt").
constexpr std::string_view kItemDescEntries[] = {"itemdesc.edt", "itemdsc25.edt", "itmdsc25.edt"};
constexpr std::string_view kShopDescEntries[] = {"mirandodesc.edt"};

// One of the two description files: where the build keeps it, the archive entries it may come
// from, and the failures that name it.
struct DescriptionFile {
  const char* game_path;
  std::span<const std::string_view> archive_entries;
  OpenFailure cannot_open;
  OpenFailure no_memory;
};

// Reads a description file into `buffer`, its path into `path`: the loose file, or else the
// archive's copy, staged in `copies` (then `copied` is set) to be written with the other's.
// A failure without document, or an outcome with kNone.
OpenOutcome LoadDescription(const fs::path& game_folder, const DescriptionFile& file,
                            bool write_copies, LooseCopies& copies, fs::path& path, Bytes& buffer,
                            FileFingerprint& print, bool& copied) {
  path = ResolveGamePath(game_folder, file.game_path);
  std::optional<Bytes> copy;
  if (!FileExists(path)) {
    const fs::path archive_path = ResolveGamePath(game_folder, kBinaryDataArchive);
    const fs::path data_folder = ResolveGamePath(game_folder, "\\Data\\BinaryData");
    std::error_code ec;
    if (write_copies && !DirectoryExists(data_folder))
      fs::create_directory(data_folder, ec);  // not reported
    // The folder may have been created just now under another spelling.
    path = ResolveGamePath(game_folder, file.game_path);
    auto extracted = ExtractFromArchive(archive_path, file.archive_entries);
    if (!extracted.ok()) return Failed(OpenFailure::kCannotOpenArchive, archive_path);
    if (!copies.Stage(*extracted, path)) return Failed(file.cannot_open, path);
    copy = std::move(*extracted);
    copied = true;
  }
  const OpenFailure failure = ReadDescription(path, copy, buffer, print, file.cannot_open, file.no_memory);
  return failure == OpenFailure::kNone ? OpenOutcome{} : Failed(failure, path);
}

}  // namespace

OpenOutcome OpenGameDocument(const fs::path& exe_path, ArchiveCopies archive_copies) {
  const bool write_copies = archive_copies == ArchiveCopies::kWriteLoose;
  auto doc = std::make_unique<GameDocument>();
  std::error_code ec;
  doc->ExePath = fs::absolute(exe_path, ec);
  if (ec) doc->ExePath = exe_path;
  doc->GameFolder = doc->ExePath.parent_path();

  const auto size = fs::file_size(doc->ExePath, ec);
  if (ec) return Failed(OpenFailure::kCannotOpenExe, exe_path);
  // A file of a known build's size (below 4 MB, so the allocation is bounded) is read whole
  // at once; any other only as far as the signature, which then matches no build.
  const bool known_size = std::any_of(BuildTable.begin(), BuildTable.end(),
                                      [size](const GameBuild& b) { return b.file_size == size; });
  auto image = ReadFilePrefix(exe_path, known_size ? size : kSignatureOffset + kSignatureSize);
  if (!image.ok()) return Failed(OpenFailure::kCannotOpenExe, exe_path);

  const auto build = DetectBuild(size, *image);
  if (!build) return Failed(OpenFailure::kUnknownBuild, exe_path);
  doc->BuildIndex = *build;
  doc->ExeSize = static_cast<std::uint32_t>(size);
  if (image->size() != size) return Failed(OpenFailure::kCannotOpenExe, exe_path);
  doc->ExeImage = std::move(*image);

  const GameBuild& row = BuildTable[*build];

  // Description files missing as loose files come out of the archive; their loose copies are
  // written together once both are known.
  LooseCopies copies(write_copies, doc->GameFolder);
  bool item_copied = false, shop_copied = false;
  // What each file a save replaces holds now, in saving order, from the bytes read here.
  FileFingerprint item_print, shop_print;
  const DescriptionFile item_file{row.item_desc_file, kItemDescEntries,
                                  OpenFailure::kCannotOpenItemDesc, OpenFailure::kNoMemoryItemDesc};
  if (OpenOutcome f = LoadDescription(doc->GameFolder, item_file, write_copies, copies,
                                      doc->ItemDescPath, doc->ItemDescBuffer, item_print, item_copied);
      f.failure != OpenFailure::kNone)
    return f;

  doc->NoShopTexts = !row.HasShopTexts();
  if (!doc->NoShopTexts) {
    const DescriptionFile shop_file{row.shop_desc_file, kShopDescEntries,
                                    OpenFailure::kCannotOpenShopDesc,
                                    OpenFailure::kNoMemoryShopDesc};
    if (OpenOutcome f = LoadDescription(doc->GameFolder, shop_file, write_copies, copies,
                                        doc->ShopDescPath, doc->ShopDescBuffer, shop_print, shop_copied);
        f.failure != OpenFailure::kNone)
      return f;
  }
  // Saving needs both loose files: one that could not be put in place fails the opening.
  switch (copies.Commit()) {
    case -1:
      break;
    case 0:
      return Failed(
          item_copied ? OpenFailure::kCannotOpenItemDesc : OpenFailure::kCannotOpenShopDesc,
          item_copied ? doc->ItemDescPath : doc->ShopDescPath);
    default:
      return Failed(OpenFailure::kCannotOpenShopDesc, doc->ShopDescPath);
  }

  doc->AttachMatrix.Clear();
  LoadAttachMatrix(doc->AttachMatrix, doc->ExeImage, row);
  // A copy taken from the archive was written after its bytes were read: it is looked at anew.
  doc->OnDisk.push_back(item_copied ? TakeFingerprint(doc->ItemDescPath) : std::move(item_print));
  if (!doc->NoShopTexts)
    doc->OnDisk.push_back(shop_copied ? TakeFingerprint(doc->ShopDescPath) : std::move(shop_print));
  doc->OnDisk.push_back(FingerprintOfRead(doc->ExePath, doc->ExeImage));

  OpenOutcome out;
  out.doc = std::move(doc);
  return out;
}

}  // namespace tarvex
