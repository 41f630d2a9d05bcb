// The editor's entry: the application, its one main window, and an optional game
// executable to open as the one argument.
#include <QApplication>

#include "gui/app/tarvex_application.h"
#include "gui/app/tform1.h"

int main(int argc, char** argv) {
  tarvex::TarvexApplication app(argc, argv);
  tarvex::TForm1 form;
  form.show();
  const QStringList arguments = QApplication::arguments();
  if (arguments.size() > 1) form.OpenAfterActivation(arguments.at(1));
  return tarvex::RunMessageLoop();
}
