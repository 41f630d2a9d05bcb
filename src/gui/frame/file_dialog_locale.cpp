// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/frame/file_dialog_locale.h"

#include <QDateTime>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>

namespace tarvex {
namespace {

// QFileSystemModel's columns.
constexpr int kSizeColumn = 1;
constexpr int kDateColumn = 3;

// Sits between the file system model and the dialog's views and replaces only the display text of
// two columns; names, icons and other roles pass through.
class ProgramLocaleTexts final : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;

  QVariant data(const QModelIndex& index, int role) const override {
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    const int column = index.column();
    // The cast gives null for any other source model, and its data then passes unchanged.
    if (role != Qt::DisplayRole || files == nullptr || (column != kSizeColumn && column != kDateColumn))
      return QIdentityProxyModel::data(index, role);
    // The file system model understands only its own indexes, so the proxy's index is mapped
    // first.
    const QModelIndex source = mapToSource(index);
    const QFileInfo info = files->fileInfo(source);
    const QLocale locale;
    if (column == kDateColumn) return locale.toString(info.lastModified(), QLocale::ShortFormat);
    // A folder has no size to show, as in the model's own column.
    if (files->isDir(source)) return QString();
    return locale.formattedDataSize(info.size());
  }
};

}  // namespace

void ShowSizesAndDatesInProgramLocale(QFileDialog& dialog) {
  // The parent argument makes the dialog delete the proxy.
  dialog.setProxyModel(new ProgramLocaleTexts(&dialog));
}

}  // namespace tarvex
