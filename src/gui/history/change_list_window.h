// SPDX-License-Identifier: GPL-3.0-or-later
// Правка → Изменения…: every field whose bytes differ from the files as last opened or saved,
// one row per field (item, field, before, after), read afresh from the buffers whenever the
// document changes while the window is open. A double click shows the item of the row.
#pragma once

#include <QAbstractTableModel>
#include <QDialog>
#include <memory>
#include <vector>

#include "core/game/document_changes.h"

class QLabel;
class QTableView;

namespace tarvex {

class ChangeTexts;
class EditMenu;
class HistoryHost;

// The rows are formatted when the view asks for them, so a long list costs only its search.
class ChangeListModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit ChangeListModel(QObject* parent);
  ~ChangeListModel() override;
  void Reset(std::vector<DocumentChange> changes, std::unique_ptr<ChangeTexts> texts);
  const std::vector<DocumentChange>& Changes() const { return changes_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  std::vector<DocumentChange> changes_;
  std::unique_ptr<ChangeTexts> texts_;
};

class ChangeListWindow : public QDialog {
  Q_OBJECT

 public:
  ChangeListWindow(HistoryHost& host, EditMenu& menu);
  // Reads the differences again.
  void Refresh();
  const ChangeListModel& Model() const { return *model_; }
  // Shows the item (or row) of list row `index`, as a double click on it does.
  void ShowChange(int index);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  HistoryHost& host_;
  EditMenu& menu_;
  ChangeListModel* model_ = nullptr;
  QTableView* view_ = nullptr;
  QLabel* summary_ = nullptr;
};

}  // namespace tarvex
