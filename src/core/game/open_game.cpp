#include "core/game/open_game.h"

#include <algorithm>
#include <span>
#include <new>
#include <string_view>
#include <system_error>

#include "core/attach/attach_matrix.h"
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

// Takes the first entry (in entry order) named like one of `names` out of the archive
// and leaves it as a loose file at `loose_path`. Only a failure to open the archive is
// reported; a missing entry or a failed copy shows up when the loose file is opened.
bool ExtractFromArchive(const fs::path& archive_path, std::span<const std::string_view> names,
                        const fs::path& loose_path) {
  auto archive = SlfArchive::Open(archive_path);
  if (!archive.ok()) return false;
  for (int k = 0; k < archive->EntryCount(); ++k) {
    const auto entry = archive->Entry(k);
    if (!entry) break;  // this record and every later one would start before the file
    const bool wanted = std::any_of(names.begin(), names.end(), [&](std::string_view n) {
      return SameNameIgnoringAsciiCase(entry->name, n);
    });
    if (!wanted) continue;
    auto bytes = archive->ReadEntry(*entry);
    archive->Close();
    if (bytes.ok()) CopyEntryOut(*bytes, loose_path);
    return true;
  }
  archive->Close();
  return true;
}

// Reads at most kDescFileSize bytes into a zero-filled buffer of exactly that size.
OpenFailure ReadDescription(const fs::path& path, Bytes& buffer, OpenFailure cannot_open,
                            OpenFailure no_memory) {
  auto bytes = ReadFilePrefix(path, kDescFileSize);
  if (!bytes.ok()) return cannot_open;
  try {
    buffer.assign(kDescFileSize, 0);
  } catch (const std::bad_alloc&) {
    return no_memory;
  }
  std::copy(bytes->begin(), bytes->end(), buffer.begin());
  return OpenFailure::kNone;
}

// The item descriptions are looked for under the two names the game has used and under the
// expansion's own file name, which its archive holds ("itmdsc25.edt").
constexpr std::string_view kItemDescEntries[] = {"itemdesc.edt", "itemdsc25.edt", "itmdsc25.edt"};
constexpr std::string_view kShopDescEntries[] = {"mirandodesc.edt"};

}  // namespace

OpenOutcome OpenGameDocument(const fs::path& exe_path) {
  auto doc = std::make_unique<GameDocument>();
  std::error_code ec;
  doc->ExePath = fs::absolute(exe_path, ec);
  if (ec) doc->ExePath = exe_path;
  doc->GameFolder = doc->ExePath.parent_path();

  const auto size = fs::file_size(doc->ExePath, ec);
  auto head = ReadFilePrefix(exe_path, kSignatureOffset + kSignatureSize);
  if (ec || !head.ok()) return Failed(OpenFailure::kCannotOpenExe, exe_path);

  const auto build = DetectBuild(size, *head);
  if (!build) return Failed(OpenFailure::kUnknownBuild, exe_path);
  doc->BuildIndex = *build;
  doc->ExeSize = static_cast<std::uint32_t>(size);

  // A known build's size is below 4 MB, so this allocation is bounded.
  auto image = ReadFilePrefix(exe_path, size);
  if (!image.ok()) return Failed(OpenFailure::kCannotOpenExe, exe_path);
  if (image->size() != size) return Failed(OpenFailure::kCannotOpenExe, exe_path);
  doc->ExeImage = std::move(*image);

  const GameBuild& row = BuildTable[*build];
  const fs::path archive_path = ResolveGamePath(doc->GameFolder, kBinaryDataArchive);

  doc->ItemDescPath = ResolveGamePath(doc->GameFolder, row.item_desc_file);
  if (!FileExists(doc->ItemDescPath)) {
    const fs::path data_folder = ResolveGamePath(doc->GameFolder, "\\Data\\BinaryData");
    if (!DirectoryExists(data_folder)) fs::create_directory(data_folder, ec);  // not reported
    // The folder may have been created just now under another spelling.
    doc->ItemDescPath = ResolveGamePath(doc->GameFolder, row.item_desc_file);
    if (!ExtractFromArchive(archive_path, kItemDescEntries, doc->ItemDescPath))
      return Failed(OpenFailure::kCannotOpenArchive, archive_path);
  }
  if (auto f = ReadDescription(doc->ItemDescPath, doc->ItemDescBuffer,
                               OpenFailure::kCannotOpenItemDesc, OpenFailure::kNoMemoryItemDesc);
      f != OpenFailure::kNone)
    return Failed(f, doc->ItemDescPath);

  doc->NoShopTexts = !row.HasShopTexts();
  if (!doc->NoShopTexts) {
    doc->ShopDescPath = ResolveGamePath(doc->GameFolder, row.shop_desc_file);
    if (!FileExists(doc->ShopDescPath) &&
        !ExtractFromArchive(archive_path, kShopDescEntries, doc->ShopDescPath))
      return Failed(OpenFailure::kCannotOpenArchive, archive_path);
    if (auto f = ReadDescription(doc->ShopDescPath, doc->ShopDescBuffer,
                                 OpenFailure::kCannotOpenShopDesc, OpenFailure::kNoMemoryShopDesc);
        f != OpenFailure::kNone)
      return Failed(f, doc->ShopDescPath);
  }

  doc->AttachMatrix.Clear();
  LoadAttachMatrix(doc->AttachMatrix, doc->ExeImage, row);

  OpenOutcome out;
  out.doc = std::move(doc);
  return out;
}

}  // namespace tarvex
