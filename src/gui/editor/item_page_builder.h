// SPDX-License-Identifier: GPL-3.0-or-later
// Builds the controls of the item area from the binding tables: CommonProp's contents and
// one group per page of the page control, each laid out label, box, arrows in columns.
#pragma once

#include <array>
#include <vector>

#include "gui/editor/field_binding.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QTabWidget;

namespace tarvex {

class NumberBox;
class UpDown;

struct ItemPageControls {
  std::array<QGroupBox*, kEditGroupCount> groups{};  // by EditGroup
  std::vector<NumberBox*> boxes;                     // parallel to NumberBindings()
  std::vector<UpDown*> spins;                        // parallel to NumberBindings()
  std::vector<QComboBox*> lists;                     // parallel to ListBindings()
  std::vector<QCheckBox*> flags;                     // parallel to FlagBindings()

  QGroupBox* Group(EditGroup g) const { return groups[static_cast<int>(g)]; }
};

// Every group starts disabled. The group of a page missing from page_control is made
// hidden inside page_control, so every control exists and has its owner.
ItemPageControls BuildItemPages(QGroupBox* common_prop, QTabWidget* page_control);

// For a form scaled down to a small screen, after its smaller point font is set: closer
// rows and columns, and CommonProp's captions a point smaller than the window's font.
void TightenItemPages(const ItemPageControls& controls);

}  // namespace tarvex
