// SPDX-License-Identifier: GPL-3.0-or-later
// What an edit in the item pages does to the open document, without any widget: every
// handler tests the window's edit guard, counts the edit, converts and writes the field of
// the selected item at once. The pages call these with the control's text or entry; the
// item table calls the same conversion and store for the item and field of its cell.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <cstdint>
#include <optional>

#include "core/gamedata/item_texts.h"
#include "gui/editor/field_binding.h"

namespace tarvex {

class EditHost;

// The conversion every number box makes: a signed 32-bit decimal with an optional sign.
std::optional<std::int32_t> BoxNumber(const QString& text);

// The numbers a field holds as they are shown: what its bytes take; the rate of fire, as its
// box's two typed characters, 0 to 99 action points.
struct NumberRange {
  std::int64_t low, high;
  bool Holds(std::int64_t n) const { return n >= low && n <= high; }
};
NumberRange RangeOf(const ItemField& field);

class ItemEditRules {
  Q_DECLARE_TR_FUNCTIONS(ItemEditRules)

 public:
  explicit ItemEditRules(EditHost& host) : host_(host) {}

  // The one handler of every plain number box (WeightChange, DamageChange, ArmourDurChange, ...).
  void BoxChange(const NumberBinding& box, const QString& text);
  // Action points per shot typed; shots per 90 action points stored.
  void FireRateChange(const QString& text);
  // Writes like a plain box, then has the window show the item again.
  void PictureChange(const QString& text);

  // The one handler of every drop-down list (ItemClassSelect, CursorTypeSelect,
  // ArmourTypeSelect, ClipKindSelect, ReloadSoundSelect, LocknLoadSoundSelect, WeaponClassSelect,
  // AmmoTypeSelect, ...): the chosen entry converted by the list's field rule and stored.
  void ListSelect(const ListBinding& list, int entry);

  // Any of the sixteen flag boxes: sets or clears its bit of ItemFlags, then counts.
  void FlagClick(const FlagBinding& flag, bool ticked);

  // Routes a box's change or a list's choice to its handler.
  void OnBoxChanged(const NumberBinding& box, const QString& text);
  void OnListChosen(const ListBinding& list, int entry) { ListSelect(list, entry); }

  // The same edits of any item's field, made outside the pages (the item table's cells):
  // `item` instead of the selected one, and no edit guard, which only keeps the pages'
  // filling from being taken for edits. A text that is not a number is reported as a box
  // reports it, but counts no edit: nothing changed. False when nothing was written (no
  // document, no such record for the item, not a number).
  bool EditNumber(const ItemField& field, int item, const QString& text);
  bool ChooseEntry(const ItemField& field, int item, int entry);
  bool SetFlag(const ItemField& field, int item, bool ticked);
  // A name or description of any item rewritten from `text` as its control's change handler
  // rewrites it (the caller has limited the text as the control would); false without a
  // document, or for a shop text of a game without shop texts.
  bool EditText(ItemText which, int item, const QString& text);

 private:
  // The selected item when the guard is set and the item has a record in `table`.
  bool EditableItem(TableEntry table, int& item) const;
  // The box's number, or the conversion error reported.
  std::optional<std::int32_t> Convert(const QString& text);
  // Stores what a control shows (number, entry, tick) by the field's rule; a flag changes
  // only its own bit, a list's whole field is written (LocknLoadSound's high byte is cleared).
  bool Store(const ItemField& field, int item, std::int64_t shown);
  // Guard, count, convert and store: the handler of every number box.
  void NumberEdit(const ItemField& field, const QString& text);
  // After a box's number was stored: a number the field cannot hold keeps its low bits, and
  // the status line says what was written; the next number that fits clears that line.
  void NoteFit(const ItemField& field, int item, std::int32_t number);

  EditHost& host_;
  bool fit_noted_ = false;
};

}  // namespace tarvex
