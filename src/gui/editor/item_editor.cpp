// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/editor/item_editor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QTabWidget>

#include "core/game/document.h"
#include "gui/editor/item_edit_rules.h"
#include "gui/editor/item_field_view.h"
#include "gui/editor/item_page_builder.h"
#include "gui/frame/edit_host.h"
#include "gui/widgets/number_box.h"

namespace tarvex {

// Fills the item pages from the open document and passes the user's changes to ItemEditRules. The
// control vectors run parallel to the binding tables, so one index i finds both a binding and its
// control; a new control must keep that order. Filling a box or ticking a flag in code raises the
// same signals as a user's edit, so the host's edit guard must be off while the show, prepare and
// disable methods run. PrepareClassGroups enables and empties the class pages, after which
// ShowClassOf fills those of the item's class.
struct ItemEditor::Impl {
  EditHost& host;
  ItemEditRules rules;
  // Holds plain pointers; the widgets belong to their parent widgets, not to this struct.
  ItemPageControls controls;

  // Fills every box and list of `group` from the item's records.
  void ShowGroup(EditGroup group, const GameDocument& doc, int item);
  void SetGroupEnabled(EditGroup group, bool on) { controls.Group(group)->setEnabled(on); }
  QString BoxText(std::string_view name) const;
};

namespace {

// An entry outside the list shows no entry; nullopt keeps what the list showed.
void SelectEntry(QComboBox* list, std::optional<int> entry) {
  if (!entry) return;
  // Index -1 deselects: with 5 entries, 0 to 4 can be selected, while 5 or -1 leaves the list
  // blank.
  list->setCurrentIndex(*entry >= 0 && *entry < list->count() ? *entry : -1);
}

// Whether the ammunition list holds the empty entry and then exactly `names`.
bool HoldsNames(const QComboBox& list, const QStringList& names) {
  // The extra one is the empty entry at index 0, so two names need a count of three and name i
  // sits at i + 1.
  if (list.count() != names.size() + 1 || !list.itemText(0).isEmpty()) return false;
  for (int i = 0; i < names.size(); ++i) {
    if (list.itemText(i + 1) != names[i]) return false;
  }
  return true;
}

}  // namespace

// Walks the whole binding tables and picks out the group's rows, because i must stay the index
// into the control vectors.
void ItemEditor::Impl::ShowGroup(EditGroup group, const GameDocument& doc, int item) {
  const auto numbers = NumberBindings();
  for (std::size_t i = 0; i < numbers.size(); ++i)
    if (numbers[i].group == group)
      controls.boxes[i]->setText(ShownNumberText(doc, numbers[i], item));
  const auto lists = ListBindings();
  for (std::size_t i = 0; i < lists.size(); ++i)
    if (lists[i].group == group)
      SelectEntry(controls.lists[i], ShownListEntry(doc, lists[i], item));
}

QString ItemEditor::Impl::BoxText(std::string_view name) const {
  const auto numbers = NumberBindings();
  for (std::size_t i = 0; i < numbers.size(); ++i)
    if (name == numbers[i].box) return controls.boxes[i]->text();
  // A name without a box gives the same empty text as an empty box.
  return QString();
}

ItemEditor::ItemEditor(EditHost& host, QGroupBox* common_prop, QTabWidget* page_control)
    : impl_(new Impl{host, ItemEditRules(host), BuildItemPages(common_prop, page_control)}) {
  Impl& d = *impl_;
  // Connected only after BuildItemPages has put the start texts into the boxes, so those texts
  // never arrive as edits.
  const auto numbers = NumberBindings();
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    // The lambda keeps a reference to this table row, so the binding tables must outlive the
    // connection. The same holds for the lists and flags below.
    const NumberBinding& b = numbers[i];
    connect(d.controls.boxes[i], &QLineEdit::textChanged, this,
            [&d, &b](const QString& text) { d.rules.OnBoxChanged(b, text); });
  }
  // Only the user's choice is an edit; selecting an entry in code raises no event.
  const auto lists = ListBindings();
  for (std::size_t i = 0; i < lists.size(); ++i) {
    const ListBinding& b = lists[i];
    connect(d.controls.lists[i], &QComboBox::activated, this,
            [&d, &b](int entry) { d.rules.OnListChosen(b, entry); });
  }
  const auto flags = FlagBindings();
  for (std::size_t i = 0; i < flags.size(); ++i) {
    const FlagBinding& f = flags[i];
    // Unlike activated, toggled also fires when code changes the tick, so ShowCommon relies on the
    // edit guard to keep its ticks from being stored.
    connect(d.controls.flags[i], &QCheckBox::toggled, this,
            [&d, &f](bool ticked) { d.rules.FlagClick(f, ticked); });
  }
}

// Defined here because the header only declares Impl, and unique_ptr needs the complete type to
// delete it.
ItemEditor::~ItemEditor() = default;

void ItemEditor::TightenForSmallScreen() { TightenItemPages(impl_->controls); }

