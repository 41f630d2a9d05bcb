// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's own file dialog words its dates and sizes in the system's locale, whatever language
// the rest of the dialog speaks. This puts them in the program's locale (QLocale's default),
// so a Russian dialog under an English system shows "15.12.2026 14:03", not "12/15/26 2:03 PM".
#pragma once

class QFileDialog;

namespace tarvex {

// Qt's own dialog only (a native one has its own ways); the dialog owns what this adds.
void ShowSizesAndDatesInProgramLocale(QFileDialog& dialog);

}  // namespace tarvex
