#include "gui/frame/standard_error_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

namespace tarvex {

void ShowApplicationError(const QString& text) {
  static QPointer<QMessageBox> box;
  if (box.isNull()) {
    box = new QMessageBox(QMessageBox::Critical, QApplication::applicationName(), text,
                          QMessageBox::Ok);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setAttribute(Qt::WA_ShowWithoutActivating);
    box->setWindowModality(Qt::NonModal);
  }
  box->setText(text);
  box->show();
}

}  // namespace tarvex
