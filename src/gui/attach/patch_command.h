// SPDX-License-Identifier: GPL-3.0-or-later
// The command Tools → "Установить интеграцию аттачей" (MI_PresetAttach): offered for the one
// build the integrated-attachments patch is made for; writes the patch into the image after
// asking, and switches the integrable device lists to offer "Интегрирован" once it is there.
#pragma once

#include <QObject>
#include <QStringList>

class QAction;

namespace tarvex {

class AttachHost;
class DeviceFitPage;
class Platform;

class PatchCommand : public QObject {
  Q_OBJECT

 public:
  // `choices` and `choices_integrated` are the window's AttachChoices and
  // AttachChoicesIntegrated; they must outlive the command.
  PatchCommand(AttachHost& host, Platform& platform, QAction* menu_item, DeviceFitPage& page,
               const QStringList& choices, const QStringList& choices_integrated);

  // The menu item enabled for the patch build only; the integrable lists offer "Интегрирован"
  // exactly while the patch is installed.
  void UpdatePatchState();
  void MI_PresetAttachClick();

  bool PatchInstalled() const;

 private:
  AttachHost& host_;
  Platform& platform_;
  QAction* menu_item_;
  DeviceFitPage& page_;
  const QStringList& choices_;
  const QStringList& choices_integrated_;
};

}  // namespace tarvex
