// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/frame/refusal_texts.h"

#include <QCoreApplication>
#include <array>

namespace tarvex {

namespace {

// Words the reasons why a path or an archive entry cannot be read in the interface language. One
// table ties a PathKind, the core's detail string and a source text together, so the lookup by
// kind and the lookup by detail give the same wording. Both return an empty string when no row
// matches. The table holds untranslated text, and translation happens at each call, so the answer
// follows the language in force then.
struct KindText {
  PathKind kind;
  const char* core_detail;
  const char* text;
};
// QT_TRANSLATE_NOOP only marks a text for the translation tools; its context must stay the one Tr
// passes, or the translation is not found. The array size must equal the number of rows.
constexpr std::array<KindText, 7> kKindTexts = {{
    {PathKind::kFolder, kIsFolder, QT_TRANSLATE_NOOP("RefusalTexts", "Это папка, а не файл.")},
    {PathKind::kNamedPipe, kIsNamedPipe,
     QT_TRANSLATE_NOOP("RefusalTexts", "Это именованный канал, а не файл.")},
    {PathKind::kDevice, kIsDevice, QT_TRANSLATE_NOOP("RefusalTexts", "Это устройство, а не файл.")},
    {PathKind::kSocket, kIsSocket, QT_TRANSLATE_NOOP("RefusalTexts", "Это сокет, а не файл.")},
    {PathKind::kLinkLoop, kIsLinkLoop,
     QT_TRANSLATE_NOOP("RefusalTexts", "Это символическая ссылка, замкнутая в петлю.")},
    {PathKind::kDanglingLink, kIsDanglingLink,
     QT_TRANSLATE_NOOP("RefusalTexts", "Это символическая ссылка на несуществующий файл.")},
    {PathKind::kOther, kIsNotAFile, QT_TRANSLATE_NOOP("RefusalTexts", "Это не обычный файл.")},
}};

QString Tr(const char* text) { return QCoreApplication::translate("RefusalTexts", text); }

}  // namespace

QString NotAFileText(PathKind kind) {
  for (const KindText& k : kKindTexts) {
    if (k.kind == kind) return Tr(k.text);
  }
  return QString();
}

QString RefusalText(const std::string& core_detail) {
  for (const KindText& k : kKindTexts) {
    // Compares the whole text, not the pointer: a detail with anything added to it matches no row.
    if (core_detail == k.core_detail) return Tr(k.text);
  }
  return QString();
}

QString EntryDamagedText(const QString& entry) {
  return QCoreApplication::translate("RefusalTexts", "Запись «%1» в архиве повреждена: её данные "
                                                     "выходят за конец архива или не читаются.")
      .arg(entry);
}

QString EntryTooLargeText(const QString& entry) {
  return QCoreApplication::translate("RefusalTexts", "Запись «%1» в архиве слишком велика для "
                                                     "такого файла.")
      .arg(entry);
}

}  // namespace tarvex
