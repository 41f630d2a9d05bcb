// SPDX-License-Identifier: GPL-3.0-or-later
// Filling the two lists from an open game: the item list Annot (items, sounds, burst sounds)
// and the second list AttachesAndOther (relation tables and ammunition-type names).
// Rows are counted as the lists count them: row 0 is the header, so list row r is table row r - 1.
#pragma once

#include <QString>

class QTableWidget;

namespace tarvex {

struct GameDocument;

inline constexpr int kFirstSoundRow = 352;       // sound s is row 352 + s
inline constexpr int kFirstBurstSoundRow = 643;  // burst sound b is row 643 + b
inline constexpr int kAnnotRowCount = 660;       // with the header row

// Column 0 of Annot's row `row` (1..659): "Item   %i", "Sound   %i" or "BurstSound%i".
QString AnnotRowLabel(int row);

// Header row aside, 659 rows; the names decoded from the document.
void FillItemList(QTableWidget* annot, const GameDocument& doc);
// 1 + P + C2 + C3 + T rows in all; the numbers as unsigned decimals, the names decoded.
void FillOtherList(QTableWidget* grid, const GameDocument& doc);

// Sets the text of list row `row`, column `column`, creating the cell when needed. Column 0
// cells look like the fixed column of the desktop's grids and cannot be selected.
void SetListCell(QTableWidget* grid, int row, int column, const QString& text);

}  // namespace tarvex
