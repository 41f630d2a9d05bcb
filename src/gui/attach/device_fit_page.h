// SPDX-License-Identifier: GPL-3.0-or-later
// The weapon page "Аттачи?": for the weapon shown, one drop-down list per managed
// attachment device (FitDevices order) saying whether it fits. Choices go into the
// document's AttachMatrix; with the integration patch installed the five integrable devices
// can also be marked as built into the weapon (its IntegratedMask bits).
#pragma once

#include <QObject>
#include <QStringList>
#include <array>

#include "core/attach/attach_matrix.h"

class QComboBox;
class QGroupBox;

namespace tarvex {

class AttachHost;

class DeviceFitPage : public QObject {
  Q_OBJECT

 public:
  // Builds the lists and their labels into `attach_tab`, the page's group box.
  DeviceFitPage(AttachHost& host, QGroupBox* attach_tab);

  // Sets the eight lists for `weapon`: yes or no from the matrix, then "built in" for each
  // integrable device whose bit is set while the patch is installed.
  void ShowDeviceFits(int weapon);
  // Replaces the entries of the five integrable lists (source texts, shown translated); none
  // of them shows a choice after.
  void SetIntegrableChoices(const QStringList& choices);

  // SilencerSelect, LazerScopeSelect, ... BarrelExtenderSelect: entry 0 no, 1 yes, 2 built in.
  void DeviceSelect(int row, int entry);

 private:
  AttachHost& host_;
  std::array<QComboBox*, kFitDeviceCount> lists_{};
};

}  // namespace tarvex
