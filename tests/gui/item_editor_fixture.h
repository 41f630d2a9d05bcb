// SPDX-License-Identifier: GPL-3.0-or-later
// A small stand-in for the main window around the item pages: a CommonProp group and a
// seven-page PageControl1 at their design sizes, an EditHost that records edits, errors
// and reshows, and a document whose image has the size of a known build. Verbs act as a
// user does: type into a box, press an arrow, choose a list entry, tick a flag box.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/game/document.h"
#include "gui/editor/item_editor.h"
#include "gui/frame/edit_host.h"
#include "gui/frame/main_window_layout.h"
#include "gui/widgets/number_box.h"
#include "gui/widgets/up_down.h"
#include "item_editor_actions.h"
#include "support/synthetic_exe.h"

namespace tarvex::testing {

class RecordingEditHost : public EditHost {
 public:
  GameDocument* doc = nullptr;
  bool guard = false;
  int edits = 0;
  int selected_row = 0;
  QStringList errors;
  QStringList statuses;
  int reshows = 0;
  std::function<void()> reshow;  // what the window runs to show the row again

  GameDocument* Document() override { return doc; }
  bool EditGuard() const override { return guard; }
  void CountEdit() override { ++edits; }
  int SelectedRow() const override { return selected_row; }
  int SelectedOtherRow() const override { return 0; }
  void ReportStandardError(const QString& text) override { errors << text; }
  void ShowStatus(const QString& text) override { statuses << text; }
  void ReshowSelectedItem() override {
    ++reshows;
    if (reshow) reshow();
  }
};

inline constexpr int kTestBuild = 2;

// The generated executable of a build, its tables filled with plausible records.
inline GameDocument MakeTestDocument(int build = kTestBuild, std::uint32_t seed = 7) {
  GameDocument doc;
  doc.BuildIndex = build;
  doc.ExeImage = MakeSyntheticExecutable(build, seed);
  doc.ExeSize = static_cast<std::uint32_t>(doc.ExeImage.size());
  return doc;
}

inline const char* const kTabTexts[] = {"Свойтсва",   "Оружие",  "Оружие", "Броня",
                                        "Взрывчатка", "Аттачи?", "Патроны"};

// One box typed into: the bytes the field holds afterwards and the text the box shows when
// the item is shown again.
struct TypedCase {
  const char* box;
  int item;
  const char* typed;
  TableEntry table;
  int offset;
  std::vector<std::uint8_t> stored;
  const char* shown;
  int errors = 0;  // conversion errors on the way, e.g. for the lone sign of "-5"
};

inline std::ostream& operator<<(std::ostream& os, const TypedCase& c) {
  return os << c.box << " <- \"" << c.typed << "\"";
}

class ItemEditorTest : public ::testing::Test {
 protected:
  ItemEditorTest() : doc_(MakeTestDocument()) {
    window_.setFont(DesignFont(kWindowFontPixels));
    window_.resize(1019, 700);
    common_ = new QGroupBox(QStringLiteral("Общие для всех предметов в Игре параметры"), &window_);
    common_->setObjectName(QStringLiteral("CommonProp"));
    common_->setGeometry(5, 405, 416, 271);
    pages_ = new QTabWidget(&window_);
    pages_->setObjectName(QStringLiteral("PageControl1"));
    pages_->setGeometry(425, 375, 578, 306);
    for (int i = 0; i < 7; ++i) {
      auto* page = new QWidget;
      page->setObjectName(QStringLiteral("TabSheet%1").arg(i + 1));
      pages_->addTab(page, QString::fromUtf8(kTabTexts[i]));
    }
    host_.doc = &doc_;
    editor_ = std::make_unique<ItemEditor>(host_, common_, pages_);
    host_.reshow = [this] { Show(host_.selected_row - 1); };
    window_.show();
    window_.activateWindow();
  }

  // The window's AnnotClick for an item row: guard off, fill, guard on.
  void Select(int item) {
    host_.selected_row = item + 1;
    Show(item);
  }
  void Show(int item) {
    host_.guard = false;
    editor_->ShowCommon(item);
    editor_->ShowClassOf(item);
    host_.guard = true;
  }
  // A sound row.
  void SelectSoundRow(int row) {
    host_.guard = false;
    host_.selected_row = row;
    editor_->DisableItemGroups();
    host_.guard = true;
  }

