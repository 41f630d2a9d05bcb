// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/history/row_search.h"

#include <QTableWidget>

namespace tarvex {
namespace {

// Decides whether a list row matches a query and walks the rows in a circle to find the next one
// that does. Rows are list rows from 1, one more than the grid's own numbers, and both sides of a
// text comparison are folded first.
QString Cell(const QTableWidget* grid, int row, int column) {
  const QTableWidgetItem* cell = grid->item(row - 1, column);
  return cell != nullptr ? cell->text() : QString();
}

// "Item   12" -> 12, "BurstSound3" -> 3; -1 without a number at the end.
int LabelNumber(const QString& label) {
  int start = static_cast<int>(label.size());
  while (start > 0 && label[start - 1].isDigit()) --start;
  // The conversion also fails for an empty tail or a number too large for int, and both give -1.
  bool ok = false;
  const int n = label.mid(start).toInt(&ok);
  return ok ? n : -1;
}

}  // namespace

QString FoldForSearch(const QString& text) {
  QString folded = text.toCaseFolded();
  folded.replace(QChar(0x0451), QChar(0x0435));  // ё -> е (Ё folds to ё first)
  return folded;
}

bool RowMatches(const QTableWidget* grid, int row, const QString& query, const HiddenNames& hidden) {
  const QString wanted = FoldForSearch(query.trimmed());
  // Every text contains the empty text, so a blank query would match all rows.
  if (wanted.isEmpty()) return false;
  bool numeric = false;
  const int number = wanted.toInt(&numeric);
  // Without the test for negatives a query of -1 would match labels that have no number.
  if (numeric && number >= 0 && LabelNumber(Cell(grid, row, 0)) == number) return true;
  for (int column = 1; column < grid->columnCount(); ++column) {
    const QString text = Cell(grid, row, column);
    bool cell_numeric = false;
    text.toInt(&cell_numeric);
    if (cell_numeric) {
      // A query of 1 must not find a cell holding 12.
      if (numeric && text.trimmed() == wanted) return true;  // item numbers match whole
    } else if (FoldForSearch(text).contains(wanted)) {
      return true;
    }
  }
  return hidden && FoldForSearch(hidden(row)).contains(wanted);
}

int FindNextRow(const QTableWidget* grid, const QString& query, int from, bool* wrapped,
                const HiddenNames& hidden) {
  const int rows = grid->rowCount();  // list rows 1..rows
  *wrapped = false;
  // With 5 rows and `from` 3 the order is 4, 5, 1, 2, 3, so the starting row is tried last.
  for (int step = 1; step <= rows; ++step) {
    int row = from + step;
    if (row > rows) {
      row -= rows;
      *wrapped = true;
    }
    if (RowMatches(grid, row, query, hidden)) return row;
  }
  return -1;
}

}  // namespace tarvex
