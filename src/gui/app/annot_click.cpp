// Showing the row selected in Annot: an item's names, descriptions and pages, or a sound path.
#include <QTableWidget>

#include "gui/app/document_access.h"
#include "gui/app/tform1.h"

namespace tarvex {

void TForm1::AnnotClick() {
  edit_guard_ = false;
  selected_row_ = c_.Annot->currentRow() + 1;
  if (doc_ == nullptr) return;
  edit_guard_ = true;
}

}  // namespace tarvex
