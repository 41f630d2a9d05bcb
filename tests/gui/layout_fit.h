// SPDX-License-Identifier: GPL-3.0-or-later
// What "fits" means for the item area, shared by the tests of the item pages on their own
// and of the whole window at its sizes: a group's controls inside it and none squeezed
// below what its text needs, every tab of a page control in sight.
#pragma once

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <string>


namespace tarvex::testing {

// Qt's offscreen platform on Windows knows no fonts (every letter a square as wide as the font
// is tall), so there the layouts are measured on the windows platform instead
// (gui.LayoutUnderWindows runs these tests under Wine on a virtual display).
#define SKIP_LAYOUT_WITHOUT_FONTS() \
  if (QFontDatabase::families().isEmpty()) GTEST_SKIP() << "this platform has no fonts to measure the layout with"

// The groups whose controls a grid places; AttachTab is left to the attachment editor.
inline const char* const kLaidOutGroups[] = {"CommonProp", "ItemProperties", "WeaponTab1",
                                             "WeaponTab2", "ArmorTab",       "ExplosiveTab",
                                             "AmmoTab"};

inline void ExpectControlsFit(QGroupBox* group) {
  const std::string name = group->objectName().toStdString();
  ASSERT_NE(group->layout(), nullptr) << name;
  group->layout()->activate();
  QWidget* owner = group->parentWidget();
  if (owner != nullptr && owner->layout() != nullptr) {
    EXPECT_TRUE(owner->contentsRect().contains(group->geometry())) << name;
  }
  for (QWidget* child : group->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    const std::string id = name + ": " + child->objectName().toStdString();
    EXPECT_TRUE(group->contentsRect().contains(child->geometry())) << id;
    // Not squeezed: as wide as it needs and as tall as its text takes at that width.
    const QSize least = child->minimumSizeHint();
    EXPECT_GE(child->width(), least.width()) << id;
    const int tall =
        child->hasHeightForWidth() ? child->heightForWidth(child->width()) : least.height();
    EXPECT_GE(child->height(), tall) << id;
  }
}

// Every caption of a page (not CommonProp's, which wrap) ends well before its field.
inline void ExpectCaptionsClearOfTheirFields(QGroupBox* group, int least_gap) {
  for (QLabel* label : group->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
    if (label->buddy() == nullptr || label->wordWrap()) continue;
    const int text_end = label->x() + label->contentsMargins().left() +
                         label->fontMetrics().horizontalAdvance(label->text());
    EXPECT_GE(label->buddy()->x() - text_end, least_gap) << label->text().toStdString();
  }
}

// Every tab whole within the bar, so no scroll arrows are needed to reach one.
inline void ExpectAllTabsInSight(QTabWidget* pages) {
  QTabBar* bar = pages->tabBar();
  for (int i = 0; i < bar->count(); ++i) {
    EXPECT_TRUE(bar->rect().contains(bar->tabRect(i))) << bar->tabText(i).toStdString();
  }
  for (QToolButton* arrow : bar->findChildren<QToolButton*>()) {
    EXPECT_FALSE(arrow->isVisible()) << "scroll arrows shown";
  }
}

}  // namespace tarvex::testing