  template <typename W>
  W* Find(const char* name) {
    W* w = window_.findChild<W*>(QString::fromUtf8(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  NumberBox* Box(const char* name) { return Find<NumberBox>(name); }
  UpDown* Spin(const char* name) { return Find<UpDown>(name); }
  QComboBox* List(const char* name) { return Find<QComboBox>(name); }
  QCheckBox* Flag(const char* name) { return Find<QCheckBox>(name); }
  QGroupBox* Group(const char* name) { return Find<QGroupBox>(name); }

  void Type(const char* box, const QString& text) { TypeOver(Box(box), text); }
  // Empties the box the way a user does, with Backspace over the selected text.
  void Clear(const char* box) {
    NumberBox* b = Box(box);
    b->setFocus();
    b->selectAll();
    QTest::keyClick(b, Qt::Key_Backspace);
  }
  // Puts the whole text in at once, as pasting it over the selection does.
  void Paste(const char* box, const QString& text) {
    NumberBox* b = Box(box);
    b->setFocus();
    b->selectAll();
    QApplication::clipboard()->setText(text);
    QTest::keyClick(b, Qt::Key_V, Qt::ControlModifier);
  }
  void ClickArrow(const char* spin, bool up) { PressArrow(Spin(spin), up); }
  void Choose(const char* list, int entry) { ChooseEntry(List(list), entry); }

  // Brings the page that holds the group to the front by clicking its tab.
  void OpenPage(const char* group) { ClickTabOf(pages_, Group(group)); }
  void Tick(const char* flag) { TickBox(Flag(flag)); }

  std::size_t FileOffset(TableEntry t, int item, int offset) const {
    return RecordOffset(doc_.Build(), t, item) + static_cast<std::size_t>(offset);
  }
  // File offsets of the bytes of the image that differ from `before`.
  std::vector<std::size_t> ChangedBytes(const Bytes& before) const {
    std::vector<std::size_t> changed;
    for (std::size_t i = 0; i < before.size(); ++i)
      if (before[i] != doc_.ExeImage[i]) changed.push_back(i);
    return changed;
  }
  void ExpectOnlyFieldChanged(const Bytes& before, TableEntry t, int item, int offset,
                              std::size_t width) const {
    const std::size_t at = FileOffset(t, item, offset);
    for (std::size_t changed : ChangedBytes(before))
      EXPECT_TRUE(changed >= at && changed < at + width) << "stray write at " << changed;
  }
  std::vector<std::uint8_t> BytesAt(TableEntry t, int item, int offset, int count) const {
    const std::size_t at = FileOffset(t, item, offset);
    return {doc_.ExeImage.begin() + static_cast<std::ptrdiff_t>(at),
            doc_.ExeImage.begin() + static_cast<std::ptrdiff_t>(at) + count};
  }

  // Types the case's text key by key into its box and checks every keystroke counted, the
  // field's bytes and nothing else changed, and the text shown again.
  void ExpectTyping(const TypedCase& c) {
    Select(c.item);
    OpenPage(Box(c.box)->parentWidget()->objectName().toUtf8().constData());
    const Bytes before = doc_.ExeImage;
    const int edits_before = host_.edits;
    const QString typed = QString::fromUtf8(c.typed);
    Type(c.box, typed);
    ExpectOnlyFieldChanged(before, c.table, c.item, c.offset, c.stored.size());
    EXPECT_EQ(BytesAt(c.table, c.item, c.offset, static_cast<int>(c.stored.size())), c.stored);
    EXPECT_EQ(host_.edits - edits_before, typed.size());
    EXPECT_EQ(host_.errors.size(), c.errors) << host_.errors.join(QLatin1Char('|')).toStdString();
    Select(c.item);
    EXPECT_EQ(Box(c.box)->text(), QString::fromUtf8(c.shown));
  }

  std::int64_t Field(TableEntry t, int item, int offset, FieldType type) const {
    return doc_.ReadField(t, item, offset, type).value_or(-1);
  }
  void Poke(TableEntry t, int item, int offset, FieldType type, std::int64_t value) {
    ASSERT_TRUE(doc_.WriteField(t, item, offset, type, value));
  }

  GameDocument doc_;
  RecordingEditHost host_;
  QWidget window_;
  QGroupBox* common_ = nullptr;
  QTabWidget* pages_ = nullptr;
  std::unique_ptr<ItemEditor> editor_;
};

}  // namespace tarvex::testing
