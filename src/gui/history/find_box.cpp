// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/history/find_box.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>

#include <algorithm>

#include "core/game/document.h"
#include "gui/frame/description_texts.h"
#include "gui/frame/dialog_title_bar.h"
#include "gui/frame/history_host.h"
#include "gui/frame/list_filling.h"
#include "gui/frame/translated_text.h"
#include "gui/history/row_search.h"
#include "gui/history/undo_recorder.h"

namespace tarvex {

// Searches whichever of the two lists is on view, starting after its selected row, and has the
// recorder show the row found. The button, Enter and F3 all end in FindNext, which reads the query
// afresh, lets FindNextRow do the matching and writes the outcome into the note under the text.
// The box keeps no search position of its own: the grid's current row is the position.
FindBox::FindBox(HistoryHost& host, UndoRecorder& recorder)
    : QDialog(&host.HostWindow(), Qt::Tool | kDialogTitleBar), host_(host), recorder_(recorder) {
  setObjectName(QStringLiteral("FindBox"));
  auto* prompt = new QLabel(this);
  prompt->setObjectName(QStringLiteral("FindLabel"));
  text_ = new QLineEdit(this);
  text_->setObjectName(QStringLiteral("FindText"));
  text_->setMinimumWidth(220);
  prompt->setBuddy(text_);
  auto* next = new QPushButton(this);
  next->setObjectName(QStringLiteral("FindNextBn"));
  // As the dialog's default button it is pressed by Enter in the text box.
  next->setDefault(true);
  state_ = new QLabel(this);
  state_->setObjectName(QStringLiteral("FindState"));
  // The note of the last search is of the language it was made in: it goes.
  KeepTranslated(this, [this, prompt, next] {
    setWindowTitle(tr("Найти"));
    prompt->setText(tr("Номер или часть имени:"));
    next->setText(tr("Найти далее"));
    state_->clear();
  });

  auto* grid = new QGridLayout(this);
  grid->addWidget(prompt, 0, 0, 1, 2);
  grid->addWidget(text_, 1, 0);
  grid->addWidget(next, 1, 1);
  grid->addWidget(state_, 2, 0, 1, 2);

  connect(next, &QPushButton::clicked, this, &FindBox::FindNext);
  auto* f3 = new QShortcut(QKeySequence(Qt::Key_F3), this);
  connect(f3, &QShortcut::activated, this, &FindBox::FindNext);
}

void FindBox::Open() {
  show();
  raise();
  activateWindow();
  text_->setFocus();
  text_->selectAll();
}

QString FindBox::Query() const { return text_->text(); }

void FindBox::FindNext() {
  const MainWindowComponents& c = host_.Components();
  // isHidden tells whether the list itself was hidden, unlike isVisible, which is also false when
  // a parent window is not shown.
  const bool second_view = c.Annot->isHidden();
  QTableWidget* grid = second_view ? c.AttachesAndOther : c.Annot;
  if (!grid->isEnabled() || grid->rowCount() == 0 || Query().trimmed().isEmpty()) {
    state_->setText(QString());
    return;
  }
  bool wrapped = false;
  // Item rows are found by their long names too, which the list does not show.
  const GameDocument* doc = host_.Document();
  HiddenNames long_names;
  if (!second_view && doc != nullptr) {
    long_names = [doc](int row) {
      // Only rows from 1 up to the first sound row are items. List row 3 is record 2, and its view
      // of the buffer ends at 3 * kDescRecordSize, so a text without an ending can't run into the
      // next record.
      return row >= 1 && row < kFirstSoundRow
                 ? ReadDescText(ByteSpan(doc->ItemDescBuffer).first(std::min<std::size_t>(
                                    doc->ItemDescBuffer.size(), row * kDescRecordSize)),
                                row - 1, DescText::kLongName)
                 : QString();
    };
  }
  // The grid counts from 0, hence the 1. With nothing selected, -1 + 1 gives 0 and the search
  // begins at list row 1.
  const int row = FindNextRow(grid, Query(), grid->currentRow() + 1, &wrapped, long_names);
  if (row < 0) {
    state_->setText(tr("Не найдено: %1").arg(Query().trimmed()));
    return;
  }
  state_->setText(wrapped ? tr("Поиск продолжен с начала списка") : QString());
  recorder_.ShowRow(second_view, row);
}

}  // namespace tarvex
