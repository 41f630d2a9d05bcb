// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

#include "gui/frame/file_dialog_locale.h"
#include "gui/frame/path_text.h"
#include "gui/frame/platform.h"
#include "gui/frame/several_files.h"
#include "gui/frame/shell_open.h"
#include "gui/frame/standard_error_box.h"

namespace tarvex {
namespace {

// Carries out the Platform services with Qt's own dialogs. ShowMessage turns the program's icon
// and button enums into Qt's through two small mappings, runs the box and maps the result back.
// The three file pickers all end in PickFiles, which builds a fresh dialog for each call and
// shares only last_folder_ between calls. QtPlatform also derives from SeveralFilesDialog, and
// that is how the free function PickOpenFiles, given a plain Platform, finds the several-files
// picker with a dynamic_cast.
QMessageBox::Icon QtIcon(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::kError: return QMessageBox::Critical;
    case MessageIcon::kQuestion: return QMessageBox::Question;
    case MessageIcon::kWarning: return QMessageBox::Warning;
    case MessageIcon::kInformation: return QMessageBox::Information;
    case MessageIcon::kNone: break;
  }
  return QMessageBox::NoIcon;
}

// kOk leaves the switch for the final return, so a value outside the enum also gets a box that has
// a button to close it.
QMessageBox::StandardButtons QtButtons(MessageButtons buttons) {
  switch (buttons) {
    case MessageButtons::kYesNo: return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::kYesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MessageButtons::kOk: break;
  }
  return QMessageBox::Ok;
}

class QtPlatform final : public Platform, public SeveralFilesDialog {
 public:
  MessageAnswer ShowMessage(const QString& caption, const QString& text, MessageButtons buttons,
                            MessageIcon icon) override {
    QMessageBox box(QtIcon(icon), caption, text, QtButtons(buttons));
    const int answer = box.exec();
    // The question asked decides how the result is read: an OK box answers kOk however it was
    // closed, and a Yes/No box answers kNo for everything but Yes.
    switch (buttons) {
      case MessageButtons::kOk: return MessageAnswer::kOk;
      case MessageButtons::kYesNo: return answer == QMessageBox::Yes ? MessageAnswer::kYes : MessageAnswer::kNo;
      case MessageButtons::kYesNoCancel: break;
    }
    // Cancel, Escape and the box's close box: whatever is neither Yes nor No keeps things as
    // they are.
    if (answer == QMessageBox::Yes) return MessageAnswer::kYes;
    if (answer == QMessageBox::No) return MessageAnswer::kNo;
    return MessageAnswer::kCancel;
  }

  QString PickOpenFile(const QString& filter, const QString& default_suffix) override {
    return PickFile(QFileDialog::AcceptOpen, filter, default_suffix);
  }

  QString PickSaveFile(const QString& filter, const QString& default_suffix) override {
    return PickFile(QFileDialog::AcceptSave, filter, default_suffix);
  }

  QStringList PickOpenFiles(const QString& filter, const QString& default_suffix) override {
    return PickFiles(QFileDialog::AcceptOpen, filter, default_suffix, QFileDialog::ExistingFiles);
  }

  QString ShellOpen(const QString& target, const LateOpenFailure& late) override {
    return ShellOpenTarget(target, late);
  }

  // Takes the whole primary screen, panels included. Without a screen a fixed 1280 by 1024 area
  // stands in, so the layout still gets a usable width.
  QRect ScreenGeometry() const override {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->geometry() : QRect(0, 0, 1280, 1024);
  }

  void ShowStandardError(const QString& text) override { ShowApplicationError(text); }

  QString CurrentFolder() const override { return QDir::currentPath(); }

  QString ProgramFolder() const override { return QCoreApplication::applicationDirPath(); }

 private:
  // Saving uses AnyFile because the name may not exist yet; opening insists on one existing file.
  // A cancelled dialog gives an empty list, which becomes the empty string that the interface
  // promises.
  QString PickFile(QFileDialog::AcceptMode mode, const QString& filter, const QString& default_suffix) {
    const bool open = mode == QFileDialog::AcceptOpen;
    const QStringList chosen =
        PickFiles(mode, filter, default_suffix, open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    return chosen.isEmpty() ? QString() : chosen.constFirst();
  }

  QStringList PickFiles(QFileDialog::AcceptMode mode, const QString& filter, const QString& default_suffix,
                        QFileDialog::FileMode files) {
    // The active window becomes the parent, or none when no window of the program is active. Until
    // a first dialog has been accepted last_folder_ is empty and Qt chooses the starting folder.
    QFileDialog dialog(QApplication::activeWindow(), QString(), last_folder_, filter);
    const bool open = mode == QFileDialog::AcceptOpen;
    dialog.setObjectName(open ? QStringLiteral("OpenDialog") : QStringLiteral("SaveDialog"));
    dialog.setFileMode(files);
    dialog.setAcceptMode(mode);
    // Qt adds this suffix to a typed name that has none.
    dialog.setDefaultSuffix(default_suffix);
    ShowSizesAndDatesInProgramLocale(dialog);
    // Leaving here on cancel keeps last_folder_ as it was, and the check for an empty selection is
    // what makes constFirst() below valid.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    const QStringList chosen = dialog.selectedFiles();
    // The next dialog starts where this one ended, as the desktop's own dialog does.
    last_folder_ = QFileInfo(chosen.constFirst()).absolutePath();
    // The folder above comes from the dialog's own path; callers get each path as ShownPath gives
    // it, in the order of the selection.
    QStringList shown;
    for (const QString& path : chosen) shown.append(ShownPath(path));
    return shown;
  }

  // One folder for opening and saving alike, kept as long as this object lives.
  QString last_folder_;
};

}  // namespace

std::unique_ptr<Platform> MakeQtPlatform() { return std::make_unique<QtPlatform>(); }

// Walks the parts two at a time: "A|*.x;*.y|B|*.z" splits into four parts, and i = 0 and 2 give "A
// (*.x *.y);;B (*.z)". A last part without a partner is dropped, so an empty input gives an empty
// filter.
QString QtNameFilter(const QString& paired_filter) {
  const QStringList parts = paired_filter.split(QLatin1Char('|'));
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    const QString patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)
                                 .join(QLatin1Char(' '));
    filters.append(parts[i] + QStringLiteral(" (") + patterns + QLatin1Char(')'));
  }
  return filters.join(QStringLiteral(";;"));
}

}  // namespace tarvex
