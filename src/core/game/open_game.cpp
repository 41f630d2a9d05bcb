// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/game/open_game.h"

#include <algorithm>
#include <system_error>

#include "core/attach/attach_matrix.h"
#include "core/base/file_fingerprint.h"
#include "core/base/system_path.h"
#include "core/exe/build_table.h"
#include "core/game/description_sources.h"

namespace tarvex {

namespace {

// The document stays null and the cause unspecified; a caller that knows more fills in the rest.
OpenOutcome Failed(OpenFailure failure, const fs::path& path) {
  OpenOutcome out;
  out.failure = failure;
  out.path = PathText(path);
  return out;
}

}  // namespace

OpenOutcome OpenGameDocument(const fs::path& exe_path, ArchiveCopies archive_copies, FolderListings* listings) {
  auto doc = std::make_unique<GameDocument>();
  std::error_code ec;
  doc->ExePath = fs::absolute(exe_path, ec);
  // On an error absolute returns an empty path, so the path as given is put back.
  if (ec) doc->ExePath = exe_path;
  doc->GameFolder = doc->ExePath.parent_path();

  auto file = ReadableFile::Open(SystemPath(doc->ExePath));
  if (!file.ok()) {
    OpenOutcome out = Failed(OpenFailure::kCannotOpenExe, exe_path);
    out.detail = file.status().detail();
    const PathKind kind = KindAt(SystemPath(doc->ExePath));
    // Nothing at the path, or a regular file that would not open, gets no special cause; the
    // detail text has to explain those.
    if (kind != PathKind::kNothing && kind != PathKind::kFile) {
      out.cause = OpenCause::kNotAFile;
      out.kind = kind;
    }
    return out;
  }
  const std::uint64_t size = file->size();
  // A file of a known build's size (below 4 MB, so the allocation is bounded) is read whole
  // at once; any other only as far as the signature, which then matches no build.
  const bool known_size = std::any_of(BuildTable.begin(), BuildTable.end(),
                                      [size](const GameBuild& b) { return b.file_size == size; });
  // The min keeps a file shorter than the signature's end from being read past its own end.
  Bytes image(static_cast<std::size_t>(
      known_size ? size : std::min<std::uint64_t>(size, kSignatureOffset + kSignatureSize)));
  if (!file->ReadAt(0, image)) return Failed(OpenFailure::kCannotOpenExe, exe_path);

  // Detection needs the image, so it comes before the move into the document below.
  const auto build = DetectBuild(size, image);
  if (!build) return Failed(OpenFailure::kUnknownBuild, exe_path);
  doc->BuildIndex = *build;
  doc->ExeSize = static_cast<std::uint32_t>(size);
  doc->ExeImage = std::move(image);

  if (OpenOutcome f = LoadDescriptionFiles(*doc, archive_copies, listings); f.failure != OpenFailure::kNone)
    return f;

  doc->AttachMatrix.Clear();
  // Needs ExeImage and BuildIndex, both set above.
  LoadAttachMatrix(doc->AttachMatrix, doc->ExeImage, doc->Build());
  // Made from the bytes already read, not by reading the file again, so a change another program
  // makes during loading still shows up later as a difference.
  doc->OnDisk.push_back(FingerprintOfRead(doc->ExePath, size, doc->ExeImage));

  OpenOutcome out;
  out.doc = std::move(doc);
  return out;
}

}  // namespace tarvex
