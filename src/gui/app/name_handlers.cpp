// The five change handlers of the name and description controls.
#include <QTableWidget>

#include "gui/app/document_access.h"
#include "gui/app/tform1.h"

namespace tarvex {

bool TForm1::ItemView() const { return !c_.Annot->isHidden(); }

void TForm1::ShortNameChange() {
  if (!edit_guard_) return;
  CountEdit();
}

void TForm1::LongNameChange() {
  if (!edit_guard_) return;
  CountEdit();
}

void TForm1::DescWinChange() {
  if (!edit_guard_) return;
  CountEdit();
}

void TForm1::MirandoNameChange() {
  if (!edit_guard_) return;
  CountEdit();
}

void TForm1::MirandoDescWinChange() {
  if (!edit_guard_) return;
  CountEdit();
}

}  // namespace tarvex
