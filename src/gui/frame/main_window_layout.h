// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's components, built from one table at their design-size bounds, and its
// menu, tool bar and run actions. Every object carries its component name as objectName.
#pragma once

#include <QRect>
#include <QFont>
#include <QSize>
#include <QString>
#include <array>
#include <string_view>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListView;
class QMainWindow;
class QMenuBar;
class QObject;
class QTableWidget;
class QTabWidget;
class QToolBar;
class QToolButton;
class QWidget;

namespace tarvex {

class LimitedLineEdit;
class LimitedMemo;
class NumberBox;
class UpDown;

struct MainWindowComponents {
  QToolBar* ToolBar1 = nullptr;
  QToolButton* OpenBn = nullptr;
  QToolButton* SaveBn = nullptr;
  QToolButton* Items = nullptr;
  QToolButton* Other = nullptr;
  QTableWidget* Annot = nullptr;
  QTableWidget* AttachesAndOther = nullptr;
  QLabel* BigItem = nullptr;
  QLabel* SmallItem = nullptr;
  QLabel* BigItemPath = nullptr;
  QLabel* SmallItemPath = nullptr;
  QLabel* DescLabel = nullptr;
  LimitedMemo* DescWin = nullptr;
  QLabel* MirandoDescLabel = nullptr;
  LimitedMemo* MirandoDescWin = nullptr;
  QLabel* ShNameLabel = nullptr;
  LimitedLineEdit* ShortName = nullptr;
  QLabel* LNameLabel = nullptr;
  LimitedLineEdit* LongName = nullptr;
  QLabel* SoundLabel = nullptr;
  QLabel* MirandoNameLabel = nullptr;
  LimitedLineEdit* MirandoName = nullptr;
  std::array<QComboBox*, 4> Element{};
  std::array<NumberBox*, 4> OtherField{};  // Other1..Other4
  std::array<UpDown*, 4> UpDnOther{};
  std::array<QLabel*, 4> OtherLabel{};
  QGroupBox* CommonProp = nullptr;
  QTabWidget* PageControl1 = nullptr;
  QListView* ListBox1 = nullptr;

  QMenuBar* MainMenu1 = nullptr;
  QAction* MI_F_Open = nullptr;
  QAction* N7 = nullptr;
  QAction* MI_SaveMod = nullptr;
  QAction* MI_ApplyMod = nullptr;
  QAction* MI_Exit = nullptr;
  QAction* MI_ItemTable = nullptr;
  QAction* MI_SLF = nullptr;
  QAction* MI_STI = nullptr;
  QAction* MI_EDT1 = nullptr;
  QAction* MI_PresetAttach = nullptr;
  QAction* MI_TunTools = nullptr;
  QAction* MI_Transperent = nullptr;
  QAction* N3 = nullptr;
  QAction* N4 = nullptr;
  QAction* MI_UserGuide = nullptr;  // beside the specified entries: the HTML user manual
  QAction* MI_LangRu = nullptr;     // in MI_Language, beside the specified menus
  QAction* MI_LangEn = nullptr;

  // The run actions; they belong to no menu, the menu entries trigger them.
  QObject* ActionList1 = nullptr;
  QAction* RunSLF = nullptr;
  QAction* RunSTI = nullptr;
  QAction* RunEDT = nullptr;
  QAction* RunManual = nullptr;
};

// Design size of the window (outer size) and of the area its components occupy.
inline constexpr QSize kDesignWindowSize(1019, 743);
inline constexpr int kAnnotColumnWidths[] = {85, 247};
inline constexpr int kOtherColumnWidths[] = {97, 80, 73, 32, 29};
inline constexpr int kGridRowHeight = 18;
inline constexpr int kAnnotFontPixels = 13;
inline constexpr int kWindowFontPixels = 12;
inline constexpr int kScrollStepX = 69;
inline constexpr int kScrollStepY = 44;

// The design's font, Arial at `pixels`. Where Arial is missing (Wine without Windows' fonts)
// its metric twin Liberation Sans stands in, then any sans-serif face: left to itself Qt may
// pick the first face it knows, a math font under Wine in which one-line boxes draw nothing.
QFont DesignFont(int pixels);

// Creates every component on `surface` (sized to their extent) and returns them.
MainWindowComponents BuildComponents(QWidget* surface);
// Creates the menu bar of `window` and the run actions; fills the menu members of `c`.
void BuildMainMenu(QMainWindow* window, MainWindowComponents& c);
// The caption of the label beside a name or description control (ShortName, LongName,
// DescWin, MirandoName, MirandoDescWin), as its source text (translated in the context
// "MainWindow"); "" for any other name.
const char* CaptionBeside(std::string_view control);

}  // namespace tarvex
