#include "gui/widgets/up_down.h"

#include <algorithm>
#include <cstdint>

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace tarvex {

std::optional<int> ParseBoxNumber(const QString& text) {
  qsizetype i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
  if (i == text.size()) return std::nullopt;
  std::int64_t value = 0;
  for (; i < text.size(); ++i) {
    const char16_t c = text[i].unicode();
    if (c < u'0' || c > u'9') return std::nullopt;
    value = value * 10 + (c - u'0');
    if (value > std::int64_t{INT32_MAX} + 1) return std::nullopt;
  }
  if (negative) value = -value;
  if (value > INT32_MAX || value < INT32_MIN) return std::nullopt;
  return static_cast<int>(value);
}

namespace {

QToolButton* MakeArrow(Qt::ArrowType arrow, const char* name, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setArrowType(arrow);
  button->setAutoRepeat(true);
  button->setFocusPolicy(Qt::NoFocus);
  button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  button->setMinimumSize(1, 1);
  return button;
}

}  // namespace

UpDown::UpDown(QLineEdit* buddy, int minimum, int maximum, int increment, QWidget* parent)
    : QWidget(parent),
      buddy_(buddy),
      up_(MakeArrow(Qt::UpArrow, "up", this)),
      down_(MakeArrow(Qt::DownArrow, "down", this)),
      minimum_(std::min(minimum, maximum)),
      maximum_(std::max(minimum, maximum)),
      increment_(increment > 0 ? increment : 1),
      last_position_(std::clamp(ParseBoxNumber(buddy->text()).value_or(minimum_), minimum_,
                                maximum_)) {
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
  const int to = static_cast<int>(
      std::clamp<std::int64_t>(from + std::int64_t{direction} * increment_, minimum_, maximum_));
  last_position_ = to;
  const QString shown = QString::number(to);
  if (buddy_->text() == shown) return;  // at the end of the range: no change to raise
  buddy_->setText(shown);
}

QSize UpDown::sizeHint() const {
  return QSize(16, buddy_->sizeHint().height());  // as tall as the box it steps
}

bool UpDown::eventFilter(QObject* watched, QEvent* event) {
  if (watched == buddy_ && event->type() == QEvent::KeyPress && isEnabled()) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
      Step(key == Qt::Key_Up ? +1 : -1);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace tarvex