void ItemEditor::ShowCommon(int item) {
  Impl& d = *impl_;
  d.SetGroupEnabled(EditGroup::kItemProperties, true);
  d.SetGroupEnabled(EditGroup::kCommonProp, true);
  const GameDocument* doc = d.host.Document();
  // Without a document both groups are still enabled, but their controls keep what they showed.
  if (doc == nullptr) return;
  d.ShowGroup(EditGroup::kCommonProp, *doc, item);
  const auto flags = FlagBindings();
  for (std::size_t i = 0; i < flags.size(); ++i)
    d.controls.flags[i]->setChecked(FlagTicked(*doc, flags[i], item));
}

void ItemEditor::ShowClassOf(int item) {
  Impl& d = *impl_;
  const GameDocument* doc = d.host.Document();
  // A missing document is treated as no class, so the cases that dereference doc run only when
  // there is one.
  const ClassBand band = doc != nullptr ? ClassBandOf(item) : ClassBand::kNone;
  switch (band) {
    case ClassBand::kWeapon:
      // Has to come before the ShowGroup calls: it empties the controls of all class groups and
      // would wipe freshly filled values if it ran later.
      PrepareClassGroups(QStringLiteral("Weapon"));
      d.ShowGroup(EditGroup::kWeaponTab1, *doc, item);
      d.ShowGroup(EditGroup::kWeaponTab2, *doc, item);
      break;
    case ClassBand::kMagazine:
      PrepareClassGroups(QStringLiteral("Ammo"));
      d.ShowGroup(EditGroup::kAmmoTab, *doc, item);
      break;
    case ClassBand::kExplosive:
      PrepareClassGroups(QStringLiteral("Explosive"));
      d.ShowGroup(EditGroup::kExplosiveTab, *doc, item);
      break;
    case ClassBand::kArmour:
      PrepareClassGroups(QStringLiteral("Armor"));
      d.ShowGroup(EditGroup::kArmorTab, *doc, item);
      break;
    case ClassBand::kNone:
      PrepareClassGroups(QString());
      break;
  }
}

// A kind that matches none of the four words exactly, such as the empty string, disables every
// class group.
void ItemEditor::PrepareClassGroups(const QString& kind) {
  Impl& d = *impl_;
  const bool weapon = kind == QLatin1String("Weapon");
  d.SetGroupEnabled(EditGroup::kAmmoTab, kind == QLatin1String("Ammo"));
  d.SetGroupEnabled(EditGroup::kWeaponTab1, weapon);
  d.SetGroupEnabled(EditGroup::kWeaponTab2, weapon);
  d.SetGroupEnabled(EditGroup::kArmorTab, kind == QLatin1String("Armor"));
  d.SetGroupEnabled(EditGroup::kExplosiveTab, kind == QLatin1String("Explosive"));
  // Follows the weapon kind, but ShowClassOf fills nothing in this group.
  d.SetGroupEnabled(EditGroup::kAttachTab, weapon);

  // The class controls are emptied, lists included, so a disabled group never shows
  // another item's figures; MirandoFireRate keeps the last weapon's.
  const auto numbers = NumberBindings();
  for (std::size_t i = 0; i < numbers.size(); ++i)
    if (IsClassGroup(numbers[i].group) && !numbers[i].kept_when_hidden)
      d.controls.boxes[i]->setText(QString());
  const auto lists = ListBindings();
  for (std::size_t i = 0; i < lists.size(); ++i)
    if (IsClassGroup(lists[i].group)) d.controls.lists[i]->setCurrentIndex(-1);
}

// Only the class controls are emptied; the common group is disabled with the last item's values
// still in it.
void ItemEditor::DisableItemGroups() {
  impl_->SetGroupEnabled(EditGroup::kItemProperties, false);
  impl_->SetGroupEnabled(EditGroup::kCommonProp, false);
  PrepareClassGroups(QString());
}

void ItemEditor::SetAmmoTypeNames(const QStringList& names) {
  const auto lists = ListBindings();
  for (std::size_t i = 0; i < lists.size(); ++i) {
    if (!lists[i].ammo_types) continue;
    QComboBox* list = impl_->controls.lists[i];
    if (HoldsNames(*list, names)) continue;  // another file with the same names
    // clear() loses the selection, so the index is kept and restored. It is the position that
    // survives, not the name: entry 5 stays selected if the new list has at least 5 names, and
    // with 3 names the list of 4 entries shows none.
    const int shown = list->currentIndex();
    list->clear();
    list->addItem(QString());
    list->addItems(names);
    list->setCurrentIndex(shown < list->count() ? shown : -1);
  }
}

void ItemEditor::SetAmmoTypeName(int k, const QString& name) {
  const auto lists = ListBindings();
  for (std::size_t i = 0; i < lists.size(); ++i) {
    QComboBox* list = impl_->controls.lists[i];
    // The empty entry shifts the names by one, so k = 0 renames entry 1. The bounds leave the
    // empty entry alone and ignore a k beyond the list.
    if (lists[i].ammo_types && k >= 0 && k + 1 < list->count()) list->setItemText(k + 1, name);
  }
}

QString ItemEditor::Graphic1Text() const { return impl_->BoxText("Graphic1"); }
QString ItemEditor::PictureText() const { return impl_->BoxText("Picture"); }

}  // namespace tarvex
