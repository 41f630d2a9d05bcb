// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/widgets/up_down.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdint>

#include "core/base/parse_int.h"

namespace tarvex {

// Turns arrow clicks and the box's Up and Down keys into changes of the number in the box. Both
// routes meet in Step, which asks Position for the start, clamps the result and writes it back as
// text. The box's text is the real state; last_position_ stands in only while that text does not
// parse.
std::optional<int> ParseBoxNumber(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  return ParseInt32(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

namespace {

QToolButton* MakeArrow(Qt::ArrowType arrow, const char* name, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setArrowType(arrow);
  button->setAutoRepeat(true);
  // Clicking an arrow leaves the keyboard focus where it was, so the user can go on typing in the
  // box.
  button->setFocusPolicy(Qt::NoFocus);
  button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  button->setMinimumSize(1, 1);
  return button;
}

}  // namespace

// The buddy must not be null: its text gives the first position, or the minimum when it holds no
// number. The text itself is not changed here. Bounds given in the wrong order are swapped, since
// std::clamp needs the lower one first, and an increment below 1 becomes 1.
UpDown::UpDown(QLineEdit* buddy, int minimum, int maximum, int increment, QWidget* parent)
    : QWidget(parent),
      buddy_(buddy),
      up_(MakeArrow(Qt::UpArrow, "up", this)),
      down_(MakeArrow(Qt::DownArrow, "down", this)),
      minimum_(std::min(minimum, maximum)),
      maximum_(std::max(minimum, maximum)),
      increment_(increment > 0 ? increment : 1),
      last_position_(
          std::clamp(ParseBoxNumber(buddy->text()).value_or(minimum_), minimum_, maximum_)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(up_);
  layout->addWidget(down_);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  connect(up_, &QToolButton::clicked, this, [this] { Step(+1); });
  connect(down_, &QToolButton::clicked, this, [this] { Step(-1); });
  buddy_->installEventFilter(this);
}

int UpDown::Position() const { return ParseBoxNumber(buddy_->text()).value_or(last_position_); }

void UpDown::Step(int direction) {
  const std::int64_t from = Position();
  // The sum is 64-bit, so 2147483647 + 1 cannot overflow before the clamp. With a range of 0 to
  // 100 and an increment of 10, a typed 250 goes to 100 on a step either way.
  const int to = static_cast<int>(
      std::clamp<std::int64_t>(from + std::int64_t{direction} * increment_, minimum_, maximum_));
  last_position_ = to;
  const QString shown = QString::number(to);
  if (buddy_->text() == shown) return;  // at the end of the range: no change to raise
  buddy_->setText(shown);
}

// As tall as the box it steps, and narrow.
QSize UpDown::sizeHint() const {
  const int height = buddy_->sizeHint().height();
  return QSize(std::max(10, height * 7 / 10), height);
}

bool UpDown::eventFilter(QObject* watched, QEvent* event) {
  if (watched == buddy_ && event->type() == QEvent::KeyPress && isEnabled()) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
      Step(key == Qt::Key_Up ? +1 : -1);
      // The key is consumed even when the range's end leaves the text unchanged.
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace tarvex
