// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up probes for tools/measure_startup.sh, built with the editor's flags. Each starts,
// shows its window, paints it once and ends, so that a whole process can be timed:
// - startup-probe-editor GAME_EXE: the editor's own start (application object, main window)
//   with the game opened from the command line, ending once the opened file is shown;
// - startup-probe-editor: the same without a game, ending once the window is first active;
// - startup-probe-empty: an empty Qt main window, the floor of any Qt program's start.
#include <QApplication>
#include <QMainWindow>
#include <QTimer>
#include <functional>

#ifdef PROBE_EDITOR
#include "core/game/document.h"
#include "gui/app/command_line.h"
#include "gui/app/tarvex_application.h"
#include "gui/app/tform1.h"
#endif

namespace {

// Painted in full, then the loop ends.
void PaintAndQuit(QWidget& window) {
  window.repaint();
  QApplication::processEvents();
  QApplication::quit();
}

}  // namespace

int main(int argc, char** argv) {
#ifdef PROBE_EDITOR
  const tarvex::CommandLine command =
      tarvex::ParseCommandLine(tarvex::SystemArguments(argc, argv));
  if (command.action != tarvex::CommandLine::Action::kRun) return 2;
  tarvex::TarvexApplication app(argc, argv);
  tarvex::TForm1 form;
  if (command.game_path.empty()) {
    // The first activation runs right after the show has been handled, or when the window
    // manager activates the window.
    std::function<void()> when_active = [&form, &when_active] {
      if (form.Activated()) return PaintAndQuit(form);
      QTimer::singleShot(5, &form, when_active);
    };
    form.show();
    QTimer::singleShot(0, &form, when_active);
    return tarvex::TarvexApplication::exec();
  }
  // The caption names the file once the open has filled the window.
  QObject::connect(&form, &QWidget::windowTitleChanged, &form, [&form] {
    if (form.Document() != nullptr) QTimer::singleShot(0, &form, [&form] { PaintAndQuit(form); });
  });
  form.show();
  form.OpenAfterActivation(command.game_path);
  return tarvex::TarvexApplication::exec();
#else
  QApplication app(argc, argv);
  QMainWindow window;
  window.resize(1019, 743);
  window.show();
  QTimer::singleShot(0, &window, [&window] { PaintAndQuit(window); });
  return QApplication::exec();
#endif
}
