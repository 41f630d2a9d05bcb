// SPDX-License-Identifier: GPL-3.0-or-later
// The window side of attachments and combinations: the second view with its row editor,
// the weapon page's device lists and the patch command. The window creates one, after its
// components and item pages, and calls it at the steps of opening and showing an item.
#pragma once

#include <QStringList>
#include <memory>

#include "gui/frame/main_window_layout.h"

class QTabWidget;

namespace tarvex {

class AttachHost;
class DeviceFitPage;
class PatchCommand;
class Platform;
class SecondView;

class AttachEditor {
 public:
  // `page_control` holds the item pages with the group box AttachTab; the choice lists are
  // the window's AttachChoices and AttachChoicesIntegrated and must outlive the editor.
  AttachEditor(AttachHost& host, Platform& platform, const MainWindowComponents& c,
               QTabWidget* page_control, const QStringList& choices,
               const QStringList& choices_integrated);
  ~AttachEditor();

  SecondView& View() { return *view_; }
  // A file was opened while the second view is on show: show the new file's row and names.
  void ReshowSecondView();
  void ShowDeviceFits(int weapon);
  void UpdatePatchState();
  bool PatchInstalled() const;

 private:
  std::unique_ptr<SecondView> view_;
  std::unique_ptr<DeviceFitPage> device_fits_;
  std::unique_ptr<PatchCommand> patch_;
};

}  // namespace tarvex
