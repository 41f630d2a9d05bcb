// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/mod_files/mod_conflict_dialog.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tarvex {

namespace {

// The value as the mods library shows it, its yes and no in the window's language.
QString ValueText(const std::string& shown) {
  if (shown == "yes") return ModConflictDialog::tr("да");
  if (shown == "no") return ModConflictDialog::tr("нет");
  return QString::fromStdString(shown);
}

constexpr int kFirstChoiceColumn = 2;  // the game's; each mod's after it

}  // namespace

// Group r in rows_ belongs to conflicts[r], which is what lets Choices answer in the order of the
// conflicts. `places` needs an entry for each conflict, as it is indexed unchecked, and `mods`
// must follow the order of each conflict's values, since both are matched to columns by index.
ModConflictDialog::ModConflictDialog(const mods::ModConflicts& conflicts, const std::vector<QString>& places,
                                     const std::vector<QString>& mods, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("ModConflictDialog"));
  setWindowTitle(tr("Конфликты модов"));
  auto* layout = new QVBoxLayout(this);
  auto* text = new QLabel(tr("Моды расходятся с игрой или друг с другом. Конфликтов: %1. Выберите для каждого, "
                             "чьё значение применить; Отмена не меняет ничего.")
                              .arg(conflicts.size()),
                          this);
  text->setWordWrap(true);
  layout->addWidget(text);

  // Place, field and game, then the mods: two mods make 2 + 1 + 2 = 5 columns.
  auto* table = new QTableWidget(static_cast<int>(conflicts.size()), kFirstChoiceColumn + 1 + static_cast<int>(mods.size()), this);
  table->setObjectName(QStringLiteral("ConflictTable"));
  QStringList headers{tr("Где"), tr("Поле"), tr("Игра")};
  for (const QString& m : mods) headers.append(m);
  table->setHorizontalHeaderLabels(headers);
  table->verticalHeader()->hide();
  table->setSelectionMode(QAbstractItemView::NoSelection);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  for (int r = 0; r < static_cast<int>(conflicts.size()); ++r) {
    const mods::ModConflict& c = conflicts[static_cast<std::size_t>(r)];
    table->setItem(r, 0, new QTableWidgetItem(places[static_cast<std::size_t>(r)]));
    table->setItem(r, 1, new QTableWidgetItem(QString::fromStdString(c.fields)));
    // Radio buttons with a common parent exclude one another by default; a group for each row
    // limits that to the row.
    auto* group = new QButtonGroup(this);
    const auto choice = [&](int side, const std::string& value) {
      auto* button = new QRadioButton(ValueText(value), table);
      button->setObjectName(QStringLiteral("Choice_%1_%2").arg(r).arg(side == mods::ModApplication::kGame ? 0 : side + 1));
      group->addButton(button, side + 1);  // ids from 0: -1 asks the group for one of its own
      // The game's side is -1, so it lands in column 2 with id 0, and mod 1 in column 4 with id 2.
      table->setCellWidget(r, kFirstChoiceColumn + 1 + side, button);
      return button;
    };
    // The game's value is kept unless the user picks a mod.
    choice(mods::ModApplication::kGame, c.game)->setChecked(true);
    // A mod without a value for this field gets no button, so its cell stays blank and it cannot
    // be chosen in this row.
    for (std::size_t m = 0; m < c.values.size(); ++m)
      if (c.values[m]) choice(static_cast<int>(m), *c.values[m]);
    rows_.push_back(group);
  }
  table->resizeColumnsToContents();
  layout->addWidget(table);

  auto* all = new QHBoxLayout;
  const auto take_all = [&](int side, const QString& label, const QString& name) {
    auto* button = new QPushButton(label, this);
    button->setObjectName(name);
    // The side is captured by value, because the lambda's parameter is gone by the time the button
    // is clicked.
    connect(button, &QPushButton::clicked, this, [this, side] { TakeAllFrom(side); });
    all->addWidget(button);
  };
  take_all(mods::ModApplication::kGame, tr("Всё из игры"), QStringLiteral("AllFromGame"));
  for (std::size_t m = 0; m < mods.size(); ++m)
    take_all(static_cast<int>(m), tr("Всё из %1").arg(mods[m]), QStringLiteral("AllFromMod_%1").arg(m));
  all->addStretch();
  layout->addLayout(all);

  auto* buttons = new QDialogButtonBox(this);
  QPushButton* apply = buttons->addButton(tr("Применить"), QDialogButtonBox::AcceptRole);
  apply->setObjectName(QStringLiteral("ApplyChoices"));
  QPushButton* cancel = buttons->addButton(tr("Отмена"), QDialogButtonBox::RejectRole);
  cancel->setObjectName(QStringLiteral("CancelChoices"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  resize(720, 420);
}

std::vector<int> ModConflictDialog::Choices() const {
  std::vector<int> choices;
  // Undoes the shift of the ids: 0 becomes -1, the game, and 2 becomes mod 1. The constructor
  // checks the game's button in every row and an exclusive group keeps one checked, so there is
  // always an id to read.
  for (const QButtonGroup* group : rows_) choices.push_back(group->checkedId() - 1);
  return choices;
}

void ModConflictDialog::TakeAllFrom(int side) {
  for (QButtonGroup* group : rows_) {
    // A mod with no button in this row gives null here, and the row keeps the choice it had. The
    // game has a button in every row, so its side resets them all.
    if (QAbstractButton* button = group->button(side + 1)) button->setChecked(true);
  }
}

}  // namespace tarvex
