// SPDX-License-Identifier: GPL-3.0-or-later
// One change of the list of changes in the window's words: the row it concerns as the lists
// label it, the field by its label on the page, the value before and after as the control
// shows it, and where the window shows it.
#pragma once

#include <QString>

#include "core/game/document_changes.h"
#include "gui/frame/main_window_layout.h"

namespace tarvex {

struct ChangePlaceOnView {
  bool second_view = false;
  int row = 0;       // row of the item list or of the second list
  QString control;   // object name of the control that shows the field, empty for none
};

class ChangeTexts {
 public:
  // The baseline and the document must outlive the texts.
  ChangeTexts(const DocumentBytes& baseline, const GameDocument& doc, const MainWindowComponents& c);

  QString Where(const DocumentChange& change) const;
  QString Field(const DocumentChange& change) const;
  QString Before(const DocumentChange& change) const { return Value(change, true); }
  QString After(const DocumentChange& change) const { return Value(change, false); }
  static ChangePlaceOnView PlaceOf(const GameDocument& doc, const DocumentChange& change);

 private:
  QString Value(const DocumentChange& change, bool before) const;
  QString FieldValue(const ItemField& field, std::int64_t stored) const;

  const DocumentBytes& baseline_;
  const GameDocument& doc_;
  const MainWindowComponents& c_;
};

}  // namespace tarvex
