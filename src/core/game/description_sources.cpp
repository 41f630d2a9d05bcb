// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/game/description_sources.h"

#include <algorithm>
#include <new>
#include <optional>
#include <span>
#include <string_view>
#include <system_error>

#include "core/base/file_fingerprint.h"
#include "core/base/file_set_writer.h"
#include "core/base/readable_file.h"
#include "core/base/system_path.h"
#include "core/base/writer_lock.h"
#include "core/gamedata/game_path.h"
#include "core/gamedata/slf_archive.h"

namespace tarvex {

namespace {

// The format uses 280,800 bytes; an entry far beyond that is damage, not a description file,
// and is not read into memory.
constexpr std::uint64_t kMaxDescEntryBytes = 64ull * 1024 * 1024;

OpenOutcome Failed(OpenFailure failure, const fs::path& path, std::string detail = {},
                   OpenCause cause = OpenCause::kUnspecified) {
  OpenOutcome out;
  out.failure = failure;
  out.path = PathText(path);
  out.cause = cause;
  out.detail = std::move(detail);
  return out;
}

OpenOutcome NotAFile(OpenFailure failure, const fs::path& path, PathKind kind) {
  OpenOutcome out = Failed(failure, path, RefusalOf(kind), OpenCause::kNotAFile);
  out.kind = kind;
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

std::string Listed(std::span<const std::string_view> names) {
  std::string text;
  for (std::string_view n : names) {
    if (!text.empty()) text += " or ";
    text += n;
  }
  return text;
}

// Takes the first entry (in entry order) named like one of `names` out of the archive into
// `bytes`, which stays empty when there is none. A failure names the archive, and the entry
// when it is about the entry.
OpenOutcome ExtractFromArchive(const fs::path& archive_path, std::span<const std::string_view> names,
                               std::optional<Bytes>& bytes) {
  auto archive = SlfArchive::Open(archive_path);
  if (!archive.ok()) {
    const PathKind kind = KindAt(SystemPath(archive_path));
    if (kind != PathKind::kNothing && kind != PathKind::kFile) {
      return NotAFile(OpenFailure::kCannotOpenArchive, archive_path, kind);
    }
    return Failed(OpenFailure::kCannotOpenArchive, archive_path, archive.status().detail());
  }
  for (int k = 0; k < archive->EntryCount(); ++k) {
    const auto entry = archive->Entry(k);
    if (!entry) break;  // this record and every later one would start before the file
    const bool wanted = std::any_of(names.begin(), names.end(), [&](std::string_view n) {
      return SameNameIgnoringAsciiCase(entry->name, n);
    });
    if (!wanted) continue;
    auto read = archive->ReadEntry(*entry, kMaxDescEntryBytes);
    if (!read.ok()) {
      OpenOutcome out = Failed(OpenFailure::kCannotOpenArchive, archive_path, read.status().detail(),
                               read.status().code() == StatusCode::kTooLarge
                                   ? OpenCause::kEntryTooLarge
                                   : OpenCause::kEntryDamaged);
      out.entry = entry->name;
      return out;
    }
    bytes = std::move(*read);
    return {};
  }
  return {};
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
  fs::path* path;
  Bytes* buffer;
  FileFingerprint* print;  // what the loose file held when read
};

// Copies taken out of the archive, staged to be written as loose files together.
struct ArchiveCopy {
  const DescriptionFile* file;
  Bytes bytes;
};

// Cuts the copy just taken out of the archive to exactly kDescFileSize bytes, or fills a shorter
// one with zeros.
OpenOutcome TakeCopy(const DescriptionFile& file, Bytes copy) {
  try {
    copy.resize(kDescFileSize);
  } catch (const std::bad_alloc&) {
    return Failed(file.no_memory, *file.path);
  }
  *file.buffer = std::move(copy);
  return {};
}

// Reads at most kDescFileSize bytes of the opened loose file into a zero-filled buffer of
// exactly that size, and fingerprints the file from the bytes read.
OpenOutcome ReadLoose(const DescriptionFile& file, const ReadableFile& opened) {
  Bytes bytes;
  try {
    bytes.resize(kDescFileSize);
  } catch (const std::bad_alloc&) {
    return Failed(file.no_memory, *file.path);
  }
  const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(opened.size(), kDescFileSize));
  const auto got = opened.ReadUpTo(0, MutableByteSpan(bytes).first(want));
  if (!got) return Failed(file.cannot_open, *file.path, "read failed");
  *file.print = FingerprintOfRead(*file.path, opened.size(), ByteSpan(bytes).first(*got));
  *file.buffer = std::move(bytes);
  return {};
}

// Loads one description file; a copy taken out of the archive is appended to `copies`.
OpenOutcome LoadDescription(const fs::path& game_folder, const DescriptionFile& file,
                            bool write_copies, std::vector<ArchiveCopy>& copies,
                            std::optional<fs::path>& created_folder, FolderListings* listings) {
  *file.path = ResolveGamePath(game_folder, file.game_path, listings);
  auto opened = ReadableFile::Open(SystemPath(*file.path));
  if (opened.ok()) return ReadLoose(file, *opened);
  // Why it could not be opened: nothing there (the archive's copy is taken), or something else.
  const PathKind kind = KindAt(SystemPath(*file.path));
  if (kind != PathKind::kNothing && kind != PathKind::kFile) return NotAFile(file.cannot_open, *file.path, kind);
  if (kind == PathKind::kFile) return Failed(file.cannot_open, *file.path, opened.status().detail());

  const fs::path archive_path = ResolveGamePath(game_folder, kBinaryDataArchive, listings);
  std::optional<Bytes> extracted;
  if (OpenOutcome f = ExtractFromArchive(archive_path, file.archive_entries, extracted);
      f.failure != OpenFailure::kNone)
    return f;
  if (!extracted) {
    return Failed(file.cannot_open, *file.path,
                  "no such file, and " + PathText(archive_path) + " holds no entry " +
                      Listed(file.archive_entries));
  }
  if (write_copies) {
    const fs::path data_folder = ResolveGamePath(game_folder, "\\Data\\BinaryData", listings);
    std::error_code ec;
    if (!DirectoryExists(data_folder) && fs::create_directory(SystemPath(data_folder), ec)) {
      created_folder = data_folder;
    }
    // The folder may have been created just now under another spelling.
    ForgetListings(listings);
    *file.path = ResolveGamePath(game_folder, file.game_path, listings);
  }
  copies.push_back({&file, *extracted});
  return TakeCopy(file, std::move(*extracted));
}

// Writes the copies as loose files, both or neither, holding the game folder's writer lock as
// every writer of the game's files does. A failure names the copy that could not be written; a
// copy already in place is removed again (nothing stood there before).
OpenOutcome WriteCopies(const fs::path& game_folder, const std::vector<ArchiveCopy>& copies) {
  if (copies.empty()) return {};
  Result<WriterLock> lock = WriterLock::Take(game_folder);
  if (!lock.ok()) {
    const ArchiveCopy& first = copies.front();
    return Failed(first.file->cannot_open, *first.file->path,
                  "cannot write the loose copy taken out of the archive: " + lock.status().detail(),
                  OpenCause::kCopyNotWritten);
  }
  FileSetWriter writer;  // declared after the lock: gives its files up before the lock goes
  for (const ArchiveCopy& c : copies) {
    if (Status st = writer.Stage(*c.file->path, c.bytes); !st.ok()) {
      writer.Abandon();
      return Failed(c.file->cannot_open, *c.file->path,
                    "cannot write the loose copy taken out of the archive: " + st.detail(),
                    OpenCause::kCopyNotWritten);
    }
  }
  const CommitOutcome done = writer.Commit();
  if (done.failure.ok()) return {};
  std::error_code ec;
  for (const ArchiveCopy& c : copies) {
    const std::string where = PathText(*c.file->path);
    if (std::find(done.replaced.begin(), done.replaced.end(), where) != done.replaced.end())
      fs::remove(SystemPath(*c.file->path), ec);
  }
  const ArchiveCopy& failed = done.failed_index >= 0 ? copies[static_cast<std::size_t>(done.failed_index)]
                                                     : copies.front();
  return Failed(failed.file->cannot_open, *failed.file->path,
                "cannot write the loose copy taken out of the archive: " + done.failure.detail(),
                OpenCause::kCopyNotWritten);
}

}  // namespace

OpenOutcome LoadDescriptionFiles(GameDocument& doc, ArchiveCopies archive_copies, FolderListings* listings) {
  const bool write_copies = archive_copies == ArchiveCopies::kWriteLoose;
  const GameBuild& row = doc.Build();
  FileFingerprint item_print, shop_print;
  const DescriptionFile item_file{row.item_desc_file, kItemDescEntries, OpenFailure::kCannotOpenItemDesc,
                                  OpenFailure::kNoMemoryItemDesc, &doc.ItemDescPath, &doc.ItemDescBuffer,
                                  &item_print};
  const DescriptionFile shop_file{row.shop_desc_file, kShopDescEntries, OpenFailure::kCannotOpenShopDesc,
                                  OpenFailure::kNoMemoryShopDesc, &doc.ShopDescPath, &doc.ShopDescBuffer,
                                  &shop_print};
  doc.NoShopTexts = !row.HasShopTexts();

  std::vector<ArchiveCopy> copies;
  std::optional<fs::path> created_folder;
  OpenOutcome out = LoadDescription(doc.GameFolder, item_file, write_copies, copies, created_folder, listings);
  if (out.failure == OpenFailure::kNone && !doc.NoShopTexts) {
    out = LoadDescription(doc.GameFolder, shop_file, write_copies, copies, created_folder, listings);
  }
  if (out.failure == OpenFailure::kNone && write_copies) out = WriteCopies(doc.GameFolder, copies);
  if (write_copies && !copies.empty()) ForgetListings(listings);  // loose copies written
  if (out.failure == OpenFailure::kNone) {
    // A copy taken out of the archive is looked at anew, once written (or not).
    for (const ArchiveCopy& c : copies) *c.file->print = TakeFingerprint(*c.file->path);
    // What each file a save replaces holds now, in saving order (the executable comes last).
    doc.OnDisk.push_back(std::move(item_print));
    if (!doc.NoShopTexts) doc.OnDisk.push_back(std::move(shop_print));
  }
  if (out.failure != OpenFailure::kNone && created_folder) {
    std::error_code ec;
    fs::remove(SystemPath(*created_folder), ec);  // only when nothing is in it
  }
  return out;
}

}  // namespace tarvex
