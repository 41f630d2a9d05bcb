// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/app/tform1.h"

#include <QAction>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include "core/game/document.h"
#include "gui/app/interface_language.h"
#include "gui/app/item_picture_view.h"
#include "gui/app/program_icon.h"
#include "gui/app/save_flow.h"
#include "gui/app/tools_menu.h"
#include "gui/attach/attach_editor.h"
#include "gui/editor/item_editor.h"
#include "gui/editor/name_editor.h"
#include "gui/frame/form_scaling.h"
#include "gui/frame/list_area_growth.h"
#include "gui/frame/messages.h"
#include "gui/frame/path_text.h"
#include "gui/frame/platform.h"
#include "gui/frame/translated_text.h"
#include "gui/history/edit_menu.h"
#include "gui/mod_files/mod_file_commands.h"
#include "gui/table/item_table_window.h"

namespace tarvex {
namespace {

const QColor kBackground(231, 234, 241);

}  // namespace

TForm1::TForm1(Platform* platform, QWidget* parent) : QMainWindow(parent), platform_(platform) {
  if (platform_ == nullptr) {
    own_platform_ = MakeQtPlatform();
    platform_ = own_platform_.get();
  }
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(msg::CaptionBase());
  setWindowIcon(ProgramIcon());
  setFont(DesignFont(kWindowFontPixels));

  scroll_ = new QScrollArea(this);
  scroll_->setObjectName(QStringLiteral("qt_form_scroll"));
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidgetResizable(false);
  scroll_->horizontalScrollBar()->setSingleStep(kScrollStepX);
  scroll_->verticalScrollBar()->setSingleStep(kScrollStepY);
  surface_ = new QWidget();
  surface_->setObjectName(QStringLiteral("qt_form_surface"));
  c_ = BuildComponents(surface_);
  scroll_->setWidget(surface_);
  setCentralWidget(scroll_);
  BuildMainMenu(this, c_);
  item_editor_ = std::make_unique<ItemEditor>(*this, c_.CommonProp, c_.PageControl1);
  item_pictures_ = std::make_unique<ItemPictureView>(c_);
  names_ = std::make_unique<NameEditor>(*this, c_, *item_editor_);

  // Source texts: the lists show them translated.
  attach_choices_ = {QString::fromUtf8(QT_TRANSLATE_NOOP("DeviceFits", "Нет")),
                     QString::fromUtf8(QT_TRANSLATE_NOOP("DeviceFits", "Да"))};
  attach_choices_integrated_ = attach_choices_;
  attach_choices_integrated_.append(QString::fromUtf8(QT_TRANSLATE_NOOP("DeviceFits", "Интегрирован")));
  attach_editor_ = std::make_unique<AttachEditor>(*this, *platform_, c_, c_.PageControl1,
                                                  attach_choices_, attach_choices_integrated_);

  ConnectHandlers();
  edit_menu_ = new EditMenu(*this, *platform_);
  save_flow_ = std::make_unique<SaveFlow>(doc_, *platform_, *edit_menu_, c_);
  connect(c_.MI_ItemTable, &QAction::triggered, this, &TForm1::MI_ItemTableClick);
  mod_files_ = std::make_unique<ModFileCommands>(*this, *platform_, c_.MI_SaveMod, c_.MI_ApplyMod);
  // The table marks what differs from the files as saved.
  connect(save_flow_.get(), &SaveFlow::Saved, this, [this] {
    if (item_table_ != nullptr) item_table_->DocumentChanged();
    ShowStatus(save_flow_->SavedText());
  });
  // Below the scroll area, which keeps room for the whole design surface at the design size.
  statusBar()->setObjectName(QStringLiteral("StatusBar"));
  statusBar()->setSizeGripEnabled(false);
  setAcceptDrops(true);
  resize(kDesignWindowSize);
  FormCreate();
  list_growth_ = new ListAreaGrowth(this, surface_, c_);
  list_growth_->TakeBase();
  const QRect screen = platform_->ScreenGeometry();
  move(screen.x() + (screen.width() - width()) / 2, screen.y() + (screen.height() - height()) / 2);
}

TForm1::~TForm1() = default;

void TForm1::ConnectHandlers() {
  connect(c_.MI_F_Open, &QAction::triggered, this, &TForm1::MI_F_OpenClick);
  connect(c_.OpenBn, &QToolButton::clicked, this, &TForm1::OpenBnClick);
  connect(c_.MI_Exit, &QAction::triggered, this, &TForm1::MI_ExitClick);
  tools_ = std::make_unique<ToolsMenu>(*platform_, c_, this);
  connect(c_.Annot, &QTableWidget::currentCellChanged, this,
          [this](int row, int, int previous_row, int) {
            if (row >= 0 && row != previous_row) AnnotClick();
          });
  // A click on the row already selected shows it again too (it discards a half-typed value);
  // a click that selects another row has shown it once, when the press made it current.
  c_.Annot->viewport()->installEventFilter(this);
  connect(c_.Annot, &QTableWidget::cellClicked, this, [this](int row, int) {
    if (row == annot_row_at_press_ && row + 1 == selected_row_) AnnotClick();
  });
  connect(c_.MI_Transperent, &QAction::triggered, this, &TForm1::MI_TransperentClick);
  CheckLanguageInMenu();
  connect(c_.MI_LangRu, &QAction::triggered, this, [this] { ChooseLanguage(InterfaceLanguage::kRussian); });
  connect(c_.MI_LangEn, &QAction::triggered, this, [this] { ChooseLanguage(InterfaceLanguage::kEnglish); });
  SetUpPictureMenus();
}

// Switches at once and is remembered for the next start; a choice that cannot be kept still
// holds for this run.
void TForm1::ChooseLanguage(InterfaceLanguage language) {
  UseInterfaceLanguage(language);
  if (!RememberLanguage(language)) {
    platform_->ShowMessage(msg::SmallError(), msg::CannotWrite(LanguageChoiceFile()),
                           MessageButtons::kOk, MessageIcon::kError);
  }
}

// Every widget retranslates its own texts; what depends on their length follows once all of
// them are in.
void TForm1::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) {
    CheckLanguageInMenu();
    QTimer::singleShot(0, this, [this] { FitCaptionsToLanguage(); });
  }
  QMainWindow::changeEvent(event);
}

