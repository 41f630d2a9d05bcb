// SPDX-License-Identifier: GPL-3.0-or-later
// Texts of the window's own that follow the interface language. Qt tells every widget of every
// window when the language changes (QEvent::LanguageChange); a text set through KeepTranslated
// is set now and set again on each such change, for as long as the widget lives.
#pragma once

#include <QStringList>
#include <functional>

class QComboBox;
class QWidget;

namespace tarvex {

// `apply` sets the texts (calling tr() or QCoreApplication::translate() itself); it runs now
// and after every language change that reaches `widget`. Actions have no events of their own:
// keep their texts with the menu or window that shows them.
void KeepTranslated(QWidget* widget, std::function<void()> apply);

// Appends an entry of the window's own to `list`: `source` translated in `context` (both kept
// with the entry, as copies). On each language change the entry's text is
// translated again in place, so the entry chosen stays chosen and no choice is reported.
void AddTranslatedEntry(QComboBox* list, const char* context, const char* source);

// Whether `list` holds exactly the entries `sources` added in `context`, in that order.
bool HoldsTranslatedEntries(const QComboBox& list, const char* context, const QStringList& sources);

}  // namespace tarvex
