// SPDX-License-Identifier: GPL-3.0-or-later
// The item table and the clipboard: the selected cells as tab-separated text with a header
// row (what a spreadsheet pastes), and a pasted block checked cell by cell before anything is
// written, so that a paste changes every cell it names or none.
#pragma once

#include <QModelIndexList>
#include <QString>
#include <QStringList>
#include <vector>

#include "gui/table/item_table_model.h"

class QAbstractProxyModel;

namespace tarvex {

// Tab-separated rows as spreadsheets read and write them: a cell holding a tab, a line break
// or a leading quotation mark is quoted, with its quotation marks doubled; every row ends
// with a line break.
QString TsvText(const std::vector<QStringList>& rows);
// The rows of such a text; CR LF and LF both end a row, and a last empty line is no row.
std::vector<QStringList> ParseTsv(const QString& text);

// The selected cells (indexes of `view`, a proxy of the model) as rows in the view's order:
// the names of the columns that hold a selected cell, then one row per row that holds one;
// cells not selected inside that block are empty.
std::vector<QStringList> CopiedCells(const ItemTableModel& model, const QAbstractProxyModel& view,
                                     const QModelIndexList& selected);

struct PastePlan {
  std::vector<ItemTableModel::CellWrite> writes;  // the cells that change, in order
  QString error;                                  // the first cell that cannot take its text
};

// The block `rows` pasted at the view's row `first_row` and column `first_column`: row by
// row downwards in the view's order. A first row made of column names (or the headers'
// captions) is a header: each column of the block then goes to the column of its name.
PastePlan PlanPaste(const ItemTableModel& model, const QAbstractProxyModel& view, int first_row,
                    int first_column, std::vector<QStringList> rows);

}  // namespace tarvex
