// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/frame/shell_open.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <cerrno>

#include "gui/frame/messages.h"

namespace tarvex {
namespace {

// The system's text for an error as Qt words it, the way QProcess reports a program that
// cannot start: both read alike, in the language of Qt's texts.
QString SystemErrorText(int error) { return qt_error_string(error); }

// One letter before a colon is a drive ("C:\tools"), not a scheme.
bool LooksLikeAddress(const QString& text) {
  const QUrl url(text, QUrl::StrictMode);
  return url.isValid() && url.scheme().size() > 1;
}

QString StartProgram(const QString& program) {
  QProcess process;
  process.setProgram(program);
  process.setArguments({});
  if (process.startDetached()) return {};
  return process.errorString();
}

#ifdef Q_OS_WIN
QString OpenWithDesktop(const QUrl& url, const QString& shown_name, const LateOpenFailure&) {
  if (QDesktopServices::openUrl(url)) return {};
  return msg::CannotOpen(shown_name);
}
#else
// xdg-open itself rather than through Qt, which neither says that it is missing nor hears
// its exit status. Its output goes nowhere: the program it starts may outlive this one.
QString OpenWithDesktop(const QUrl& url, const QString&, const LateOpenFailure& late) {
  const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
  if (opener.isEmpty()) {
    return QCoreApplication::translate("ShellOpen",
                                       "нет программы xdg-open (пакет xdg-utils), которая открывает файлы и адреса");
  }
  auto* process = new QProcess(QCoreApplication::instance());
  process->setProgram(opener);
  process->setArguments({url.isLocalFile() ? url.toLocalFile() : url.toString()});
  process->setStandardOutputFile(QProcess::nullDevice());
  process->setStandardErrorFile(QProcess::nullDevice());
  QObject::connect(process, &QProcess::finished, process,
                   [process, late](int code, QProcess::ExitStatus status) {
                     process->deleteLater();
                     if (status == QProcess::NormalExit && code == 0) return;
                     if (late) late(DesktopOpenerFailure(status == QProcess::NormalExit ? code : -1));
                   });
  process->start();
  if (process->waitForStarted()) return {};
  const QString failure = process->errorString();
  delete process;
  return failure;
}
#endif

}  // namespace

QString DesktopOpenerFailure(int exit_code) {
  const char* reason = nullptr;
  switch (exit_code) {
    case 1: reason = QT_TRANSLATE_NOOP("ShellOpen", "xdg-open не понял командной строки"); break;
    case 2: reason = QT_TRANSLATE_NOOP("ShellOpen", "xdg-open не нашёл файла"); break;
    case 3: reason = QT_TRANSLATE_NOOP("ShellOpen", "xdg-open не нашёл программы, которая его открывает"); break;
    case 4: reason = QT_TRANSLATE_NOOP("ShellOpen", "программа, которой xdg-open его открывал, не справилась"); break;
    default:
      return QCoreApplication::translate("ShellOpen", "xdg-open завершился с ошибкой (код %1)").arg(exit_code);
  }
  return QCoreApplication::translate("ShellOpen", reason);
}

QString ShellOpenTarget(const QString& target, const LateOpenFailure& late) {
  if (target.isEmpty()) return SystemErrorText(ENOENT);
  QFileInfo file(QDir::current(), target);
  if (!file.exists() && !target.contains(QLatin1Char('/')) && !target.contains(QDir::separator())) {
    const QString found = QStandardPaths::findExecutable(target);
    if (!found.isEmpty()) file = QFileInfo(found);
  }
  if (file.exists()) {
    const QString path = file.absoluteFilePath();
    if (file.isFile() && file.isExecutable()) return StartProgram(path);
    return OpenWithDesktop(QUrl::fromLocalFile(path), path, late);
  }
  if (LooksLikeAddress(target)) return OpenWithDesktop(QUrl(target, QUrl::StrictMode), target, late);
  return SystemErrorText(ENOENT);
}

}  // namespace tarvex
