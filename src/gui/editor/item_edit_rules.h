// What an edit in the item pages does to the open document, without any widget: every
// handler tests the window's edit guard, counts the edit, converts and writes the field of
// the selected item at once. The pages call these with the control's text or entry.
#pragma once

#include <QString>

#include "gui/editor/field_binding.h"

namespace tarvex {

class EditHost;

class ItemEditRules {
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

 private:
  // The selected item when the guard is set and the item has a record in `table`.
  bool EditableItem(TableEntry table, int& item) const;
  // Guard, count and convert; false when the handler has to stop.
  bool BeginNumberEdit(TableEntry table, const QString& text, int& item, std::int32_t& number);

  EditHost& host_;
};

}  // namespace tarvex
