// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/app/ttuntoolsdlg.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "gui/app/tool_settings.h"
#include "gui/frame/dialog_title_bar.h"
#include "gui/frame/main_window_layout.h"
#include "gui/frame/platform.h"
#include "gui/frame/translated_text.h"

namespace tarvex {
namespace {

// Builds a fixed-size dialog from a table of rows and moves paths between its boxes and
// ToolSettings. The first show fills the boxes with the current paths; a browse button puts the
// chosen file both into its box and into the settings' browsed path. OK compares those two and
// commits the rows where they agree, while Cancel commits nothing. The table, the boxes and
// kToolKeys share one index, so their orders must stay the same.
struct ToolRow {
  const char* label_name;
  const char* label;
  const char* box;
  const char* browse;
};

// In the order of kToolKeys.
const ToolRow kRows[] = {
    {"Label1", QT_TRANSLATE_NOOP("tarvex::TTunToolsDlg", "Путь к SLF - менеджеру"), "SLFPath", "OpenSLFPath"},
    {"Label2", QT_TRANSLATE_NOOP("tarvex::TTunToolsDlg", "Путь к STI - редактору"), "STIPath", "OpenSTIPath"},
    {"Label3", QT_TRANSLATE_NOOP("tarvex::TTunToolsDlg", "Путь к EDT - редактору"), "EDTPath", "OpenEDTPath"},
};

// The file-open dialog's filter while the dialog is open. Programs on this system carry no
// ".exe", so every file can be chosen too, after the executables of the game's system.
QString ToolFilter() {
  return QtNameFilter(TTunToolsDlg::tr("Исполняемые файлы|*.exe|Все файлы|*"));
}

constexpr QSize kClientSize(440, 214);
constexpr int kRowStep = 56;

template <typename T>
T* Named(QWidget* parent, const char* name, const QRect& bounds) {
  auto* w = new T(parent);
  w->setObjectName(QLatin1String(name));
  w->setGeometry(bounds);
  return w;
}

}  // namespace

TTunToolsDlg::TTunToolsDlg(ToolSettings& tools, Platform& platform, QWidget* parent)
    : QDialog(parent, Qt::Dialog | kDialogTitleBar), tools_(tools), platform_(platform) {
  setObjectName(QStringLiteral("TunToolsDlg"));
  KeepTranslated(this, [this] { setWindowTitle(tr("Настройка инструментария")); });
  setFont(DesignFont(kWindowFontPixels));

  // Each row starts 56 pixels below the last: for i = 2, top is 120, the box spans 138 to 161, and
  // the buttons at 178 stay clear of it.
  for (std::size_t i = 0; i < std::size(kRows); ++i) {
    const ToolRow& row = kRows[i];
    const int top = 8 + kRowStep * static_cast<int>(i);
    auto* label = Named<QLabel>(this, row.label_name, QRect(12, top, 321, 16));
    KeepTranslated(label, [label, text = row.label] { label->setText(tr(text)); });
    path_boxes_[i] = Named<QLineEdit>(this, row.box, QRect(12, top + 18, 321, 23));
    label->setBuddy(path_boxes_[i]);
    auto* browse = Named<QPushButton>(this, row.browse, QRect(341, top + 17, 87, 25));
    KeepTranslated(browse, [browse] { browse->setText(tr("Обзор...")); });
    // Keeps Enter on the default OK button even while a browse button has the focus.
    browse->setAutoDefault(false);
    // The index is captured by value, so each button keeps its own row after the loop has moved
    // on.
    connect(browse, &QPushButton::clicked, this, [this, i] { OpenPathClick(i); });
  }
  ok_ = Named<QPushButton>(this, "OKBtn", QRect(260, 178, 80, 25));
  ok_->setText(QStringLiteral("OK"));
  ok_->setDefault(true);
  connect(ok_, &QPushButton::clicked, this, &TTunToolsDlg::OKBtnClick);
  // Esc is the dialog's own reject, which is what Cancel does.
  auto* cancel = Named<QPushButton>(this, "CancelBtn", QRect(348, 178, 80, 25));
  cancel->setText(QStringLiteral("Cancel"));
  cancel->setAutoDefault(false);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  setFixedSize(kClientSize);
  const QRect screen = platform_.ScreenGeometry();
  // Needs the fixed size set first, since rect() gives half the dialog's extent. On a 1920x1080
  // screen at the origin, (959, 539) - (219, 106) places it at (740, 433).
  move(screen.center() - rect().center());
}

void TTunToolsDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A dialog can be shown again, for instance after being minimized; refilling then would
  // overwrite paths browsed but not yet confirmed.
  if (activated_) return;
  activated_ = true;
  FormActivate();
}

void TTunToolsDlg::FormActivate() {
  for (std::size_t i = 0; i < kToolKeys.size(); ++i) {
    path_boxes_[i]->setText(tools_.Path(kToolKeys[i]));
  }
  filter_ = ToolFilter();
}

void TTunToolsDlg::OpenPathClick(std::size_t row) {
  const QString chosen = platform_.PickOpenFile(filter_, QString());
  // An empty result means no file was chosen; the box and the earlier browsed path stay.
  if (chosen.isEmpty()) return;
  tools_.SetBrowsed(kToolKeys[row], chosen);
  path_boxes_[row]->setText(chosen);
}

void TTunToolsDlg::OKBtnClick() {
  CommitToolPaths();
  accept();
}

// Both texts may be empty: a fresh start's OK at once writes the three empty key lines.
void TTunToolsDlg::CommitToolPaths() {
  for (std::size_t i = 0; i < kToolKeys.size(); ++i) {
    const ToolKey key = kToolKeys[i];
    // With "a" browsed and the box then edited to "b", the row is skipped and the tool keeps its
    // path. The same goes for an untouched box showing a path when nothing was browsed.
    if (path_boxes_[i]->text() == tools_.Browsed(key)) tools_.Commit(key, tools_.Browsed(key));
  }
}

}  // namespace tarvex
