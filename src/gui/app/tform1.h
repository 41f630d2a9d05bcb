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
#include "gui/frame/attach_host.h"
#include "gui/frame/history_host.h"
#include "gui/frame/main_window_layout.h"

class QScrollArea;

namespace tarvex {

class AttachEditor;
class EditMenu;
class ListAreaGrowth;
class ItemEditor;
class ItemPictureView;
class NameEditor;
class Platform;
class SaveFlow;
class ToolsMenu;
struct GameDocument;

class TForm1 : public QMainWindow, public AttachHost, public HistoryHost {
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

  int UnsavedEdits() const;
  const QStringList& AttachChoices() const { return attach_choices_; }
  const QStringList& AttachChoicesIntegrated() const { return attach_choices_integrated_; }
  const std::filesystem::path& ConfigurationPath() const;
  const std::filesystem::path& ManualPath() const;
  bool Activated() const { return activated_; }
  const ConfigLines& ConfigurationLines() const;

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
  void ShowOpenedDocument(const QString& chosen_path);

  // Showing a row of Annot (annot_click.cpp)
  void AnnotClick();
  void ShowItemRow(int item);

  // The item's pictures and the transparent-background option (item_pictures_handler.cpp)
  void ShowItemPictures();
  void MI_TransperentClick();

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
  std::unique_ptr<AttachEditor> attach_editor_;  // after the item pages it fills
  std::unique_ptr<ItemPictureView> item_pictures_;
  std::unique_ptr<NameEditor> names_;
  std::unique_ptr<SaveFlow> save_flow_;  // after the edit menu it calls
  std::unique_ptr<ToolsMenu> tools_;

  std::unique_ptr<GameDocument> doc_;
  bool edit_guard_ = false;
  int selected_row_ = 0;
  int annot_row_at_press_ = -1;  // Annot's current row when the mouse was last pressed on it
  int selected_other_row_ = 0;
  QStringList attach_choices_;
  QStringList attach_choices_integrated_;

  bool activated_ = false;
  QString open_after_activation_;
};

}  // namespace tarvex
