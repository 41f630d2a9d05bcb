// SPDX-License-Identifier: GPL-3.0-or-later
// Every item as a row and every field as a column, read from the open document whenever the
// view asks, so the table always shows the bytes as they are. Edits go through the item
// pages' edit rules; each is one table edit for the host (one undo step). Cells that differ
// from the game as last opened or saved are marked.
#pragma once

#include <QAbstractTableModel>
#include <QFont>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

#include "gui/editor/item_edit_rules.h"
#include "gui/table/item_table_columns.h"

namespace tarvex {

class EditHost;
class TableHost;
struct GameDocument;

class ItemTableModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  // Numbers as numbers, texts as texts, nothing for a cell without a record.
  static constexpr int kSortRole = Qt::UserRole;

  ItemTableModel(EditHost& edits, TableHost& host, QObject* parent = nullptr);

  // Another document (or none): every row anew.
  void Reset();
  // The document's bytes changed: names, list texts and marks read again, every cell repainted.
  void Refresh();
  // The interface language changed: the lists' entries and the headers' hints anew.
  void Retranslate();
  // True while the table itself writes (its own refresh follows).
  bool Editing() const { return editing_; }
  void SetMarkFont(const QFont& bold) { bold_ = bold; }

  static int ItemOfRow(int row) { return row; }
  static const TableColumn& Column(int column) { return TableColumns()[static_cast<std::size_t>(column)]; }
  // What a copy gives: the number, the list entry's text (the stored number when no entry
  // shows it), 1 or 0 for a flag, the name or description (line breaks and all); empty
  // without a record.
  QString CellText(int item, int column) const;
  // A text, number, list or flag cell of an item that has the field's record (shop texts:
  // a game with them).
  bool Editable(int item, int column) const;
  // The cell's bytes differ from the game as last opened or saved.
  bool Differs(int item, int column) const;
  // A list column's entries, as the page's list offers them.
  QStringList Entries(int column) const;
  bool NameContains(int item, const QString& text) const;

  // A text to be pasted into a cell, checked without writing anything.
  struct CellCheck {
    enum Outcome { kSame, kWrite, kError } outcome = kSame;
    QVariant value;  // kWrite: the number's text, the list entry or the tick
    QString error;   // kError: what is wrong with the text
  };
  CellCheck Check(int item, int column, const QString& text) const;
  // "предмет 3, столбец «Вес» (Weight), значение «300»: " and what is wrong.
  static QString CellProblem(int item, int column, const QString& text, const QString& error);
  struct CellWrite {
    int item;
    int column;
    QVariant value;
  };
  // The writes as one table edit; false when any was not written.
  bool Apply(const std::vector<CellWrite>& writes);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;

 signals:
  // A text typed into a cell was refused (not a number, a number the field cannot hold):
  // nothing was written; `text` says why.
  void EditRefused(const QString& text);

 private:
  const GameDocument* Doc() const;
  std::optional<std::int64_t> Stored(int item, const ItemField& f) const;
  std::optional<std::int64_t> BaselineStored(int item, const ItemField& f) const;
  QString TextOfStored(int column, std::int64_t stored) const;
  // The value a write of `value` into the cell would leave stored.
  std::optional<std::int64_t> StoredAfter(int item, int column, const QVariant& value) const;
  bool WriteCell(int item, int column, const QVariant& value);
  void ReadNames();
  void ReadEntries();

  EditHost& edits_;
  TableHost& host_;
  ItemEditRules rules_;
  bool editing_ = false;
  QFont bold_;
  std::vector<QStringList> entries_;  // per column; list columns only
  std::array<QStringList, kItemTextCount> texts_;          // per ItemText, per item
  std::array<std::vector<bool>, kItemTextCount> text_differs_;
  int rows_ = 0;
};

}  // namespace tarvex
