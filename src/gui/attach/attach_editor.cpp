// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/attach/attach_editor.h"

#include <QGroupBox>
#include <QTabWidget>

#include "gui/attach/device_fit_page.h"
#include "gui/attach/patch_command.h"
#include "gui/attach/second_view.h"

namespace tarvex {

// Builds the second view, the device lists and the patch command over one host, and passes the
// window's calls on to them. The patch command holds on to the device page, so the members'
// declaration order matters: the page is made before the command and destroyed after it. The group
// box AttachTab must already be in `page_control`.
AttachEditor::AttachEditor(AttachHost& host, Platform& platform, const MainWindowComponents& c,
                           QTabWidget* page_control, const QStringList& choices,
                           const QStringList& choices_integrated)
    : view_(std::make_unique<SecondView>(host, c)),
      device_fits_(std::make_unique<DeviceFitPage>(
          host, page_control->findChild<QGroupBox*>(QStringLiteral("AttachTab")))),
      patch_(std::make_unique<PatchCommand>(host, platform, c.MI_PresetAttach, *device_fits_,
                                            choices, choices_integrated)) {}

AttachEditor::~AttachEditor() = default;

void AttachEditor::ReshowSecondView() {
  // A hidden second view needs no refresh, so nothing is done unless it is active.
  if (view_->Active()) view_->OtherClick();
}

void AttachEditor::ShowDeviceFits(int weapon) { device_fits_->ShowDeviceFits(weapon); }

void AttachEditor::UpdatePatchState() { patch_->UpdatePatchState(); }

bool AttachEditor::PatchInstalled() const { return patch_->PatchInstalled(); }

}  // namespace tarvex
