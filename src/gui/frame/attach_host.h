// What the attachment controls need from the window beyond the item pages' needs: setting
// the edit guard while they fill controls, and the second list's selected row, which the
// window keeps across both views.
#pragma once

#include "gui/frame/edit_host.h"

namespace tarvex {

class AttachHost : public EditHost {
 public:
  virtual void SetEditGuard(bool on) = 0;
  // Row of AttachesAndOther last selected (0 before any).
  virtual int SelectedOtherRow() const = 0;
  virtual void SetSelectedOtherRow(int row) = 0;
};

}  // namespace tarvex
