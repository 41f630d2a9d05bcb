// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/attach/device_fit_page.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

#include "core/attach/integration_patch.h"
#include "core/exe/records.h"
#include "core/game/document.h"
#include "gui/frame/attach_host.h"
#include "gui/frame/translated_text.h"
#include "gui/widgets/entry_sized_combo_box.h"

namespace tarvex {
namespace {

// Shows, for one weapon, whether each device fits, and writes the user's choice back to the
// document. Two sources feed a list: the attachment matrix gives no or yes, and a bit mask in the
// weapon's record can override that with the integrated entry once the patch is installed.
// SetIntegrableChoices refills the lists and leaves them without a selection, so ShowDeviceFits
// has to run after it. The constants are list indexes, and the entries must be added in their
// order.
constexpr int kNo = 0, kYes = 1, kIntegrated = 2;
constexpr int kRowsPerColumn = 4;

bool IsWeapon(int item) { return ClassBandOf(item) == ClassBand::kWeapon; }

}  // namespace

DeviceFitPage::DeviceFitPage(AttachHost& host, QGroupBox* attach_tab) : host_(host) {
  // Two columns of four, top to bottom: eight rows would not fit the page of the form scaled
  // down for small screens.
  auto* grid = new QGridLayout(attach_tab);
  grid->setContentsMargins(4, 6, 4, 6);
  grid->setHorizontalSpacing(6);
  grid->setVerticalSpacing(6);
  grid->setColumnMinimumWidth(2, 4);
  for (int row = 0; row < kFitDeviceCount; ++row) {
    const FitDevice& device = FitDevices[static_cast<std::size_t>(row)];
    auto* list = new EntrySizedComboBox(attach_tab);
    list->setObjectName(QLatin1String(device.combo_name));
    list->setEditable(false);
    list->setMinimumContentsLength(8);
    for (const char* entry : {QT_TRANSLATE_NOOP("DeviceFits", "нет"), QT_TRANSLATE_NOOP("DeviceFits", "да")})
      AddTranslatedEntry(list, "DeviceFits", entry);
    // Nothing is selected until ShowDeviceFits has a weapon to show.
    list->setCurrentIndex(-1);
    auto* label = new QLabel(attach_tab);
    KeepTranslated(label, [label, caption = device.caption] {
      label->setText(QCoreApplication::translate("DeviceFits", caption));
    });
    label->setObjectName(QLatin1String(device.combo_name) + QLatin1String("Caption"));
    label->setBuddy(list);
    const int line = row % kRowsPerColumn, column = 3 * (row / kRowsPerColumn);
    grid->addWidget(label, line, column);
    grid->addWidget(list, line, column + 1, Qt::AlignLeft);
    // Only the user's choice is an edit; selecting an entry in code raises no event.
    connect(list, &QComboBox::activated, this, [this, row](int entry) { DeviceSelect(row, entry); });
    lists_[static_cast<std::size_t>(row)] = list;
  }
  // The unused column and row past the lists take up the spare space, which keeps the lists packed
  // at the top left.
  grid->setColumnStretch(5, 1);
  grid->setRowStretch(kRowsPerColumn, 1);
}

void DeviceFitPage::ShowDeviceFits(int weapon) {
  const GameDocument* doc = host_.Document();
  if (doc == nullptr || weapon < 0) return;
  const auto w = static_cast<std::uint16_t>(weapon);
  for (int row = 0; row < kFitDeviceCount; ++row) {
    const FitDevice& device = FitDevices[static_cast<std::size_t>(row)];
    lists_[static_cast<std::size_t>(row)]->setCurrentIndex(
        DeviceFits(doc->AttachMatrix, w, device.item) ? kYes : kNo);
  }
  // Without the patch the mask is not consulted, and the matrix's answer set above stands.
  if (!IsPatchInstalled(doc->ExeImage, doc->Build())) return;
  const std::int64_t mask =
      doc->ReadField(kWeaponsTable, weapon, kIntegratedMaskOffset, FieldType::kU8).value_or(0);
  for (int row = 0; row < kFitDeviceCount; ++row) {
    const FitDevice& device = FitDevices[static_cast<std::size_t>(row)];
    QComboBox* list = lists_[static_cast<std::size_t>(row)];
    // A list with only two entries has no index 2; selecting it would wipe the no or yes already
    // shown.
    if ((mask & device.integrated_bit) != 0 && list->count() > kIntegrated)
      list->setCurrentIndex(kIntegrated);
  }
}

void DeviceFitPage::SetIntegrableChoices(const QStringList& choices) {
  for (int row = 0; row < kFitDeviceCount; ++row) {
    // Devices without a mask bit cannot be built in, so their lists keep the two entries from the
    // constructor.
    if (FitDevices[static_cast<std::size_t>(row)].integrated_bit == 0) continue;
    QComboBox* list = lists_[static_cast<std::size_t>(row)];
    // Opening another file of the same kind gives the choices the list already holds.
    if (!HoldsTranslatedEntries(*list, "DeviceFits", choices)) {
      list->clear();
      for (const QString& choice : choices) AddTranslatedEntry(list, "DeviceFits", choice.toUtf8().constData());
    }
    // Done even when the entries were kept, so that no choice of the previous file stays on show.
    list->setCurrentIndex(-1);
  }
}

void DeviceFitPage::DeviceSelect(int row, int entry) {
  if (!host_.EditGuard()) return;
  GameDocument* doc = host_.Document();
  // Rows count from one and items from zero: row 5 stands for item 4.
  const int weapon = host_.SelectedRow() - 1;
  // The page is enabled only while a weapon is shown; a stray event writes nothing.
  if (doc == nullptr || !IsWeapon(weapon) || row < 0 || row >= kFitDeviceCount) return;
  // Comes after the checks, so a refused event is not counted as an edit.
  host_.CountEdit();
  const FitDevice& device = FitDevices[static_cast<std::size_t>(row)];
  const auto w = static_cast<std::uint16_t>(weapon);
  if (device.integrated_bit != 0) {
    // The mask holds the bits of several devices, so it is read first and only this device's bit
    // is changed. With mask 5 and bit 4, choosing no or yes writes 1; choosing integrated from
    // there writes 5 again.
    const std::int64_t mask =
        doc->ReadField(kWeaponsTable, weapon, kIntegratedMaskOffset, FieldType::kU8).value_or(0);
    if (entry == kIntegrated) {
      // Built in: the fit choice in the matrix stays as it was.
      doc->WriteField(kWeaponsTable, weapon, kIntegratedMaskOffset, FieldType::kU8,
                      mask | device.integrated_bit);
      return;
    }
    // The bit has to go for yes as well as for no, or ShowDeviceFits would go on showing the
    // device as integrated on a patched image.
    doc->WriteField(kWeaponsTable, weapon, kIntegratedMaskOffset, FieldType::kU8,
                    mask & ~static_cast<std::int64_t>(device.integrated_bit));
  }
  if (entry == kYes) {
    SetDeviceFit(doc->AttachMatrix, w, device.item);
  } else if (entry == kNo) {
    // Takes the device's row in FitDevices, where SetDeviceFit takes its item number.
    ClearDeviceFit(doc->AttachMatrix, row, w);
  }
}

}  // namespace tarvex
