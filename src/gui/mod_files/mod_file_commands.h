// SPDX-License-Identifier: GPL-3.0-or-later
// Файл → Сохранить правки как мод… and Файл → Применить мод…: the edits made since the game
// was opened or last saved written as a mod file, and a mod file applied to the open game by
// the rules of `tarvex-cli apply` (three-way, field by field). A mod with any conflict changes
// nothing and its conflicts are listed; otherwise its changes are pending edits like any
// other, shown in the list of changes and undone as one step.
#pragma once

#include <QObject>
#include <QString>

class QAction;

namespace tarvex {

class ModFileHost;
class Platform;

class ModFileCommands : public QObject {
  Q_OBJECT

 public:
  // Connects the two menu entries; a menu that shows them enables them while a game is open.
  ModFileCommands(ModFileHost& host, Platform& platform, QAction* save_mod, QAction* apply_mod);

  void MI_SaveModClick();
  void MI_ApplyModClick();

 private:
  void Tell(const QString& caption, const QString& text, bool error);

  ModFileHost& host_;
  Platform& platform_;
};

}  // namespace tarvex
