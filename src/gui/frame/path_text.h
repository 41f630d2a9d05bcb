// Paths between Qt's texts and std::filesystem, without loss on either system.
#pragma once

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
  return QString::fromStdWString(path.wstring());
#else
  return QString::fromStdString(path.string());
#endif
}

}  // namespace tarvex
