// SPDX-License-Identifier: GPL-3.0-or-later
// The names and descriptions of the selected row: ShortName, LongName, DescWin, MirandoName
// and MirandoDescWin with their labels. Showing a row fills them from the description buffers
// (a sound row: its path in LongName). Their five change handlers rewrite the whole field from
// the control's full text on every change, as Windows-1251 bytes; in the second view, ShortName
// and LongName edit the selected ammunition type's names.
#pragma once

#include <QObject>

#include "gui/frame/main_window_layout.h"

namespace tarvex {

class EditHost;
class ItemEditor;

class NameEditor : public QObject {
  Q_OBJECT

 public:
  // Connects the five controls of `c`; `items` receives the ammunition types' new names.
  NameEditor(EditHost& host, const MainWindowComponents& c, ItemEditor& items);

  // Fills the controls for item `item` (with the edit guard clear).
  void ShowItemRow(int item);
  // A sound has no item texts: only LongName shows, with the sound's path from Annot.
  void ShowSoundRow();
  // Before a new file is shown: a build without shop texts shows none, not the last file's.
  void ClearShopTexts();
  // After a new file is shown: the controls take input, the shop's only when it has texts.
  void EnableFor(bool shop_texts);

  void ShortNameChange();
  void LongNameChange();
  void DescWinChange();
  void MirandoNameChange();
  void MirandoDescWinChange();

 private:
  bool ItemView() const;
  bool ItemRowSelected() const;
  // The ammunition type of the second list's selected row, or -1.
  int SelectedAmmoType() const;

  EditHost& host_;
  const MainWindowComponents& c_;
  ItemEditor& items_;
};

}  // namespace tarvex
