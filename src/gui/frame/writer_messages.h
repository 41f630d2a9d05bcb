// SPDX-License-Identifier: GPL-3.0-or-later
// The texts of the message boxes about the game's writer lock and about saves that could not
// finish in one go.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

namespace tarvex::msg {

// A save that found the game's writer lock held by another program: nothing was written.
inline QString GameBusy(const QString& lock_file) {
  return QCoreApplication::translate("WriterMessages",
                                     "Эту игру сейчас записывает другая программа (%1).\n"
                                     "Ничего не записано, все правки на месте: сохраните ещё раз, "
                                     "когда она закончит.")
      .arg(lock_file);
}
// A rename failed after others had succeeded: the rest waits complete beside the files.
inline QString SaveIncomplete(const QStringList& replaced, const QStringList& waiting) {
  return QCoreApplication::translate("WriterMessages",
                                     "Сохранение не закончено: часть файлов уже заменена, остальные "
                                     "лежат рядом готовыми и будут заменены при следующем открытии "
                                     "игры или при следующем сохранении.\n\nЗаменены:\n%1\n\n"
                                     "Ещё не заменены:\n%2")
      .arg(replaced.join(QLatin1Char('\n')), waiting.join(QLatin1Char('\n')));
}
// Every file was replaced, but the folder could not be flushed to the disk.
inline QString NotDurable(const QString& folder, const QString& reason) {
  return QCoreApplication::translate("WriterMessages",
                                     "Файлы записаны, но папку %1 не удалось сбросить на диск (%2): "
                                     "при отключении питания сохранение может пропасть.")
      .arg(folder, reason);
}
// Before an open: leftovers of a save were found, but the game's writer lock could not be taken.
inline QString LeftoversOfAnotherWriter(const QString& lock_file) {
  return QCoreApplication::translate("WriterMessages",
                                     "Эту игру сейчас записывает другая программа (%1); её файлы "
                                     "не тронуты.")
      .arg(lock_file);
}
inline QString LeftoversNotLocked(const QString& lock_file, const QString& reason) {
  return QCoreApplication::translate("WriterMessages",
                                     "Найдены файлы оборванного сохранения, но папку игры не удалось "
                                     "заблокировать (%1: %2). Все файлы оставлены как есть.")
      .arg(lock_file, reason);
}

}  // namespace tarvex::msg
