// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/game/save_game.h"

#include <algorithm>
#include <vector>

#include "core/attach/attach_matrix.h"
#include "core/base/file_io.h"
#include "core/base/file_set_writer.h"
#include "core/base/writer_lock.h"
#include "core/game/files_on_disk.h"
#include "core/game/pending_pictures.h"
#include "core/game/save_recovery.h"

namespace tarvex {

namespace {

using Step = SaveOutcome::Step;

SaveOutcome Failed(Step step, Status status) {
  SaveOutcome outcome;
  outcome.failure = std::move(status);
  outcome.failed_step = step;
  return outcome;
}

bool DescriptionReady(const fs::path& path, const Bytes& buffer) {
  return !path.empty() && buffer.size() == kDescFileSize;
}

// The file keeps its length when longer than the buffer; only its first bytes are replaced.
// It must exist already: saving never creates a description file.
Status StageDescriptionFile(FileSetWriter& writer, const fs::path& path, const Bytes& buffer) {
  if (!FileExists(path)) return Status::NotFound(PathText(path), "description file not found");
  auto existing = ReadWholeFile(path);
  if (!existing.ok()) return existing.status();
  Bytes content = std::move(*existing);
  if (content.size() < buffer.size()) content.resize(buffer.size());
  std::copy(buffer.begin(), buffer.end(), content.begin());
  return writer.Stage(path, content);
}

}  // namespace

SaveOutcome SaveGameFiles(GameDocument& doc, FileCalls& calls, std::chrono::milliseconds wait) {
  // Check the whole document before writing anything, so a document that was never opened
  // completely cannot leave some files written and others not, nor truncate the executable.
  if (!DescriptionReady(doc.ItemDescPath, doc.ItemDescBuffer)) {
    return Failed(Step::kItemDesc, Status(StatusCode::kInvalidArgument, PathText(doc.ItemDescPath),
                                          "no item descriptions loaded"));
  }
  if (!doc.NoShopTexts && !DescriptionReady(doc.ShopDescPath, doc.ShopDescBuffer)) {
    return Failed(Step::kShopDesc, Status(StatusCode::kInvalidArgument, PathText(doc.ShopDescPath),
                                          "no shop descriptions loaded"));
  }
  if (doc.ExePath.empty() || doc.ExeSize == 0 || doc.ExeImage.size() != doc.ExeSize) {
    return Failed(Step::kExe, Status(StatusCode::kInvalidArgument, PathText(doc.ExePath),
                                     "no complete executable loaded"));
  }

  Result<WriterLock> lock = WriterLock::Take(doc.GameFolder, wait);
  if (!lock.ok()) return Failed(Step::kItemDesc, lock.status());
  // A set an earlier save left half replaced is finished before this one stages its files.
  RecoveryReport recovered = RecoverGameFolder(doc.ExePath, calls, wait);

  // Nothing is replaced until every file is written: a failure on the way gives the set up
  // (the writer's destructor) and leaves the game folder as it was.
  FileSetWriter writer(calls);
  std::vector<Step> staged;
  if (Status st = StageDescriptionFile(writer, doc.ItemDescPath, doc.ItemDescBuffer); !st.ok()) {
    return Failed(Step::kItemDesc, std::move(st));
  }
  staged.push_back(Step::kItemDesc);
  if (!doc.NoShopTexts) {
    if (Status st = StageDescriptionFile(writer, doc.ShopDescPath, doc.ShopDescBuffer); !st.ok()) {
      return Failed(Step::kShopDesc, std::move(st));
    }
    staged.push_back(Step::kShopDesc);
  }

  std::vector<fs::path> pictures;
  if (Status st = StagePendingPictures(doc, writer, pictures); !st.ok()) {
    return Failed(Step::kPictures, std::move(st));
  }
  staged.insert(staged.end(), pictures.size(), Step::kPictures);

  SaveOutcome outcome;
  outcome.recovered = std::move(recovered);
  outcome.fit_overflow =
      RebuildDeviceFitTable(doc.AttachMatrix, doc.ExeImage, doc.Build()).overflow;
  if (Status st = writer.Stage(doc.ExePath, doc.ExeImage, ReplaceOrder::kFirst); !st.ok()) {
    outcome.failure = std::move(st);
    outcome.failed_step = Step::kExe;
    return outcome;
  }
  staged.push_back(Step::kExe);

  CommitOutcome commit = writer.Commit();
  RememberWritten(doc, commit.written);
  if (!commit.failure.ok()) {
    outcome.failure = std::move(commit.failure);
    // The commit record lies beside the executable: its failure is the executable's step.
    outcome.failed_step = commit.failed_index < 0 ? Step::kExe : staged[static_cast<std::size_t>(commit.failed_index)];
    outcome.replaced = std::move(commit.replaced);
    outcome.not_replaced = std::move(commit.not_replaced);
    outcome.finished_later = commit.finished_by_recovery;
    outcome.not_durable = commit.not_durable;
    return outcome;
  }
  PendingPicturesSaved(doc);
  return outcome;
}

}  // namespace tarvex
