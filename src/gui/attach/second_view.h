// SPDX-License-Identifier: GPL-3.0-or-later
// The second view of the main window: the grid AttachesAndOther in place of the item list,
// and the row editor beside it (Other1..Other4 with their arrows and labels, the item
// pickers Element1..Element4). The selected row's numbers are edited in place in the
// executable image; its ammunition-type names go through ShortName and LongName, whose
// handlers belong to the window.
#pragma once

#include <QObject>
#include <QStringList>

#include "gui/frame/main_window_layout.h"

namespace tarvex {

class AttachHost;

class SecondView : public QObject {
  Q_OBJECT

 public:
  // Connects the view buttons, the grid, the fields and the pickers of `c`.
  SecondView(AttachHost& host, const MainWindowComponents& c);

  // Entering the second view and returning to the item view (the speed buttons).
  void OtherClick();
  void ItemsClick();
  bool Active() const;

  // Shows the grid's current row in the row editor and makes it SelectedOtherRow.
  void AttachesAndOtherClick();

  // A change of field n (1..4) and a choice in picker n (the item number it stands for).
  void OtherChange(int n);
  void ElementSelect(int n, int item);

 private:
  // Fills the row editor from grid row `row` with the edit guard clear.
  void ShowRow(int row);
  void FillPickers();
  // Picker n selects the item whose number field n holds; no selection outside its list.
  void SelectPickerFromField(int n);
  void SetFieldEnabled(int n, bool on);
  void SetPickerEnabled(int n, bool on);

  AttachHost& host_;
  const MainWindowComponents& c_;
  QStringList item_names_;  // items 0..349 as the pickers were last filled
};

}  // namespace tarvex
