// SPDX-License-Identifier: GPL-3.0-or-later
// Finding a row of the item list or of the second list by number or by a part of its name:
// letter case ignored (Cyrillic too), ё the same as е.
#pragma once

#include <QString>
#include <functional>

class QTableWidget;

namespace tarvex {

// The text as compared: case-folded, ё and Ё as е.
QString FoldForSearch(const QString& text);

// Names of a row that the list does not show (an item's long name); empty for none.
using HiddenNames = std::function<QString(int row)>;

// Whether list row `row` (header row 0) matches: the number at the end of its label equals
// the query, a numeric cell equals it (the second list's item numbers), or a name cell or
// the row's hidden name contains it.
bool RowMatches(const QTableWidget* grid, int row, const QString& query,
                const HiddenNames& hidden = {});

// The first matching row after `from`, going on from the top past the last row; -1 when no
// row matches. `wrapped` tells whether the search passed the end.
int FindNextRow(const QTableWidget* grid, const QString& query, int from, bool* wrapped,
                const HiddenNames& hidden = {});

}  // namespace tarvex
