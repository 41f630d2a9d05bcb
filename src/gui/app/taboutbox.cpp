// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/app/taboutbox.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include "gui/app/product_info.h"
#include "gui/app/program_icon.h"
#include "gui/frame/dialog_title_bar.h"
#include "gui/frame/main_window_layout.h"
#include "gui/frame/platform.h"
#include "gui/frame/translated_text.h"

namespace tarvex {
namespace {

// Builds a fixed-size dialog whose constructor places every child by hand on a panel, then centres
// the box on the screen the platform reports. The first show paints the background. The two link
// labels are plain QLabels, so the dialog filters their mouse events to colour them, switch the
// pointer to a hand and pass the label's text to the platform to open. hand_cursor_ is shared by
// both links and the destructor, and pairs each cursor override with one restore.
const QColor kBackground(0xE7, 0xEA, 0xF1);  // the main window's
const QColor kLinkHover(0, 0, 255);
const QColor kLinkLeft(0, 0, 0);
constexpr QSize kClientSize(298, 256);

QLabel* NewLabel(QWidget* parent, const char* name, const QString& text, const QPoint& at) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QLatin1String(name));
  label->move(at);
  label->adjustSize();
  return label;
}

// Changes a copy of the label's palette and sets it back, so the other palette roles stay as they
// were.
void SetTextColour(QLabel* label, const QColor& colour) {
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
}

}  // namespace

TAboutBox::TAboutBox(Platform& platform, QWidget* parent)
    : QDialog(parent, Qt::Dialog | kDialogTitleBar),
      platform_(platform) {
  setObjectName(QStringLiteral("AboutBox"));

  setFont(DesignFont(kWindowFontPixels));

  auto* panel = new QFrame(this);
  panel->setObjectName(QStringLiteral("Panel1"));
  panel->setFrameStyle(QFrame::Box | QFrame::Sunken);  // an etched double bevel
  panel->setGeometry(8, 8, 282, 201);

  auto* icon = new QLabel(panel);
  icon->setObjectName(QStringLiteral("ProgramIcon"));
  icon->setGeometry(10, 10, 95, 87);
  icon->setPixmap(ProgramPicture(QSize(100, 100)));
  icon->setScaledContents(true);

  QLabel* name = NewLabel(panel, "ProductName", QString::fromUtf8(product::kName), {120, 22});
  // NewLabel sized this label for the inherited font, so it is measured again once the font is
  // larger and bold.
  QFont big = name->font();
  big.setPixelSize(18);
  big.setBold(true);
  name->setFont(big);
  name->adjustSize();
  QLabel* version = NewLabel(panel, "Version", QString(), {120, 58});
  QLabel* long_name = NewLabel(panel, "Label3", QString::fromUtf8(product::kName), {10, 104});
  long_name->setGeometry(10, 104, 262, 32);
  long_name->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
  long_name->setWordWrap(true);
  QLabel* author = NewLabel(panel, "Label1", QString(), {10, 140});
  // The version and author labels start empty and get their text only in this callback. Each is
  // resized afterwards, as adjustSize in NewLabel measured an empty string.
  KeepTranslated(this, [this, version, author] {
    setWindowTitle(tr("О программе"));
    version->setText(tr("Версия   %1").arg(QString::fromUtf8(product::kVersion)));
    version->adjustSize();
    author->setText(tr(product::kAuthor));
    author->adjustSize();
  });
  mail_to_ = NewLabel(panel, "MailTo", QString::fromUtf8(product::kMail), {10, 158});
  syte_ = NewLabel(panel, "Syte", QString::fromUtf8(product::kSite), {10, 176});
  // Without mouse tracking a label reports moves only while a button is held, and hovering would
  // not light the link.
  for (QLabel* link : {mail_to_, syte_}) {
    link->setMouseTracking(true);
    link->installEventFilter(this);
  }

  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName(QStringLiteral("OKButton"));
  ok->setGeometry(111, 220, 75, 25);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &TAboutBox::OKButtonClick);

  setFixedSize(kClientSize);
  // Needs the fixed size set above: rect() is then 298 by 256 with its centre at (148, 127). On a
  // 1920 by 1080 screen at the origin, centred on (959, 539), the box goes to (811, 412).
  const QRect screen = platform_.ScreenGeometry();
  move(screen.center() - rect().center());
}

// A box closed while the pointer is over a link gets no leave event: give the cursor back.
TAboutBox::~TAboutBox() {
  if (hand_cursor_) QApplication::restoreOverrideCursor();
}

void TAboutBox::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (activated_) return;
  activated_ = true;
  FormActivate();
}

void TAboutBox::FormActivate() {
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, kBackground);
  setPalette(palette);
  setAutoFillBackground(true);
}

// The cast gives null for anything but a label, which matches neither link once both exist. Link
// events still go on to the base class after being handled here.
bool TAboutBox::eventFilter(QObject* watched, QEvent* event) {
  auto* link = qobject_cast<QLabel*>(watched);
  if (link != mail_to_ && link != syte_) return QDialog::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::MouseMove:
      LinkMouseMove(link);
      break;
    case QEvent::Leave:
      LinkMouseLeave(link);
      break;
    case QEvent::MouseButtonRelease:
      // The pressed label keeps receiving the mouse until release, even outside its bounds;
      // dragging off the link before letting go therefore opens nothing.
      if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
          link->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
        link == mail_to_ ? MailToClick() : SyteClick();
      }
      break;
    default:
      break;
  }
  return QDialog::eventFilter(watched, event);
}

void TAboutBox::LinkMouseMove(QLabel* link) {
  SetTextColour(link, kLinkHover);
  // Qt stacks override cursors and moves arrive repeatedly, so only the first one pushes the hand;
  // otherwise a single restore on leaving would not bring the old cursor back.
  if (!hand_cursor_) QApplication::setOverrideCursor(Qt::PointingHandCursor);
  hand_cursor_ = true;
}

void TAboutBox::LinkMouseLeave(QLabel* link) {
  SetTextColour(link, kLinkLeft);
  if (hand_cursor_) QApplication::restoreOverrideCursor();
  hand_cursor_ = false;
}

// The outcome is not looked at: a desktop without a mail program or browser just does nothing.
void TAboutBox::MailToClick() { platform_.ShellOpen(QStringLiteral("mailto:") + mail_to_->text()); }

void TAboutBox::SyteClick() { platform_.ShellOpen(QStringLiteral("http://") + syte_->text()); }

}  // namespace tarvex
