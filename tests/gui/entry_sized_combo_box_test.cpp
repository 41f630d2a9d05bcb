// SPDX-License-Identifier: GPL-3.0-or-later
// The drop-down list sized by its entries: the same size as a QComboBox adjusting to its
// contents, through every change of entries and font, without building its popup early.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QHBoxLayout>
#include <QPixmap>
#include <QTest>
#include <functional>

#include "gui/widgets/entry_sized_combo_box.h"

namespace tarvex {
namespace {

struct SizeCase {
  const char* name;
  int minimum_length;
  std::function<void(QComboBox&)> change;  // applied to both lists
};

class EntrySizedComboBoxTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(EntrySizedComboBoxTest, SizedAsQtsListThatAdjustsToItsContents) {
  const SizeCase& c = GetParam();
  QWidget window;
  auto* layout = new QHBoxLayout(&window);
  auto* list = new EntrySizedComboBox(&window);
  auto* reference = new QComboBox(&window);
  reference->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  for (QComboBox* l : {static_cast<QComboBox*>(list), reference}) {
    l->setMinimumContentsLength(c.minimum_length);
    l->addItems({QStringLiteral("нет"), QStringLiteral("да")});
    layout->addWidget(l, 0, Qt::AlignLeft);
  }
  window.resize(900, 100);  // room for the widest list
  window.show();
  QApplication::processEvents();
  ASSERT_EQ(list->sizeHint(), reference->sizeHint());

  for (QComboBox* l : {static_cast<QComboBox*>(list), reference}) c.change(*l);
  QTest::qWait(50);  // Qt's list adjusts its size on a timer
  EXPECT_EQ(list->sizeHint(), reference->sizeHint());
  EXPECT_EQ(list->minimumSizeHint(), reference->minimumSizeHint());
  EXPECT_EQ(list->size(), reference->size());  // the layout follows the new size too
}

QString Long() { return QStringLiteral("Интегрирован в ствол и приклад оружия навсегда"); }

INSTANTIATE_TEST_SUITE_P(
    Changes, EntrySizedComboBoxTest,
    ::testing::Values(
        SizeCase{"LongEntryAdded", 8, [](QComboBox& l) { l.addItem(Long()); }},
        SizeCase{"WithoutMinimumLength", 0, [](QComboBox& l) { l.addItem(Long()); }},
        SizeCase{"EntriesReplaced", 12,
                 [](QComboBox& l) {
                   l.clear();
                   l.addItems({Long(), QStringLiteral("x")});
                 }},
        SizeCase{"AllRemoved", 0, [](QComboBox& l) { l.clear(); }},
        SizeCase{"EntryTextChanged", 0, [](QComboBox& l) { l.setItemText(1, Long()); }},
        SizeCase{"EntryRemoved", 0,
                 [](QComboBox& l) {
                   l.addItem(Long());
                   l.removeItem(2);
                 }},
        SizeCase{"FontChanged", 8,
                 [](QComboBox& l) {
                   QFont font(QStringLiteral("Arial"));
                   font.setPixelSize(19);
                   l.setFont(font);
                 }},
        SizeCase{"EntryWithIcon", 8,
                 [](QComboBox& l) {
                   QPixmap picture(20, 20);
                   picture.fill(Qt::red);
                   l.addItem(QIcon(picture), Long());
                 }}),
    [](const ::testing::TestParamInfo<SizeCase>& i) { return std::string(i.param.name); });

// The point of the class: the popup's list view exists only once the list is opened.
TEST(EntrySizedComboBox, PopupIsBuiltWhenFirstOpened) {
  EntrySizedComboBox list;
  list.addItems({QStringLiteral("нет"), QStringLiteral("да")});
  list.show();
  (void)list.sizeHint();
  QApplication::processEvents();
  EXPECT_EQ(list.findChild<QAbstractItemView*>(), nullptr);
  list.showPopup();
  EXPECT_NE(list.findChild<QAbstractItemView*>(), nullptr);
  list.hidePopup();
}

}  // namespace
}  // namespace tarvex
