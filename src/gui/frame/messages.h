// The texts of the main window's message boxes.
#pragma once

#include <QString>
#include <QStringList>

namespace tarvex::msg {

inline QString SmallError() { return QStringLiteral("Ошибочка!!!"); }
inline QString BigError() { return QStringLiteral("Ошибище!!!"); }
inline QString CannotOpen(const QString& path) {
  return QStringLiteral("Не могу открыть файл ") + path;
}
inline QString CannotOpenFolder(const QString& path) {
  return QStringLiteral("Не могу открыть папку ") + path;
}
inline QString CannotWrite(const QString& path) {
  return QStringLiteral("Не могу записать файл ") + path;
}
// After a save whose files were all written but could not all be put in place (the folder
// changed under it): which files are new and which kept their old content.
inline QString PartlySaved(const QStringList& replaced, const QStringList& kept) {
  return QStringLiteral("Сохранение прервано: часть файлов уже заменена.\n\nЗаменены:\n") +
         replaced.join(QLatin1Char('\n')) + QStringLiteral("\n\nОстались прежними:\n") +
         kept.join(QLatin1Char('\n'));
}
// Before a game opens: what a save that the program did not live to finish had left, and
// what was done with it. Each text names the files.
inline QString SaveTroubleCaption() { return QStringLiteral("Косячёк"); }
inline QString InterruptedSaveFinished(const QStringList& files) {
  return QStringLiteral("Прошлое сохранение оборвалось на полпути (программа была закрыта или упала).\n"
                        "Оно доведено до конца, теперь все файлы новые:\n") +
         files.join(QLatin1Char('\n'));
}
inline QString InterruptedSaveUndone(const QStringList& kept, const QStringList& replaced) {
  QString text = QStringLiteral("Прошлое сохранение оборвалось на полпути, а его временный файл пропал "
                                "или испорчен. Недописанное удалено.\n\nОстались прежними:\n") +
                 kept.join(QLatin1Char('\n'));
  if (!replaced.isEmpty()) text += QStringLiteral("\n\nУже были заменены:\n") + replaced.join(QLatin1Char('\n'));
  return text;
}
inline QString InterruptedSaveLeftAlone(const QString& record, const QString& reason) {
  return QStringLiteral("Найдена запись оборванного сохранения, но по ней ничего нельзя сделать. "
                        "Все файлы оставлены как есть.\n") +
         record + QStringLiteral("\n(") + reason + QLatin1Char(')');
}
inline QString LeftoversRemoved(const QStringList& files) {
  return QStringLiteral("Удалены временные файлы, оставшиеся от оборванного сохранения:\n") +
         files.join(QLatin1Char('\n'));
}
// Before a save writes anything: a file of the game that another program changed meanwhile.
inline QString ChangedOnDisk(const QString& path) {
  return QStringLiteral("Файл ") + path + QStringLiteral(" изменён другой программой. Перезаписать?");
}
inline QString UnknownBuild() { return QStringLiteral("Неизвестная версия екзешника!"); }
inline QString NoMemoryExe() { return QStringLiteral("Не могу выделить память под екзешник"); }
inline QString NoMemoryItemDesc() {
  return QStringLiteral("Не мОгу выделить память под описания");
}
inline QString NoMemoryShopDesc() {
  return QStringLiteral("Не мОгу выделить память под Мирандо");
}
inline QString ExitCaption() { return QStringLiteral("Выход"); }
// Line breaks in message texts are LF throughout.
inline QString ExitQuestion() {
  return QStringLiteral("Ты чё, в натуре хочешь выйти без сохранения?\n\n      \t     Сохранить?");
}
inline QString OverflowCaption() { return QStringLiteral("Косячёк"); }
inline QString OverflowWarning() {
  return QStringLiteral(
      "Ты навешал на стволы Лишку аттачей.\n"
      "Максимально доступное число - см. Хелп.\n"
      "          Лишние аттачи будут игнорированы.");
}
inline QString OpenFilter() {
  return QStringLiteral("Екзешник игры|kdl.exe;kdlub.exe;Wf*.exe|Все исполняемые файлы|*.exe");
}
inline QString OpenDefaultExtension() { return QStringLiteral("Kordale|kdl.exe"); }
inline QString CaptionBase() { return QStringLiteral("Tarvex  0.8"); }

}  // namespace tarvex::msg
