// SPDX-License-Identifier: GPL-3.0-or-later
// How the limited text boxes measure and cut what the user puts in. The stored texts keep
// CR LF line breaks, so a memo counts every line break as two characters.
#pragma once

#include <QString>

class QKeyEvent;

namespace tarvex {

// LF and the Unicode line and paragraph separators: the breaks a text document holds.
bool IsLineBreak(QChar c);
// CR LF, lone CR, lone LF and Unicode line and paragraph separators, each as one LF.
QString NormalizeLineBreaks(const QString& text);
// Length of a text whose line breaks count as CR LF.
qsizetype WindowsLength(const QString& text);
// The longest start of `text` whose WindowsLength is at most `room` (normalised line breaks).
QString CutToWindowsLength(const QString& text, qsizetype room);
// The text before its first line break.
QString FirstLine(const QString& text);

// A key the edit boxes would type as text (not Backspace, Delete, Escape or other controls).
bool TypesText(const QKeyEvent* event);

}  // namespace tarvex
