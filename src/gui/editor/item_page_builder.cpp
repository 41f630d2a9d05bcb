// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/editor/item_page_builder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

#include "gui/frame/translated_text.h"
#include "gui/widgets/entry_sized_combo_box.h"
#include "gui/widgets/number_box.h"
#include "gui/widgets/up_down.h"

namespace tarvex {

namespace {

// Number-box columns per group; the narrow pages read best as one column.
constexpr std::array<int, kEditGroupCount> kColumns = {2, 2, 2, 2, 1, 2, 0, 1};
constexpr int kCellsPerColumn = 3;  // label, box, arrows

QString Utf8(const char* text) { return QString::fromUtf8(text); }
QString Tr(const char* source) { return QCoreApplication::translate("ItemPages", source); }

// Room around and between the cells of a group's grid.
struct Spacing {
  int side, top;     // grid margins; the bottom equals the top
  int across, down;  // between cells
  int column_gap;    // extra room between columns of boxes
  int page_margin;   // around a page's group
};
constexpr Spacing kDesignSpacing = {6, 3, 3, 3, 10, 4};
// A form scaled for a small screen keeps an 8-point font, relatively larger than its
// shrunken groups, so the room between controls gives way; most in CommonProp, whose two
// columns of boxes have the least room.
constexpr Spacing kSmallScreenSpacing = {6, 1, 3, 2, 6, 2};
constexpr Spacing kSmallScreenCommonSpacing = {2, 0, 2, 1, 4, 0};  // on no page
// Room after a page's caption, so that the longest caption of a column does not touch its
// field ("Скорострельность у Мирандо", "Тип боеприпасов"); CommonProp's captions wrap instead.
constexpr int kCaptionGap = 6;

QLabel* NewCaption(const char* text, EditGroup group, QWidget* buddy) {
  auto* label = new QLabel(buddy->parentWidget());
  KeepTranslated(label, [label, text] { label->setText(Tr(text)); });
  label->setBuddy(buddy);
  if (group == EditGroup::kCommonProp) {
    // CommonProp is narrow: its long captions take two lines rather than widen the group.
    label->setWordWrap(true);
  } else {
    label->setContentsMargins(0, 0, kCaptionGap, 0);
  }
  return label;
}

void ApplySpacing(QGridLayout* grid, int columns, const Spacing& s) {
  grid->setContentsMargins(s.side, s.top, s.side, s.top);
  grid->setHorizontalSpacing(s.across);
  grid->setVerticalSpacing(s.down);
  for (int c = 1; c < columns; ++c)
    grid->setColumnMinimumWidth(c * (kCellsPerColumn + 1) - 1, s.column_gap);
}

// A list takes a row of its own: its label, then the list across the remaining cells up to
// the stretching last one, so its width never pulls a box away from its arrows.
void AddList(QGridLayout* grid, int row, int columns, QLabel* label, QComboBox* list) {
  grid->addWidget(label, row, 0);
  grid->addWidget(list, row, 1, 1, columns * (kCellsPerColumn + 1) - 1, Qt::AlignLeft);
}

// Spaces the cells as the design does and pushes everything to the top left.
void FinishGrid(QGridLayout* grid, int columns) {
  const int last = columns * (kCellsPerColumn + 1) - 1;
  ApplySpacing(grid, columns, kDesignSpacing);
  grid->setColumnStretch(last, 1);
  grid->setRowStretch(grid->rowCount(), 1);
}

}  // namespace

ItemPageControls BuildItemPages(QGroupBox* common_prop, QTabWidget* page_control) {
  ItemPageControls c;
  c.groups[static_cast<int>(EditGroup::kCommonProp)] = common_prop;
  common_prop->setEnabled(false);
  for (int g = 1; g < kEditGroupCount; ++g) {
    QWidget* page = page_control->widget(g - 1);
    const auto group_id = static_cast<EditGroup>(g);
    auto* group = new QGroupBox(page ? page : page_control);
    KeepTranslated(group, [group, caption = EditGroupCaption(group_id)] { group->setTitle(Tr(caption)); });
    group->setObjectName(Utf8(EditGroupName(group_id)));
    group->setEnabled(false);
    if (page != nullptr) {
      auto* page_layout = new QVBoxLayout(page);
      const int m = kDesignSpacing.page_margin;
      page_layout->setContentsMargins(m, m, m, m);
      page_layout->addWidget(group);
    } else {
      group->hide();
    }
    c.groups[g] = group;
  }

  std::array<QGridLayout*, kEditGroupCount> grids{};
  std::array<int, kEditGroupCount> next_row{};
  for (int g = 0; g < kEditGroupCount; ++g)
    if (kColumns[g] > 0) grids[g] = new QGridLayout(c.groups[g]);

  for (const ListBinding& b : ListBindings()) {
    const int g = static_cast<int>(b.group);
    auto* list = new EntrySizedComboBox(c.groups[g]);
    list->setObjectName(Utf8(b.list));
    list->setEditable(false);
    list->setMinimumContentsLength(12);
    for (const char* entry : b.entries) AddTranslatedEntry(list, "ListEntries", entry);
    if (b.ammo_types) list->addItem(QString());
    list->setCurrentIndex(-1);
    if (b.hint[0] != '\0') KeepTranslated(list, [list, hint = b.hint] { list->setToolTip(Tr(hint)); });
    QLabel* label = NewCaption(b.label, b.group, list);
    label->setObjectName(Utf8(b.list) + QLatin1String("Caption"));
    AddList(grids[g], next_row[g]++, kColumns[g], label, list);
    c.lists.push_back(list);
  }

  // Boxes fill each group's columns top to bottom, first column first.
  std::array<int, kEditGroupCount> box_count{};
  for (const NumberBinding& b : NumberBindings()) ++box_count[static_cast<int>(b.group)];
  std::array<int, kEditGroupCount> placed{};
  for (const NumberBinding& b : NumberBindings()) {
    const int g = static_cast<int>(b.group);
    auto* box = new NumberBox(c.groups[g]);
    box->setObjectName(Utf8(b.box));
    box->setText(Utf8(b.start_text));
    box->SetTypedMaxLength(b.max_length);
    box->setReadOnly(b.read_only);
    if (b.hint[0] != '\0') KeepTranslated(box, [box, hint = b.hint] { box->setToolTip(Tr(hint)); });
    auto* spin = new UpDown(box, b.minimum, b.maximum, b.step, c.groups[g]);
    spin->setObjectName(Utf8(b.spin));
    QLabel* label = NewCaption(b.label, b.group, box);
    // "Caption", not "Label": the window already has a SoundLabel of its own.
    label->setObjectName(Utf8(b.box) + QLatin1String("Caption"));
    const int rows = (box_count[g] + kColumns[g] - 1) / kColumns[g];
    const int row = next_row[g] + placed[g] % rows;
    const int column = (placed[g] / rows) * (kCellsPerColumn + 1);
    grids[g]->addWidget(label, row, column);
    grids[g]->addWidget(box, row, column + 1, Qt::AlignLeft);
    grids[g]->addWidget(spin, row, column + 2, Qt::AlignLeft);
    ++placed[g];
    c.boxes.push_back(box);
    c.spins.push_back(spin);
  }

  const int flags_group = static_cast<int>(EditGroup::kItemProperties);
  const int flag_rows = static_cast<int>((FlagBindings().size() + 1) / 2);
  int flag_index = 0;
  for (const FlagBinding& f : FlagBindings()) {
    auto* check = new QCheckBox(c.groups[flags_group]);
    KeepTranslated(check, [check, caption = f.caption] { check->setText(Tr(caption)); });
    check->setObjectName(Utf8(f.box));
    grids[flags_group]->addWidget(check, flag_index % flag_rows,
                                  (flag_index / flag_rows) * (kCellsPerColumn + 1), 1,
                                  kCellsPerColumn);
    ++flag_index;
    c.flags.push_back(check);
  }

  for (int g = 0; g < kEditGroupCount; ++g)
    if (grids[g] != nullptr) FinishGrid(grids[g], kColumns[g]);
  return c;
}

void TightenItemPages(const ItemPageControls& controls) {
  for (int g = 0; g < kEditGroupCount; ++g) {
    const bool common = g == static_cast<int>(EditGroup::kCommonProp);
    const Spacing& s = common ? kSmallScreenCommonSpacing : kSmallScreenSpacing;
    QGroupBox* group = controls.groups[g];
    if (auto* grid = qobject_cast<QGridLayout*>(group->layout()))
      ApplySpacing(grid, kColumns[g], s);
    QLayout* page_layout = group->parentWidget()->layout();
    if (!common && page_layout != nullptr)
      page_layout->setContentsMargins(s.page_margin, s.page_margin, s.page_margin, s.page_margin);
  }
  // CommonProp's two columns of boxes leave its captions too little room at the window's
  // font: a point less keeps all but the longest on one line.
  QGroupBox* common = controls.Group(EditGroup::kCommonProp);
  for (QLabel* label : common->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
    QFont font = label->font();
    if (font.pointSizeF() <= 1) continue;  // a pixel-sized font is the design's own
    font.setPointSizeF(font.pointSizeF() - 1);
    label->setFont(font);
  }
}

}  // namespace tarvex
