// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/frame/standard_error_box.h"

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>

namespace tarvex {
namespace {

// The window the box belongs to; none before the main window is shown.
QWidget* MainWindow() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (qobject_cast<QMainWindow*>(w) != nullptr && w->isVisible()) return w;
  }
  return nullptr;
}

// Closes the box when its window is closed (hidden by the program, not minimised): a box left
// behind would keep the program running after its window has gone.
class ClosesWithItsWindow : public QObject {
 public:
  ClosesWithItsWindow(QWidget* window, QMessageBox* box) : QObject(box), box_(box) {
    window->installEventFilter(this);
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Hide && !event->spontaneous()) box_->close();
    return QObject::eventFilter(watched, event);
  }

 private:
  QMessageBox* box_;
};

}  // namespace

void ShowApplicationError(const QString& text) {
  static QPointer<QMessageBox> box;
  QWidget* window = MainWindow();
  if (!box.isNull() && box->parentWidget() != window) {  // another window now
    box->close();
    box = nullptr;
  }
  if (box.isNull()) {
    box = new QMessageBox(QMessageBox::Critical, QApplication::applicationName(), text,
                          QMessageBox::Ok, window);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setAttribute(Qt::WA_ShowWithoutActivating);
    box->setWindowModality(Qt::NonModal);
    if (window != nullptr) new ClosesWithItsWindow(window, box);
  }
  box->setText(text);
  box->show();
}

}  // namespace tarvex
