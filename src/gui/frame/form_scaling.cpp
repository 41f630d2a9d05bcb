// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/frame/form_scaling.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLayout>
#include <QProxyStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVariant>
#include <QWidget>
#include <algorithm>

namespace tarvex {
namespace {

bool PlacedByLayout(const QWidget* w) {
  const QWidget* parent = w->parentWidget();
  return parent != nullptr && parent->layout() != nullptr &&
         parent->layout()->indexOf(const_cast<QWidget*>(w)) >= 0;
}

// Components are the widgets the form builds and names; Qt's own inner widgets
// (viewports, scroll bars, tab bars) have "qt_" names or none and follow their owner.
bool IsComponent(const QWidget* w) {
  const QString name = w->objectName();
  return !name.isEmpty() && !name.startsWith(QLatin1String("qt_"));
}

void ScaleFont(QWidget* w, int num, int den) {
  QFont font = w->font();
  if (font.pixelSize() > 0) {
    font.setPixelSize(std::max(1, MulDiv(font.pixelSize(), num, den)));
  } else if (font.pointSizeF() > 0) {
    font.setPointSizeF(font.pointSizeF() * num / den);
  }
  w->setFont(font);
}

void ScaleGrid(QTableWidget* grid, int num, int den) {
  for (int i = 0; i < grid->columnCount(); ++i) {
    grid->setColumnWidth(i, MulDiv(grid->columnWidth(i), num, den));
  }
  QHeaderView* rows = grid->verticalHeader();
  rows->setDefaultSectionSize(MulDiv(rows->defaultSectionSize(), num, den));
  QHeaderView* header = grid->horizontalHeader();
  header->setFixedHeight(MulDiv(header->height(), num, den));
}

// Tabs with half the usual room beside their captions, drawn as the application draws tabs.
class NarrowTabStyle : public QProxyStyle {
 public:
  int pixelMetric(PixelMetric metric, const QStyleOption* option,
                  const QWidget* widget) const override {
    const int value = QProxyStyle::pixelMetric(metric, option, widget);
    return metric == PM_TabBarTabHSpace ? value / 2 : value;
  }
};

// Button captions are drawn across the whole button; a frame pixel stays clear each side.
constexpr int kCaptionFrame = 2;
// Narrower than this, a condensed caption reads worse than a smaller one.
constexpr int kNarrowestStretch = 85;
constexpr qreal kSmallestCaptionPoints = 6;
constexpr int kSmallestCaptionPixels = 9;

void FitCaption(QAbstractButton* button) {
  const int room = button->width() - 2 * kCaptionFrame;
  QFont font = button->font();
  const auto wide = [&] { return QFontMetrics(font).horizontalAdvance(button->text()); };
  if (room <= 0 || wide() <= room) return;
  // A size smaller at a time (half a point, or a pixel for the design's pixel-sized font) only
  // while condensing alone would not do.
  const bool pixels = font.pointSizeF() <= 0;
  const auto smaller = [&] {
    if (pixels && font.pixelSize() > kSmallestCaptionPixels) {
      font.setPixelSize(font.pixelSize() - 1);
      return true;
    }
    if (!pixels && font.pointSizeF() > kSmallestCaptionPoints) {
      font.setPointSizeF(font.pointSizeF() - 0.5);
      return true;
    }
    return false;
  };
  while (100 * room < kNarrowestStretch * wide() && smaller()) {
  }
  // Condensed until it fits: the metrics round, so the last step may need another percent.
  int stretch = std::max(kNarrowestStretch, 100 * room / wide());
  for (font.setStretch(stretch); wide() > room && stretch > kNarrowestStretch;) font.setStretch(--stretch);
  button->setFont(font);
}

}  // namespace

int MulDiv(int value, int num, int den) {
  if (den == 0) return -1;  // as the desktop's MulDiv answers a zero divisor
  long long product = static_cast<long long>(value) * num;
  long long divisor = den;
  if (divisor < 0) {
    product = -product;
    divisor = -divisor;
  }
  // Halves round away from zero.
  const long long half = divisor / 2;
  return static_cast<int>(product >= 0 ? (product + half) / divisor : (product - half) / divisor);
}

void FitAutoSizedLabels(QWidget* root) {
  for (QWidget* w : root->findChildren<QWidget*>()) {
    if (w->property(kAutoSizeProperty).toBool()) w->adjustSize();
  }
}

void ScaleComponents(QWidget* root, int num, int den) {
  const QList<QWidget*> all = root->findChildren<QWidget*>();
  for (QWidget* w : all) {
    if (!IsComponent(w)) continue;
    if (!PlacedByLayout(w)) {
      const QRect g = w->geometry();
      const int left = MulDiv(g.left(), num, den);
      const int top = MulDiv(g.top(), num, den);
      w->setGeometry(left, top, MulDiv(g.left() + g.width(), num, den) - left,
                     MulDiv(g.top() + g.height(), num, den) - top);
    }
    if (w->testAttribute(Qt::WA_SetFont)) ScaleFont(w, num, den);
    if (auto* grid = qobject_cast<QTableWidget*>(w)) ScaleGrid(grid, num, den);
  }
  if (root->minimumSize() == root->maximumSize()) {
    root->setFixedSize(MulDiv(root->width(), num, den), MulDiv(root->height(), num, den));
  }
}

void FitCaptions(QWidget* root) {
  for (QTabWidget* pages : root->findChildren<QTabWidget*>()) {
    if (!IsComponent(pages)) continue;
    auto* style = new NarrowTabStyle();
    style->setParent(pages->tabBar());
    pages->tabBar()->setStyle(style);
  }
  FitButtonCaptions(root);
}

void FitButtonCaptions(QWidget* root) {
  for (QAbstractButton* button : root->findChildren<QAbstractButton*>()) {
    if (IsComponent(button) && !PlacedByLayout(button) && !button->text().isEmpty())
      FitCaption(button);
  }
}

}  // namespace tarvex