void TForm1::CheckLanguageInMenu() {
  const bool english = CurrentInterfaceLanguage() == InterfaceLanguage::kEnglish;
  (english ? c_.MI_LangEn : c_.MI_LangRu)->setChecked(true);
}

void TForm1::FitCaptionsToLanguage() {
  FitAutoSizedLabels(surface_);
  // The view buttons start again from the window's font: a caption condensed for one language
  // may fit whole in the other.
  for (QToolButton* button : {c_.Items, c_.Other}) {
    button->setFont(QFont());
    button->setAttribute(Qt::WA_SetFont, false);
  }
  FitButtonCaptions(surface_);
}

// Small screens get the whole form at three quarters of its size. Either way every caption
// shows whole.
void TForm1::FormCreate() {
  if (platform_->ScreenGeometry().width() >= 1024) {
    FitButtonCaptions(surface_);
    return;
  }
  constexpr int kNum = 75, kDen = 100;
  ScaleComponents(surface_, kNum, kDen);
  resize(MulDiv(width(), kNum, kDen), MulDiv(height(), kNum, kDen));
  QFont small = font();
  small.setPointSize(8);
  setFont(small);
  FitAutoSizedLabels(surface_);
  FitCaptions(surface_);
  item_editor_->TightenForSmallScreen();
}

// The window's first activation. A desktop without window manager never activates it, so
// the first show stands in for it once the show has been handled.
bool TForm1::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate && !activated_) {
    activated_ = true;
    FormActivate();
  } else if (event->type() == QEvent::Show && !activated_) {
    QTimer::singleShot(0, this, [this] {
      if (activated_) return;
      activated_ = true;
      FormActivate();
    });
  }
  return QMainWindow::event(event);
}

