#include "gui/frame/shell_open.h"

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

QString OpenWithDesktop(const QUrl& url, const QString& shown_name) {
  if (QDesktopServices::openUrl(url)) return {};
  return msg::CannotOpen(shown_name);
}

}  // namespace

QString ShellOpenTarget(const QString& target) {
  if (target.isEmpty()) return SystemErrorText(ENOENT);
  QFileInfo file(QDir::current(), target);
  if (!file.exists() && !target.contains(QLatin1Char('/')) && !target.contains(QDir::separator())) {
    const QString found = QStandardPaths::findExecutable(target);
    if (!found.isEmpty()) file = QFileInfo(found);
  }
  if (file.exists()) {
    const QString path = file.absoluteFilePath();
    if (file.isFile() && file.isExecutable()) return StartProgram(path);
    return OpenWithDesktop(QUrl::fromLocalFile(path), path);
  }
  if (LooksLikeAddress(target)) return OpenWithDesktop(QUrl(target, QUrl::StrictMode), target);
  return SystemErrorText(ENOENT);
}

}  // namespace tarvex
