// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/table/item_table_clipboard.h"

#include <QAbstractProxyModel>
#include <QCoreApplication>
#include <algorithm>
#include <set>

namespace tarvex {

namespace {

// Turns table cells into tab-separated text and back, and plans a paste without writing to the
// table. CopiedCells makes a header and rows from a selection and TsvText writes them out;
// ParseTsv reads such text and PlanPaste checks its cells against the model. The resulting plan
// carries either an error or the writes for the caller to make. Rows are those of the view and are
// mapped through the proxy to items, so copying and pasting follow the order on screen.
QString TsvCell(const QString& cell) {
  // A quotation mark matters to ParseTsv only at the start of a cell, so 5" goes out as it is,
  // while "a becomes """a".
  const bool quote = cell.startsWith(QLatin1Char('"')) || cell.contains(QLatin1Char('\t')) ||
                     cell.contains(QLatin1Char('\n')) || cell.contains(QLatin1Char('\r'));
  if (!quote) return cell;
  QString quoted = cell;
  quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
  return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString Quoted(const QString& text) { return QStringLiteral("«") + text + QStringLiteral("»"); }

bool IsHeader(const QStringList& row) {
  if (row.isEmpty()) return false;
  std::set<int> seen;
  for (const QString& name : row) {
    const int column = FindTableColumn(name);
    // One unknown or repeated name makes the whole row data, as a column can be the target of only
    // one cell in a line.
    if (column < 0 || !seen.insert(column).second) return false;
  }
  return true;
}

}  // namespace

QString TsvText(const std::vector<QStringList>& rows) {
  QString text;
  for (const QStringList& row : rows) {
    for (int i = 0; i < row.size(); ++i) {
      if (i > 0) text += QLatin1Char('\t');
      text += TsvCell(row[i]);
    }
    // Every row ends in a line break, the last one too; ParseTsv does not take that for a further
    // row.
    text += QLatin1Char('\n');
  }
  return text;
}

std::vector<QStringList> ParseTsv(const QString& text) {
  std::vector<QStringList> rows;
  QStringList row;
  QString cell;
  qsizetype i = 0;
  const qsizetype n = text.size();
  // True while a row has begun and not been ended by a line break: "a" and "a" with a line break
  // both give one row, and a second line break adds a row with one empty cell.
  bool row_open = false;
  while (i < n) {
    row_open = true;
    // After the closing mark the cell is normally no longer empty, so what follows is added as
    // plain text: "a"b reads as ab.
    if (cell.isEmpty() && text[i] == QLatin1Char('"')) {
      // A quoted cell runs to the quotation mark not doubled.
      ++i;
      while (i < n) {
        if (text[i] == QLatin1Char('"')) {
          if (i + 1 < n && text[i + 1] == QLatin1Char('"')) {
            cell += QLatin1Char('"');
            i += 2;
            continue;
          }
          // Steps over the closing mark. A cell never closed runs to the end of the text, tabs and
          // line breaks included.
          ++i;
          break;
        }
        cell += text[i++];
      }
      continue;
    }
    const QChar c = text[i++];
    if (c == QLatin1Char('\t')) {
      row.append(std::exchange(cell, QString()));
    } else if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
      // A carriage return with a line feed is one break, not two; either alone ends a row as well.
      if (c == QLatin1Char('\r') && i < n && text[i] == QLatin1Char('\n')) ++i;
      row.append(std::exchange(cell, QString()));
      rows.push_back(std::exchange(row, QStringList()));
      row_open = false;
    } else {
      cell += c;
    }
  }
  if (row_open) {
    row.append(cell);
    rows.push_back(row);
  }
  return rows;
}

std::vector<QStringList> CopiedCells(const ItemTableModel& model, const QAbstractProxyModel& view,
                                     const QModelIndexList& selected) {
  // The sets sort the selection and drop repeats, whatever order it was made in. The output is the
  // grid of all rows and columns touched: cells (2, 1) and (4, 3) give two names and two lines of
  // two cells, with the unselected crossings empty.
  std::set<int> rows, columns;
  std::set<std::pair<int, int>> cells;
  for (const QModelIndex& index : selected) {
    rows.insert(index.row());
    columns.insert(index.column());
    cells.insert({index.row(), index.column()});
  }
  std::vector<QStringList> out;
  if (cells.empty()) return out;
  QStringList header;
  for (int c : columns) header.append(ItemTableModel::Column(c).name);
  out.push_back(header);
  for (int r : rows) {
    const int item = ItemTableModel::ItemOfRow(view.mapToSource(view.index(r, 0)).row());
    QStringList line;
    for (int c : columns) line.append(cells.count({r, c}) != 0 ? model.CellText(item, c) : QString());
    out.push_back(line);
  }
  return out;
}

// Stops at the first problem. Writes planned before it stay in the plan, so the caller must look
// at the error before using them.
PastePlan PlanPaste(const ItemTableModel& model, const QAbstractProxyModel& view, int first_row,
                    int first_column, std::vector<QStringList> rows) {
  PastePlan plan;
  if (rows.empty()) return plan;
  std::vector<int> columns;
  // With a header the names decide the columns and first_column is not used; the header is then
  // removed so that the first data line falls on first_row.
  if (IsHeader(rows.front())) {
    for (const QString& name : rows.front()) columns.push_back(FindTableColumn(name));
    rows.erase(rows.begin());
  }
  const int column_count = model.columnCount();
  const int row_count = view.rowCount();
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const QStringList& line = rows[r];
    const int view_row = first_row + static_cast<int>(r);
    for (int i = 0; i < line.size(); ++i) {
      const QString& text = line[i];
      // Without a header, cell 2 of a line pasted at column 4 goes to column 6. A cell beyond the
      // header's names gets column_count, which the next check reports as past the last column.
      const int column = columns.empty() ? first_column + i
                         : i < static_cast<int>(columns.size()) ? columns[static_cast<std::size_t>(i)]
                                                                 : column_count;
      if (column >= column_count) {
        plan.error = QCoreApplication::translate("tarvex::ItemTableWindow", "значение %1 в строке %2 вставки приходится за последним столбцом таблицы")
                         .arg(Quoted(text))
                         .arg(r + 1);
        return plan;
      }
      if (view_row >= row_count) {
        plan.error = QCoreApplication::translate("tarvex::ItemTableWindow", "столбец %1, значение %2: за последней строкой таблицы")
                         .arg(ColumnTitle(ItemTableModel::Column(column)), Quoted(text));
        return plan;
      }
      const int item = ItemTableModel::ItemOfRow(view.mapToSource(view.index(view_row, 0)).row());
      const ItemTableModel::CellCheck check = model.Check(item, column, text);
      if (check.outcome == ItemTableModel::CellCheck::kError) {
        plan.error = ItemTableModel::CellProblem(item, column, text, check.error);
        return plan;
      }
      // A cell whose check gives neither an error nor a write is passed over and adds nothing to
      // the plan.
      if (check.outcome == ItemTableModel::CellCheck::kWrite) plan.writes.push_back({item, column, check.value});
    }
  }
  return plan;
}

}  // namespace tarvex
