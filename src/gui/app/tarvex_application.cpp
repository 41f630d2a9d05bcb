#include "gui/app/tarvex_application.h"

#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>
#include <exception>

#include "gui/app/product_info.h"
#include "gui/frame/standard_error_box.h"

namespace tarvex {
namespace {

QString ExceptionText(const std::exception& e) { return QString::fromLocal8Bit(e.what()); }

}  // namespace

TarvexApplication::TarvexApplication(int& argc, char** argv) : QApplication(argc, argv) {
  setApplicationName(QStringLiteral("TARVEX"));
  setApplicationVersion(QString::fromUtf8(product::kVersion));
  // Ties the windows to the installed desktop entry (its name and icon).
  setDesktopFileName(QString::fromUtf8(product::kProgram));
  InstallRussianQtTexts();
  FontConfigurationLoad::Wait();
}

// Qt's installed translations first; a deployed program (Windows) carries them in
// translations/ beside itself. The Russian locale names file types and formats dates and sizes
// in the file dialog; numbers keep their plain digits, as the window shows them everywhere.
bool InstallRussianQtTexts() {
  QLocale russian(QLocale::Russian, QLocale::Russia);
  russian.setNumberOptions(QLocale::OmitGroupSeparator);
  QLocale::setDefault(russian);
  auto* translator = new QTranslator(QCoreApplication::instance());
  const QString name = QStringLiteral("qtbase_ru");
  for (const QString& folder :
       {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("translations"))}) {
    if (translator->load(name, folder)) return QCoreApplication::installTranslator(translator);
  }
  delete translator;
  return false;
}

bool TarvexApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    ShowApplicationError(ExceptionText(e));
  } catch (...) {
    ShowApplicationError(QStringLiteral("Unknown exception"));
  }
  return false;
}

int RunMessageLoop() {
  try {
    return TarvexApplication::exec();
  } catch (const std::exception& e) {
    QMessageBox::critical(nullptr, QApplication::applicationName(), ExceptionText(e));
  } catch (...) {
  }
  return 0;
}

}  // namespace tarvex
