// SPDX-License-Identifier: GPL-3.0-or-later
// The texts of the main window's message boxes, translated in the context "Messages".
#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

namespace tarvex::msg {

inline QString Tr(const char* source) { return QCoreApplication::translate("Messages", source); }

inline QString SmallError() { return Tr(QT_TRANSLATE_NOOP("Messages", "Ошибочка!!!")); }
inline QString BigError() { return Tr(QT_TRANSLATE_NOOP("Messages", "Ошибище!!!")); }
inline QString CannotOpen(const QString& path) {
  return Tr(QT_TRANSLATE_NOOP("Messages", "Не могу открыть файл %1")).arg(path);
}
inline QString CannotOpenFolder(const QString& path) {
  return Tr(QT_TRANSLATE_NOOP("Messages", "Не могу открыть папку %1")).arg(path);
}
inline QString CannotWrite(const QString& path) {
  return Tr(QT_TRANSLATE_NOOP("Messages", "Не могу записать файл %1")).arg(path);
}
// After a save whose files were all written but could not all be put in place (the folder
// changed under it): which files are new and which kept their old content.
inline QString PartlySaved(const QStringList& replaced, const QStringList& kept) {
  return Tr(QT_TRANSLATE_NOOP("Messages",
                              "Сохранение прервано: часть файлов уже заменена.\n\nЗаменены:\n%1"
                              "\n\nОстались прежними:\n%2"))
      .arg(replaced.join(QLatin1Char('\n')), kept.join(QLatin1Char('\n')));
}
// Before a game opens: what a save that the program did not live to finish had left, and
// what was done with it. Each text names the files.
inline QString SaveTroubleCaption() { return Tr(QT_TRANSLATE_NOOP("Messages", "Косячёк")); }
inline QString InterruptedSaveFinished(const QStringList& files) {
  return Tr(QT_TRANSLATE_NOOP("Messages",
                              "Прошлое сохранение оборвалось на полпути (программа была закрыта или упала).\n"
                              "Оно доведено до конца, теперь все файлы новые:\n%1"))
      .arg(files.join(QLatin1Char('\n')));
}
inline QString InterruptedSaveUndone(const QStringList& kept, const QStringList& replaced) {
  QString text = Tr(QT_TRANSLATE_NOOP("Messages",
                                      "Прошлое сохранение оборвалось на полпути, а его временный файл пропал "
                                      "или испорчен. Недописанное удалено.\n\nОстались прежними:\n%1"))
                     .arg(kept.join(QLatin1Char('\n')));
  if (!replaced.isEmpty())
    text += Tr(QT_TRANSLATE_NOOP("Messages", "\n\nУже были заменены:\n%1")).arg(replaced.join(QLatin1Char('\n')));
  return text;
}
inline QString InterruptedSaveLeftAlone(const QString& record, const QString& reason) {
  return Tr(QT_TRANSLATE_NOOP("Messages",
                              "Найдена запись оборванного сохранения, но по ней ничего нельзя сделать. "
                              "Все файлы оставлены как есть.\n%1\n(%2)"))
      .arg(record, reason);
}
inline QString LeftoversRemoved(const QStringList& files) {
  return Tr(QT_TRANSLATE_NOOP("Messages", "Удалены временные файлы, оставшиеся от оборванного сохранения:\n%1"))
      .arg(files.join(QLatin1Char('\n')));
}
// Before a save writes anything: a file of the game that another program changed meanwhile.
inline QString ChangedOnDisk(const QString& path) {
  return Tr(QT_TRANSLATE_NOOP("Messages", "Файл %1 изменён другой программой. Перезаписать?")).arg(path);
}
inline QString UnknownBuild() { return Tr(QT_TRANSLATE_NOOP("Messages", "Неизвестная версия екзешника!")); }
inline QString NoMemoryExe() { return Tr(QT_TRANSLATE_NOOP("Messages", "Не могу выделить память под екзешник")); }
inline QString NoMemoryItemDesc() {
  return Tr(QT_TRANSLATE_NOOP("Messages", "Не мОгу выделить память под описания"));
}
inline QString NoMemoryShopDesc() {
  return Tr(QT_TRANSLATE_NOOP("Messages", "Не мОгу выделить память под Мирандо"));
}
inline QString ExitCaption() { return Tr(QT_TRANSLATE_NOOP("Messages", "Выход")); }
// Line breaks in message texts are LF throughout.
inline QString ExitQuestion() {
  return Tr(QT_TRANSLATE_NOOP("Messages", "Ты чё, в натуре хочешь выйти без сохранения?\n\n      \t     Сохранить?"));
}
inline QString OverflowCaption() { return SaveTroubleCaption(); }
inline QString OverflowWarning() {
  return Tr(QT_TRANSLATE_NOOP("Messages",
      "Ты навешал на стволы Лишку аттачей.\n"
      "Максимально доступное число - см. Хелп.\n"
      "          Лишние аттачи будут игнорированы."));
}
inline QString OpenFilter() {
  return Tr(QT_TRANSLATE_NOOP("Messages", "Екзешник игры|kdl.exe;kdlub.exe;Wf*.exe|Все исполняемые файлы|*.exe"));
}
inline QString OpenDefaultExtension() { return QStringLiteral("Kordale|kdl.exe"); }
inline QString CaptionBase() { return QStringLiteral("Tarvex  0.8"); }

}  // namespace tarvex::msg
