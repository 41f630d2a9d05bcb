// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/app/program_icon.h"

#include <QPainter>
#ifdef TARVEX_SVG_ICON
#include <QSvgRenderer>
#else
#include <iterator>
#endif

namespace tarvex {
namespace {

#ifndef TARVEX_SVG_ICON
// The sizes of the pictures rendered at build time where Qt has no SVG (cmake/program_icon.cmake).
constexpr int kPictureSides[] = {16, 24, 32, 48, 64, 128, 256};
#endif

}  // namespace

QPixmap ProgramPicture(QSize size) {
  QPixmap pixmap(size);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
#ifdef TARVEX_SVG_ICON
  QSvgRenderer renderer(QStringLiteral(":/tarvex.svg"));
  renderer.render(&painter);
#else
  // The smallest rendered picture that covers the size, scaled down smoothly.
  int side = kPictureSides[std::size(kPictureSides) - 1];
  for (int candidate : kPictureSides) {
    if (candidate >= size.width() && candidate >= size.height()) {
      side = candidate;
      break;
    }
  }
  const QPixmap picture(QStringLiteral(":/tarvex-%1.png").arg(side));
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawPixmap(pixmap.rect(), picture);
#endif
  return pixmap;
}

QIcon ProgramIcon() {
  QIcon icon;
  for (int side : {16, 24, 32, 48, 64}) icon.addPixmap(ProgramPicture(QSize(side, side)));
  return icon;
}

}  // namespace tarvex
