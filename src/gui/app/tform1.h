// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: owns the open document and the window's edit state, and wires its parts
// together: the components and menus (frame), the item pages and the names (editor), the
// attachments (attach), the edit menu (history), the save flow and the tools menu. What is
// left here is opening a file, showing a row, and the window's own events.
#pragma once

#include <QMainWindow>
#include <QStringList>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/config/config_lines.h"
#include "gui/app/interface_language.h"
#include "gui/frame/attach_host.h"
#include "gui/frame/history_host.h"
#include "gui/frame/main_window_layout.h"
#include "gui/frame/mod_file_host.h"
#include "gui/frame/table_host.h"

class QScrollArea;

namespace tarvex {

class AttachEditor;
class EditMenu;
class FolderListings;
class ListAreaGrowth;
class ItemEditor;
class ItemTableWindow;
class ItemPictureView;
class ModFileCommands;
class NameEditor;
class Platform;
class SaveFlow;
class ToolsMenu;
struct GameDocument;
enum class PictureKind;

class TForm1 : public QMainWindow, public AttachHost, public HistoryHost, public TableHost,
               public ModFileHost {
  Q_OBJECT

 public:
  // `platform` is not owned; null means the Qt one, owned by the window.
  explicit TForm1(Platform* platform = nullptr, QWidget* parent = nullptr);
  ~TForm1() override;

  // EditHost
  GameDocument* Document() override { return doc_.get(); }
  bool EditGuard() const override { return edit_guard_; }
  void CountEdit() override;
  int SelectedRow() const override { return selected_row_; }
  int SelectedOtherRow() const override { return selected_other_row_; }
  void ReportStandardError(const QString& text) override;
  void ReshowSelectedItem() override;
  // The window's status bar, below the scrolled components (not one of them).
  void ShowStatus(const QString& text) override;
  // AttachHost
  void SetEditGuard(bool on) override { edit_guard_ = on; }
  void SetSelectedOtherRow(int row) override { selected_other_row_ = row; }
  // HistoryHost
  QWidget& HostWindow() override { return *this; }
  const MainWindowComponents& Components() const override { return c_; }
  bool PatchInstalled() const override;
  // The patch command and the integrable device lists as the image now stands: after opening,
  // the patch command, an undo or a redo.
  void UpdatePatchState() override;
  void DocumentAsSaved() override;
  // TableHost (item_table_host.cpp)
  const DocumentBytes* Baseline() const override;
  void BeginTableEdit() override;
  void EndTableEdit(const std::vector<int>& items, const QString& control) override;
  void SelectItem(int item) override;
  void Undo() override;
  void Redo() override;
  void ShowTableError(const QString& caption, const QString& text) override;
  QRect ScreenArea() const override;
  // ModFileHost (mod_file_host.cpp)
  void CommitPendingEdits() override;
  void DocumentChangedFrom(const DocumentBytes& before, const std::vector<int>& items) override;

  int UnsavedEdits() const;
  const QStringList& AttachChoices() const { return attach_choices_; }
  const QStringList& AttachChoicesIntegrated() const { return attach_choices_integrated_; }
  const std::filesystem::path& ConfigurationPath() const;
  const std::filesystem::path& ManualPath() const;
  bool Activated() const { return activated_; }
  const ConfigLines& ConfigurationLines() const;

  // Opens `path` as File → Open does once its dialog has returned it (command line, drops).
  void OpenPath(const QString& path);
  void OpenPath(const std::filesystem::path& path);  // the path's bytes as the system has them
  // Opens `path` right after the first activation (or at once when that has happened).
  void OpenAfterActivation(const std::filesystem::path& path);

 protected:
  bool event(QEvent* event) override;
  void changeEvent(QEvent* event) override;  // the interface language
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;  // Annot's presses

 private:
  void ConnectHandlers();
  void ChooseLanguage(InterfaceLanguage language);  // Язык / Language
  void CheckLanguageInMenu();
  void FitCaptionsToLanguage();
  void FormCreate();
  void FormActivate();

  // Opening (open_handler.cpp)
  void MI_F_OpenClick();
  void OpenBnClick() { MI_F_OpenClick(); }
  // `listings`: the game's folders as the open listed them.
  void ShowOpenedDocument(const QString& chosen_path, FolderListings* listings);

  // Showing a row of Annot (annot_click.cpp)
  void AnnotClick();
  void ShowItemRow(int item);

  // The item's pictures and the transparent-background option (item_pictures_handler.cpp)
  void ShowItemPictures();
  void MI_TransperentClick();
  // The pictures' context menus (item_picture_commands.cpp): the picture shown saved as a PNG
  // file, or replaced from an image file as a pending edit.
  void SetUpPictureMenus();
  void SavePictureAs(PictureKind kind);
  void ReplacePicture(PictureKind kind);

  // Вид → Таблица предметов (item_table_host.cpp): the table, made at its first call and kept
  // until the program ends, so that its filter, order and widths last.
  void MI_ItemTableClick();

  void MI_ExitClick() { close(); }
  void FormClose(QCloseEvent* event);

  Platform* platform_;
  std::unique_ptr<Platform> own_platform_;
  QScrollArea* scroll_ = nullptr;
  ListAreaGrowth* list_growth_ = nullptr;  // a child of the window
  QWidget* surface_ = nullptr;
  MainWindowComponents c_;
  std::unique_ptr<ItemEditor> item_editor_;
  EditMenu* edit_menu_ = nullptr;  // the menu "&Правка"; a child of the window
  ItemTableWindow* item_table_ = nullptr;  // a window of its own, owned by this one; null before Ctrl+T
  std::unique_ptr<AttachEditor> attach_editor_;  // after the item pages it fills
  std::unique_ptr<ItemPictureView> item_pictures_;
  std::unique_ptr<NameEditor> names_;
  std::unique_ptr<SaveFlow> save_flow_;  // after the edit menu it calls
  std::unique_ptr<ToolsMenu> tools_;
  std::unique_ptr<ModFileCommands> mod_files_;

  std::unique_ptr<GameDocument> doc_;
  bool edit_guard_ = false;
  int selected_row_ = 0;
  int annot_row_at_press_ = -1;  // Annot's current row when the mouse was last pressed on it
  int selected_other_row_ = 0;
  QStringList attach_choices_;
  QStringList attach_choices_integrated_;

  bool activated_ = false;
  std::filesystem::path open_after_activation_;
  QString picture_status_;  // the status bar's line about a picture not shown, if any
};

}  // namespace tarvex
