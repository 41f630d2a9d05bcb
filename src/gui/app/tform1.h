// The main window: owns the open document and the window's edit state, assembles the
// components, menus and handlers. The handlers live in files named after their concern
// (opening, names and descriptions, saving and closing, showing a row).
#pragma once

#include <QMainWindow>
#include <QStringList>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/config/config_lines.h"
#include "gui/app/main_window_layout.h"
#include "gui/attach/attach_host.h"

class QScrollArea;

namespace tarvex {

class EditMenu;
class AttachEditor;
class ItemEditor;
class ItemTableLink;
class ItemPictureView;
class Platform;
class ToolSettings;
struct GameDocument;

class TForm1 : public QMainWindow, public AttachHost {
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
  void ReportStandardError(const QString& text) override;
  void ReshowSelectedItem() override;
  // AttachHost
  void SetEditGuard(bool on) override { edit_guard_ = on; }
  int SelectedOtherRow() const override { return selected_other_row_; }
  void SetSelectedOtherRow(int row) override { selected_other_row_ = row; }

  int UnsavedEdits() const { return unsaved_edits_; }
  const QStringList& AttachChoices() const { return attach_choices_; }
  const QStringList& AttachChoicesIntegrated() const { return attach_choices_integrated_; }
  const MainWindowComponents& Components() const { return c_; }
  const std::filesystem::path& ConfigurationPath() const { return config_path_; }
  const std::filesystem::path& ManualPath() const { return manual_path_; }
  bool Activated() const { return activated_; }
  bool PatchInstalled() const;
  // The patch command and the integrable device lists as the image now stands: after opening,
  // the patch command, an undo or a redo.
  void UpdatePatchState();
  const ConfigLines& ConfigurationLines() const { return config_lines_; }

  // Opens `path` as File → Open does once its dialog has returned it (command line, drops).
  void OpenPath(const QString& path);
  // Opens `path` right after the first activation (or at once when that has happened).
  void OpenAfterActivation(const QString& path);

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;  // Annot's presses

 private:
  void ConnectHandlers();
  void FormCreate();
  void FormActivate();

  // Opening (open_handler.cpp)
  void MI_F_OpenClick();
  void OpenBnClick() { MI_F_OpenClick(); }
  bool ConfirmDiscardOrSave();
  void ShowOpenedDocument(const QString& chosen_path);

  // Showing a row of Annot (annot_click.cpp)
  void AnnotClick();
  void ShowSoundRow();
  void ShowItemRow(int item);

  // The item's pictures and the transparent-background option (item_pictures_handler.cpp)
  void ShowItemPictures();
  void MI_TransperentClick();

  // Names and descriptions (name_handlers.cpp)
  void ShortNameChange();
  void LongNameChange();
  void DescWinChange();
  void MirandoNameChange();
  void MirandoDescWinChange();
  bool ItemView() const;
  bool ItemRowSelected() const;
  int SelectedAmmoType() const;

  // Saving and closing (save_and_close.cpp)
  void SaveClick();
  void SaveBnClick() { SaveClick(); }
  bool SaveGameFilesReporting();
  bool SaveAndReset();
  void MI_ExitClick() { close(); }
  void FormClose(QCloseEvent* event);
  void WriteConfigurationAtClose();

  // Tools and help menus (tools_handlers.cpp)
  void ConnectToolHandlers();
  void RunActionExecute(QAction* run);
  void MI_TunToolsClick();
  void N3Click();
  void N4Click();

  Platform* platform_;
  std::unique_ptr<Platform> own_platform_;
  QScrollArea* scroll_ = nullptr;
  QWidget* surface_ = nullptr;
  MainWindowComponents c_;
  std::unique_ptr<ItemEditor> item_editor_;
  EditMenu* edit_menu_ = nullptr;  // the menu "&Правка"; a child of the window
  ItemTableLink* item_table_ = nullptr;  // the menu "Вид" and the item table; a child of the window
  std::unique_ptr<AttachEditor> attach_editor_;  // after the item pages it fills
  std::unique_ptr<ItemPictureView> item_pictures_;

  std::unique_ptr<GameDocument> doc_;
  bool edit_guard_ = false;
  int unsaved_edits_ = 0;
  int selected_row_ = 0;
  int annot_row_at_press_ = -1;  // Annot's current row when the mouse was last pressed on it
  int selected_other_row_ = 0;
  QStringList attach_choices_;
  QStringList attach_choices_integrated_;

  bool activated_ = false;
  QString open_after_activation_;
  std::filesystem::path config_path_;
  std::filesystem::path manual_path_;
  ConfigLines config_lines_;       // what is written back at close, bytes as read
  ConfigLines config_lines_read_;  // as read at activation, to tell whether anything changed
  std::unique_ptr<ToolSettings> tool_settings_;

};

}  // namespace tarvex
