#include "gui/app/program_icon.h"

#include <QPainter>
#include <QSvgRenderer>

namespace tarvex {

QPixmap ProgramPicture(QSize size) {
  QPixmap pixmap(size);
  pixmap.fill(Qt::transparent);
  QSvgRenderer renderer(QStringLiteral(":/tarvex.svg"));
  QPainter painter(&pixmap);
  renderer.render(&painter);
  return pixmap;
}

QIcon ProgramIcon() {
  QIcon icon;
  for (int side : {16, 24, 32, 48, 64}) icon.addPixmap(ProgramPicture(QSize(side, side)));
  return icon;
}

}  // namespace tarvex
