// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/open_for_cli.h"

#include <iostream>
#include <system_error>

#include "cli/cli_error.h"
#include "cli/recovery_note.h"
#include "cli/uses_mods.h"
#include "core/base/file_io.h"
#include "core/base/system_path.h"
#include "core/game/open_game.h"
#include "core/game/save_recovery.h"

namespace tarvex::cli {

namespace {

std::string Reason(OpenFailure f) {
  switch (f) {
    case OpenFailure::kNone: return "";
    case OpenFailure::kCannotOpenExe: return "cannot open the file";
    case OpenFailure::kUnknownBuild:
      return "not a known build of the game (no known build has this size and signature)";
    case OpenFailure::kNoMemoryExe:
    case OpenFailure::kNoMemoryItemDesc:
    case OpenFailure::kNoMemoryShopDesc: return "not enough memory to read it";
    case OpenFailure::kCannotOpenArchive:
      return "cannot open the game's archive, which the missing description file is taken from";
    case OpenFailure::kCannotOpenItemDesc: return "cannot open the item description file";
    case OpenFailure::kCannotOpenShopDesc: return "cannot open the shop description file";
  }
  return "cannot open";
}

// The failure in one line: the file, what could not be done, and why when the core says.
std::string FailureText(const OpenOutcome& o) {
  const bool about_entry = o.cause == OpenCause::kEntryDamaged || o.cause == OpenCause::kEntryTooLarge;
  std::string text = o.path + ": " +
                     (about_entry ? std::string("cannot take the description file out of the game's archive")
                                  : Reason(o.failure));
  if (!o.detail.empty()) text += ": " + o.detail;
  return text;
}

bool AboutTexts(OpenFailure f) {
  return f == OpenFailure::kCannotOpenArchive || f == OpenFailure::kCannotOpenItemDesc ||
         f == OpenFailure::kCannotOpenShopDesc;
}

}  // namespace

std::optional<int> BuildOfFile(const fs::path& exe) {
  std::error_code ec;
  const auto size = fs::file_size(SystemPath(exe), ec);
  if (ec) return std::nullopt;
  auto head = ReadFilePrefix(exe, kSignatureOffset + kSignatureSize);
  if (!head.ok()) return std::nullopt;
  return DetectBuild(size, *head);
}

std::unique_ptr<GameDocument> OpenForCli(const fs::path& exe, bool texts_optional,
                                         std::string* no_texts) {
  // What an interrupted save left is settled before anything is read.
  if (const std::string note = RecoveryNote(RecoverGameFolder(exe)); !note.empty()) std::cerr << note << "\n";
  // Description files taken from the archive stay in memory: reading leaves the folder as it was.
  OpenOutcome opened = OpenGameDocument(exe, ArchiveCopies::kInMemoryOnly);
  if (opened.doc) return std::move(opened.doc);
  if (!(texts_optional && AboutTexts(opened.failure))) {
    throw CliError(FailureText(opened));
  }
  if (no_texts != nullptr) *no_texts = FailureText(opened);
  // The executable alone: the same image, build and device fits as a full open.
  auto doc = std::make_unique<GameDocument>();
  auto image = ReadWholeFile(exe);
  const std::optional<int> build = BuildOfFile(exe);
  if (!image.ok() || !build) throw CliError(PathText(exe) + ": cannot open the file");
  doc->ExeImage = std::move(*image);
  doc->ExeSize = static_cast<std::uint32_t>(doc->ExeImage.size());
  doc->ExePath = exe;
  doc->GameFolder = exe.parent_path();
  doc->BuildIndex = *build;
  doc->NoShopTexts = !doc->Build().HasShopTexts();
  LoadAttachMatrix(doc->AttachMatrix, doc->ExeImage, doc->Build());
  return doc;
}

}  // namespace tarvex::cli
