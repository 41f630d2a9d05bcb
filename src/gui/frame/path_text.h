// SPDX-License-Identifier: GPL-3.0-or-later
// Paths between Qt's texts and std::filesystem, without loss on either system, and as the
// system shows them: on Windows with backslashes, as its own dialogs and messages write them.
#pragma once

#include <QDir>
#include <QString>
#include <filesystem>

namespace tarvex {

inline std::filesystem::path PathFromQString(const QString& text) {
#ifdef _WIN32
  return std::filesystem::path(text.toStdWString());
#else
  return std::filesystem::path(text.toStdString());
#endif
}

inline QString QStringFromPath(const std::filesystem::path& path) {
#ifdef _WIN32
  return QString::fromStdWString(std::filesystem::path(path).make_preferred().wstring());
#else
  return QString::fromStdString(path.string());
#endif
}

// A path that Qt spelled with "/" (file dialogs, dropped files) as the system shows it.
inline QString ShownPath(const QString& path) { return QDir::toNativeSeparators(path); }

// A shown path that a word-wrapping label may break after each folder: Qt's line breaking
// breaks after "/" but never after "\\", so a zero-width space follows each backslash.
inline QString WrappablePath(QString shown) {
  return shown.replace(QLatin1Char('\\'), QStringLiteral("\\\u200B"));
}

}  // namespace tarvex
