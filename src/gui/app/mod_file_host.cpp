// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as host of the mod-file commands (Файл → Сохранить правки как мод…,
// Применить мод…): an applied mod is shown, counted and recorded as one undo step.
#include <QTableWidget>

#include "core/game/document.h"
#include "gui/app/tform1.h"
#include "gui/history/edit_menu.h"
#include "gui/history/shown_texts_refresh.h"
#include "gui/history/undo_recorder.h"

namespace tarvex {

void TForm1::CommitPendingEdits() { edit_menu_->Recorder().CommitNow(); }

void TForm1::DocumentChangedFrom(const DocumentBytes& before, const std::vector<int>& items) {
  // What the lists keep of the changed bytes is read again, as after an undo.
  EditStep changed;
  for (DocBuffer b : kDocBuffers) {
    Bytes scratch;
    const ByteSpan now = BufferBytes(*doc_, b, scratch);
    std::vector<ByteRange> ranges;
    DiffBytes(before[b], now, ranges);
    for (const ByteRange& r : ranges) {
      const auto at = [&](ByteSpan bytes) {
        return Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(r.offset),
                     bytes.begin() + static_cast<std::ptrdiff_t>(r.offset + r.size));
      };
      changed.runs.push_back({b, r.offset, at(before[b]), at(now)});
    }
  }
  RefreshShownTexts(c_, this, *doc_, changed);
  UpdatePatchState();
  CountEdit();
  EditPlace place;
  place.row = items.empty() ? selected_row_ : items.front() + 1;
  place.other_row = selected_other_row_;
  edit_menu_->Recorder().CommitAsStep(place);
  if (!c_.Annot->isHidden()) AnnotClick();  // the row on view shows its new values
}

}  // namespace tarvex
