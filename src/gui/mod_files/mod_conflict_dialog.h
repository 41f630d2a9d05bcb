// SPDX-License-Identifier: GPL-3.0-or-later
// The choice, conflict by conflict, of how mod files that disagree with the game or with each
// other are applied: a row per conflict with the field, the game's value and each mod's, one
// choice per row (the game or a mod), and buttons that take every row from one side.
#pragma once

#include <QDialog>
#include <QString>
#include <vector>

#include "mods/apply_mods.h"

class QButtonGroup;

namespace tarvex {

class ModConflictDialog : public QDialog {
  Q_OBJECT

 public:
  // `places` names the row of each conflict ("Предмет 3 «Варск P49»"); `mods` the files.
  ModConflictDialog(const mods::ModConflicts& conflicts, const std::vector<QString>& places,
                    const std::vector<QString>& mods, QWidget* parent);

  // For each conflict: ModApplication::kGame or the index of the mod chosen.
  std::vector<int> Choices() const;

 private:
  // Every row the side takes part in takes it (kGame: every row).
  void TakeAllFrom(int side);

  std::vector<QButtonGroup*> rows_;
};

}  // namespace tarvex
