// Файл → Сохранить правки как мод… and Файл → Применить мод…: the edits made since the game
// was opened or last saved written as a mod file, and mod files applied to the open game by
// the rules of `tarvex-cli apply` (three-way, field by field). Conflicts are settled in a
// dialog, field by field (the game's value or a mod's); Отмена there changes nothing. The
// changes made are pending edits like any other, shown in the list of changes and undone as
// one step.
#pragma once

#include <QObject>
#include <QString>
#include <vector>

class QAction;

namespace tarvex {

namespace mods {
class ModApplication;
}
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
  void Apply(const mods::ModApplication& application, const std::vector<int>& choices);

  ModFileHost& host_;
  Platform& platform_;
};

}  // namespace tarvex
