// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/attach/patch_command.h"

#include <QAction>

#include "core/attach/integration_patch.h"
#include "core/game/document.h"
#include "gui/attach/device_fit_page.h"
#include "gui/frame/attach_host.h"
#include "gui/frame/platform.h"

namespace tarvex {
namespace {

// Puts the integration patch into the open document's executable image on a menu click, and keeps
// the menu item and the integrable device lists in step with that image. No flag records whether
// the patch is there: PatchInstalled asks the image each time, before the write and again after it
// to judge success. The click handler changes nothing on another build or when the question is not
// answered with yes. The constructor only connects the click, so the first menu state and list
// texts come from a call to UpdatePatchState.
QString AlreadyInstalled() { return PatchCommand::tr("Данный патч уже установлен"); }
QString ConfirmCaption() { return PatchCommand::tr("Подтверждение"); }
QString ConfirmQuestion() {
  return PatchCommand::tr("Вы дествительно хотите установить поддержку интегрированных аттачей?");
}
QString Installed() { return PatchCommand::tr("Патч успешно установлен"); }
QString FailedCaption() { return PatchCommand::tr("Ошибка"); }
QString Failed() { return PatchCommand::tr("Не удалось установить патч"); }

// The null test comes first because Build() is called through the pointer; with no document open
// the result is false, which also disables the menu item.
bool IsPatchBuild(const GameDocument* doc) {
  return doc != nullptr && doc->Build().name == kBuildNameBuka;
}

}  // namespace

PatchCommand::PatchCommand(AttachHost& host, Platform& platform, QAction* menu_item,
                           DeviceFitPage& page, const QStringList& choices,
                           const QStringList& choices_integrated)
    : host_(host),
      platform_(platform),
      menu_item_(menu_item),
      page_(page),
      choices_(choices),
      choices_integrated_(choices_integrated) {
  connect(menu_item_, &QAction::triggered, this, &PatchCommand::MI_PresetAttachClick);
}

bool PatchCommand::PatchInstalled() const {
  const GameDocument* doc = host_.Document();
  // The build is checked before the image is examined, so IsPatchInstalled runs only for the patch
  // build and never through a null document.
  return IsPatchBuild(doc) && IsPatchInstalled(doc->ExeImage, doc->Build());
}

void PatchCommand::UpdatePatchState() {
  menu_item_->setEnabled(IsPatchBuild(host_.Document()));
  page_.SetIntegrableChoices(menu_item_->isEnabled() && PatchInstalled() ? choices_integrated_
                                                                          : choices_);
}

void PatchCommand::MI_PresetAttachClick() {
  GameDocument* doc = host_.Document();
  if (!IsPatchBuild(doc)) return;  // the menu item is disabled then
  if (PatchInstalled()) {
    platform_.ShowMessage(QString(), AlreadyInstalled(), MessageButtons::kOk,
                          MessageIcon::kInformation);
    UpdatePatchState();
    return;
  }
  if (platform_.ShowMessage(ConfirmCaption(), ConfirmQuestion(), MessageButtons::kYesNo,
                            MessageIcon::kQuestion) != MessageAnswer::kYes)
    return;
  ApplyIntegrationPatch(doc->ExeImage);
  // Success is judged by looking at the image again, so the edit is counted and the success
  // message shown only if the patch is really found there.
  if (PatchInstalled()) {
    // The patch lives in the image until saved: it counts as an edit, so leaving or opening
    // another file asks first.
    host_.CountEdit();
    platform_.ShowMessage(QString(), Installed(), MessageButtons::kOk, MessageIcon::kInformation);
  } else {
    platform_.ShowMessage(FailedCaption(), Failed(), MessageButtons::kOk, MessageIcon::kError);
  }
  // Runs after success and failure alike, so the lists follow what the image now holds.
  UpdatePatchState();
}

}  // namespace tarvex
