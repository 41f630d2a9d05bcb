// SPDX-License-Identifier: GPL-3.0-or-later
// What the attachment controls need from the window beyond the item pages' needs: setting
// the edit guard while they fill controls, and setting the second list's selected row, which
// the window keeps across both views.
#pragma once

#include "gui/frame/edit_host.h"

namespace tarvex {

class AttachHost : public EditHost {
 public:
  virtual void SetEditGuard(bool on) = 0;
  // Makes `row` of AttachesAndOther the selected one (EditHost::SelectedOtherRow).
  virtual void SetSelectedOtherRow(int row) = 0;
};

}  // namespace tarvex
