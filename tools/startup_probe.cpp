// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up probes for tools/measure_startup.sh, built with the editor's flags. Each starts,
// shows its window, paints it once and ends, so that a whole process can be timed:
// - startup-probe-editor GAME_EXE: the editor's own start (application object, main window)
//   with the game opened from the command line, ending once the opened file is shown;
// - startup-probe-editor: the same without a game, ending once the window is first active;
// - startup-probe-empty: an empty Qt main window, the floor of any Qt program's start.
// Each prints when its window was painted, counted from the process's start.
#ifdef __linux__
#include <unistd.h>
#endif

#include <QApplication>
#include <QMainWindow>
#include <QTimer>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <functional>
#include <string>

#ifdef PROBE_EDITOR
#include "core/game/document.h"
#include "gui/app/command_line.h"
#include "gui/app/tarvex_application.h"
#include "gui/app/tform1.h"
#endif

namespace {

// Milliseconds since the kernel started this process (to its clock tick); -1 where the
// system does not tell.
double MillisecondsSinceStart() {
#ifndef __linux__
  return -1;
#else
  std::ifstream stat("/proc/self/stat");
  std::string field;
  // The start time is field 22, after the name in parentheses (which may hold blanks).
  std::getline(stat, field, ')');
  for (int i = 3; i <= 22 && stat >> field; ++i) {
  }
  timespec now{};
  if (!stat || clock_gettime(CLOCK_BOOTTIME, &now) != 0) return -1;
  const double started = std::stod(field) / static_cast<double>(sysconf(_SC_CLK_TCK));
  return (static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9 - started) * 1000;
#endif
}

// Painted in full, then the loop ends; says when the window was up.
void PaintAndQuit(QWidget& window) {
  window.repaint();
  QApplication::processEvents();
  std::printf("shown after %.0f ms\n", MillisecondsSinceStart());
  std::fflush(stdout);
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