void TForm1::FormActivate() {
  for (QWidget* w : {static_cast<QWidget*>(scroll_->viewport()), surface_}) {
    QPalette palette = w->palette();
    palette.setColor(QPalette::Window, kBackground);
    w->setPalette(palette);
    w->setAutoFillBackground(true);
  }

  tools_->Load(PathFromQString(platform_->CurrentFolder()));

  KeepTranslated(c_.Annot, [this] {
    const QString annot_header[] = {tr("Смещение"), tr(" Короткое Имя")};
    for (int i = 0; i < 2; ++i) c_.Annot->horizontalHeaderItem(i)->setText(annot_header[i]);
  });
  KeepTranslated(c_.AttachesAndOther, [this] {
    const QString other_header[] = {tr(" Смещение"), QStringLiteral("         1"),
                                    QStringLiteral("        2"), QStringLiteral("   3"),
                                    QStringLiteral("   4")};
    for (int i = 0; i < 5; ++i) c_.AttachesAndOther->horizontalHeaderItem(i)->setText(other_header[i]);
  });
  for (int i = 0; i < c_.PageControl1->count(); ++i) c_.PageControl1->setCurrentIndex(i);
  c_.PageControl1->setCurrentIndex(0);
  save_flow_->Reset();

  if (!open_after_activation_.empty()) {
    const std::filesystem::path path = std::exchange(open_after_activation_, {});
    QTimer::singleShot(0, this, [this, path] { OpenPath(path); });
  }
}

void TForm1::OpenAfterActivation(const std::filesystem::path& path) {
  if (activated_) {
    OpenPath(path);
  } else {
    open_after_activation_ = path;
  }
}

void TForm1::CountEdit() {
  if (save_flow_ == nullptr) return;  // nothing is edited while the window is being built
  save_flow_->EditCounted();
  edit_menu_->EditCounted();
  if (item_table_ != nullptr) item_table_->DocumentChanged();
}

int TForm1::UnsavedEdits() const { return save_flow_->UnsavedEdits(); }
const std::filesystem::path& TForm1::ConfigurationPath() const { return tools_->ConfigurationPath(); }
const std::filesystem::path& TForm1::ManualPath() const { return tools_->ManualPath(); }
const ConfigLines& TForm1::ConfigurationLines() const { return tools_->ConfigurationLines(); }

void TForm1::ReportStandardError(const QString& text) { platform_->ShowStandardError(text); }

void TForm1::ReshowSelectedItem() { AnnotClick(); }

void TForm1::ShowStatus(const QString& text) {
  if (text.isEmpty()) {
    statusBar()->clearMessage();
  } else {
    statusBar()->showMessage(text);
  }
}

void TForm1::DocumentAsSaved() { save_flow_->MarkUnchanged(); }

void TForm1::closeEvent(QCloseEvent* event) { FormClose(event); }

void TForm1::FormClose(QCloseEvent* event) {
  tools_->WriteConfigurationAtClose();
  if (!save_flow_->MayClose()) {
    event->ignore();
    return;
  }
  doc_.reset();
  if (item_table_ != nullptr) item_table_->DocumentClosed();
  event->accept();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (watched == c_.Annot->viewport() &&
      (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick)) {
    annot_row_at_press_ = c_.Annot->currentRow();
  }
  return QMainWindow::eventFilter(watched, event);
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
  const QList<QUrl> urls = event->mimeData()->urls();
  if (!urls.isEmpty() && urls.constFirst().isLocalFile()) event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
  const QList<QUrl> urls = event->mimeData()->urls();
  if (urls.isEmpty() || !urls.constFirst().isLocalFile()) return;
  event->acceptProposedAction();
  const QString path = urls.constFirst().toLocalFile();
  // Leave the drag-and-drop loop before any message box of the open is shown.
  QTimer::singleShot(0, this, [this, path] { OpenPath(path); });
}

}  // namespace tarvex
