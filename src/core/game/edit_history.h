// SPDX-License-Identifier: GPL-3.0-or-later
// Undo and redo for every edit of the open game, whatever path made it: the history keeps a
// copy of the document's bytes as of its last record, and each Commit compares the document
// with that copy and records the bytes that changed, with what they replaced, as one step.
// Handlers therefore record nothing themselves; the window commits once per event-loop turn.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/game/document_bytes.h"

namespace tarvex {

// Where the window stood when a step was made, so that undoing it can show that place again.
struct EditPlace {
  bool second_view = false;
  int row = 0;        // item list row (SelectedRow)
  int other_row = 0;  // second list row (SelectedOtherRow)
  int page = -1;      // item page on view, -1 for none
  std::string control;  // object name of the control edited, empty when unknown
};

struct ByteRun {
  DocBuffer buffer;
  std::size_t offset;
  Bytes before, after;
};

// A pending picture file (by its game path) as it was and became; none where it was not
// pending.
struct PictureRun {
  std::string game_path;
  std::optional<Bytes> before, after;
};

struct EditStep {
  std::vector<ByteRun> runs;  // by buffer, then offset; never overlapping
  std::vector<PictureRun> pictures;
  std::string key;            // steps with the same key in a row merge
  EditPlace place;
};

class EditHistory {
 public:
  // Forgets every step and takes the document's bytes as the starting point.
  void Reset(const GameDocument& doc);
  // The same with `bytes`, a copy of the document's bytes as they are now that others keep
  // too (the list of changes' baseline): it is shared until the first recorded step needs
  // a copy of its own, so that opening a game copies its bytes once.
  void Reset(std::shared_ptr<const DocumentBytes> bytes);
  // Takes the document's bytes as they are without recording them (a save's own rewrite of
  // the fit table); the next step starts anew.
  void Rebase(const GameDocument& doc);
  void Rebase(std::shared_ptr<const DocumentBytes> bytes);

  // Records the bytes changed since the last record as one step and clears redo. When the
  // last step is still open and has the same non-empty key, the changes join it (one step
  // for the keystrokes typed into one box); a step whose bytes all came back is dropped.
  // False when nothing changed.
  bool Commit(const GameDocument& doc, const std::string& key, const EditPlace& place);
  // The next commit starts a new step.
  void Seal() { open_ = false; }

  bool CanUndo() const { return !undo_.empty(); }
  bool CanRedo() const { return !redo_.empty(); }
  // Puts back the bytes of the last step (or of the last undone one); null when there is
  // none. The document must hold what was last recorded: commit first.
  const EditStep* Undo(GameDocument& doc);
  const EditStep* Redo(GameDocument& doc);

  std::size_t UndoCount() const { return undo_.size(); }
  std::size_t RedoCount() const { return redo_.size(); }

 private:
  void Apply(GameDocument& doc, const EditStep& step, bool forward);
  void Trim();
  // The shadow, copied first while it is shared.
  DocumentBytes& OwnShadow();

  // The document's bytes as of the last record.
  std::shared_ptr<const DocumentBytes> shadow_ = std::make_shared<const DocumentBytes>();
  DocumentBytes* own_shadow_ = nullptr;  // shadow_, once it is this history's alone
  std::vector<EditStep> undo_, redo_;
  std::size_t kept_bytes_ = 0;  // bytes held by the undo and redo steps
  bool open_ = false;
  Bytes scratch_;
  std::vector<ByteRange> ranges_;
};

}  // namespace tarvex
