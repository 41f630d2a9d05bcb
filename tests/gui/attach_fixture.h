// SPDX-License-Identifier: GPL-3.0-or-later
// The attachment controls of the real window as a user reaches them: the view buttons, rows
// of the second list, the row editor's fields, arrows and pickers, the weapon page's device
// lists and the patch command; and the relation tables of the image and of a saved file.
#pragma once

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>

#include "core/attach/attach_matrix.h"
#include "core/attach/integration_patch.h"
#include "core/attach/relation_tables.h"
#include "core/exe/records.h"
#include "item_editor_actions.h"
#include "window_fixture.h"

namespace tarvex {

inline constexpr int kBukaBuild = 16;  // "V1.02 Rus (Buka)", the patch build

class AttachWindowTest : public WindowTest {
 public:
  const GameBuild& Build() const { return Doc().Build(); }
  QTableWidget* Grid() const { return Find<QTableWidget>("AttachesAndOther"); }

  void ClickButton(const char* name) { QTest::mouseClick(Find<QToolButton>(name), Qt::LeftButton); }
  void EnterSecondView() { ClickButton("Other"); }
  void ReturnToItems() { ClickButton("Items"); }

  // A mouse click on a row of the second list, counted as the list counts rows.
  void ClickOtherRow(int row) {
    QTableWidget* grid = Grid();
    QTableWidgetItem* cell = grid->item(row - 1, 1);
    ASSERT_NE(cell, nullptr) << "row " << row;
    static_cast<QAbstractItemView*>(grid)->scrollTo(grid->indexFromItem(cell));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(cell).center());
  }
  int RowOf(AttachRowKind kind, int entry) const { return OtherRowOfEntry(Build(), kind, entry); }
  QString GridText(int row, int column) const {
    const QTableWidgetItem* cell = Grid()->item(row - 1, column);
    return cell != nullptr ? cell->text() : QString();
  }

  NumberBox* Field(int n) const {
    return Find<NumberBox>(QStringLiteral("Other%1").arg(n).toUtf8().constData());
  }
  UpDown* Arrows(int n) const {
    return Find<UpDown>(QStringLiteral("UpDnOther%1").arg(n).toUtf8().constData());
  }
  QComboBox* Picker(int n) const {
    return Find<QComboBox>(QStringLiteral("Element%1").arg(n).toUtf8().constData());
  }
  void TypeIntoField(int n, const QString& text) { testing::TypeOver(Field(n), text); }
  // Opens the picker and clicks the item, scrolled into sight first.
  void ChooseInPicker(int n, int item) { ChooseScrolled(Picker(n), item); }

  // The 16-bit number n (1..4) of the entry that row `row` shows.
  int EntryNumber(int row, int n) const {
    const std::size_t at = OtherRowEntryOffset(Build(), EntryOfOtherRow(Build(), row));
    return DecodeU16(Doc().ExeImage.data() + at + 2 * static_cast<std::size_t>(n - 1));
  }

  // The weapon page.
  QComboBox* DeviceList(const char* name) const { return Find<QComboBox>(name); }
  void ChooseDevice(const char* name, int entry) {
    QComboBox* list = DeviceList(name);
    testing::ClickTabOf(Find<QTabWidget>("PageControl1"), list);
    ChooseScrolled(list, entry);
  }
  static QStringList Entries(const QComboBox* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->itemText(i);
    return out;
  }
  int WeaponMask(int weapon) const {
    return static_cast<int>(Doc().ReadField(kWeaponsTable, weapon, kIntegratedMaskOffset, FieldType::kU8).value_or(-1));
  }

  QAction* PatchMenuItem() const { return form_->findChild<QAction*>(QStringLiteral("MI_PresetAttach")); }

  // The device-fit table of an image, as (device, weapon) pairs in table order.
  static std::vector<std::pair<int, int>> FitPairs(const Bytes& exe, const GameBuild& b) {
    const TableSpan span = RelationTableSpan(b, RelationTable::kDeviceFit);
    std::vector<std::pair<int, int>> pairs;
    for (int i = 0; i < span.count; ++i) {
      const std::uint8_t* p = exe.data() + span.start + 4 * static_cast<std::size_t>(i);
      pairs.emplace_back(DecodeU16(p), DecodeU16(p + 2));
    }
    return pairs;
  }
  static bool HasPair(const std::vector<std::pair<int, int>>& pairs, int device, int weapon) {
    return std::find(pairs.begin(), pairs.end(), std::pair(device, weapon)) != pairs.end();
  }

  // Writes the patch's detection runs (runs 11 to 21 only) into an executable file.
  static void WriteDetectionRuns(const std::filesystem::path& exe_path) {
    Bytes exe = FileBytes(exe_path);
    for (std::size_t i = kPatchDetectionFirstRun; i < IntegrationPatch.size(); ++i) {
      const PatchRun& run = IntegrationPatch[i];
      std::copy(run.bytes.begin(), run.bytes.end(), exe.begin() + run.offset);
    }
    ASSERT_TRUE(WriteFileAtomically(exe_path, exe).ok());
  }

  static void ChooseScrolled(QComboBox* list, int entry) {
    list->showPopup();
    QAbstractItemView* view = list->view();
    const QModelIndex index = view->model()->index(entry, 0);
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
    if (view->isVisible()) list->hidePopup();
  }
};

}  // namespace tarvex
