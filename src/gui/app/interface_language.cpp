// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/app/interface_language.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QSettings>
#include <QStandardPaths>
#include <QTranslator>

namespace tarvex {
namespace {

const QString kLanguageKey = QStringLiteral("language");

// Set before the translation is loaded, so after a failed load it tells the language asked for,
// not the one the texts are in.
InterfaceLanguage current = InterfaceLanguage::kRussian;
// Turns null by itself when the translator is destroyed, be it by the delete in
// UseInterfaceLanguage or along with its parent.
QPointer<QTranslator> installed;  // owned by the application object
// Empty stands for the default path that LanguageChoiceFile builds.
QString choice_file;

// Qt's installed translations first; a deployed program (Windows) carries them in
// translations/ beside itself.
bool LoadQtRussian(QTranslator& translator) {
  const QString name = QStringLiteral("qtbase_ru");
  for (const QString& folder :
       {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("translations"))}) {
    if (translator.load(name, folder)) return true;
  }
  return false;
}

// The locale names file types and formats dates and sizes in the file dialog; numbers keep
// their plain digits, as the window shows them everywhere.
void SetDefaultLocale(InterfaceLanguage language) {
  QLocale locale = language == InterfaceLanguage::kRussian
                       ? QLocale(QLocale::Russian, QLocale::Russia)
                       : QLocale(QLocale::English, QLocale::UnitedStates);
  // 1234567 is written as it stands, not as 1,234,567.
  locale.setNumberOptions(QLocale::OmitGroupSeparator);
  QLocale::setDefault(locale);
}

}  // namespace

QString LanguageCode(InterfaceLanguage language) {
  return language == InterfaceLanguage::kEnglish ? QStringLiteral("en") : QStringLiteral("ru");
}

// Letter case does not matter: "EN" gives kEnglish. Another code or an empty text gives nullopt,
// which leaves the fallback to the caller.
std::optional<InterfaceLanguage> LanguageFromCode(const QString& code) {
  for (InterfaceLanguage language : {InterfaceLanguage::kRussian, InterfaceLanguage::kEnglish}) {
    if (code.compare(LanguageCode(language), Qt::CaseInsensitive) == 0) return language;
  }
  return std::nullopt;
}

bool UseInterfaceLanguage(InterfaceLanguage language) {
  current = language;
  SetDefaultLocale(language);
  // The old translator goes before the new one is loaded, so two languages are never mixed; if the
  // load then fails, the texts fall back to those in the sources.
  if (installed != nullptr) {
    QCoreApplication::removeTranslator(installed);
    delete installed;
  }
  auto* translator = new QTranslator(QCoreApplication::instance());
  const bool loaded = language == InterfaceLanguage::kRussian
                          ? LoadQtRussian(*translator)
                          : translator->load(QStringLiteral(":/i18n/tarvex_en.qm"));
  if (!loaded) {
    // The pointer in installed is null by now or was never set, so the next call finds nothing to
    // remove.
    delete translator;
    return false;
  }
  installed = translator;
  return QCoreApplication::installTranslator(translator);
}

InterfaceLanguage CurrentInterfaceLanguage() { return current; }

QString LanguageChoiceFile() {
  if (!choice_file.isEmpty()) return choice_file;
  return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
      .filePath(QStringLiteral("tarvex/tarvex.conf"));
}

void SetLanguageChoiceFile(const QString& path) { choice_file = path; }

InterfaceLanguage RememberedLanguage() {
  const QSettings settings(LanguageChoiceFile(), QSettings::IniFormat);
  // A missing file or key yields an empty text, which matches neither code and so ends as Russian,
  // like an unknown code.
  return LanguageFromCode(settings.value(kLanguageKey).toString()).value_or(InterfaceLanguage::kRussian);
}

bool RememberLanguage(InterfaceLanguage language) {
  QSettings settings(LanguageChoiceFile(), QSettings::IniFormat);
  settings.setValue(kLanguageKey, LanguageCode(language));
  // Writes the file now. Without it the value could still be waiting in memory when the status is
  // read, and a failed write would go unnoticed.
  settings.sync();
  return settings.status() == QSettings::NoError;
}

}  // namespace tarvex
