// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as a user drives it: a scripted platform, the real TForm1 shown on the
// offscreen platform, keys, clicks and typing sent to the named components.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>
#include <filesystem>
#include <memory>
#include <optional>

#include "core/base/file_io.h"
#include "core/game/document.h"
#include "gui/app/tform1.h"
#include "gui/frame/path_text.h"
#include "data_home.h"
#include "scripted_platform.h"
#include "support/synthetic_game.h"
#include "support/temp_dir.h"

namespace tarvex {

class WindowTest : public ::testing::Test {
 public:  // the verbs are also used from lambdas in tables of cases
  void SetUp() override {
    start_folder_ = temp_.path() / "start";
    std::filesystem::create_directories(start_folder_);
    platform_.current_folder = QStringFromPath(start_folder_);
    // A save backs the game's originals up into the user's data folder: here, one of the test's.
    data_home_.emplace(temp_.path() / "data");
  }

  void TearDown() override {
    if (form_ != nullptr) {
      // Closing may ask; a test that left edits answers No unless it queued otherwise.
      if (form_->UnsavedEdits() != 0 && platform_.PendingAnswers() == 0) {
        platform_.QueueAnswer(MessageAnswer::kNo);
      }
      form_->close();
      form_.reset();
    }
    data_home_.reset();
  }

  // A generated game in its own folder below the test's temporary folder.
  SyntheticGame MakeGame(const SyntheticGameOptions& options = {}, const char* folder = "game") {
    auto game = MakeSyntheticGame(temp_.path() / folder, options);
    EXPECT_TRUE(game.ok()) << game.status().ToString();
    return game.ok() ? *game : SyntheticGame{};
  }

  static Bytes FileBytes(const std::filesystem::path& path) {
    auto bytes = ReadWholeFile(path);
    EXPECT_TRUE(bytes.ok()) << bytes.status().ToString();
    return bytes.ok() ? *bytes : Bytes{};
  }

  GameDocument& Doc() const {
    GameDocument* doc = form_->Document();
    EXPECT_NE(doc, nullptr);
    return *doc;
  }

  // Creates and shows the window and waits for its first activation.
  TForm1& StartWindow() {
    form_ = std::make_unique<TForm1>(&platform_);
    form_->show();
    EXPECT_TRUE(QTest::qWaitFor([this] { return form_->Activated(); }, 5000));
    QApplication::setActiveWindow(form_.get());
    QApplication::processEvents();
    return *form_;
  }

  template <typename T = QWidget>
  T* Find(const char* name) const {
    T* found = form_->findChild<T*>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }

  // The key goes to the widget that has the focus, as the user's key would.
  void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = QApplication::focusWidget();
    QTest::keyClick(target != nullptr ? target : form_.get(), key, modifiers);
  }

  // File → Open with Ctrl+O; the dialog picks `path`.
  void OpenWithCtrlO(const std::filesystem::path& path) {
    platform_.QueueFile(QStringFromPath(path));
    PressKey(Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(platform_.PendingFiles(), 0) << "Ctrl+O did not open the dialog";
  }

  // Starts the window and opens a generated game with Ctrl+O.
  SyntheticGame StartWithGame(const SyntheticGameOptions& options = {}, const char* folder = "game") {
    SyntheticGame game = MakeGame(options, folder);
    StartWindow();
    OpenWithCtrlO(game.exe_path);
    return game;
  }

  void SaveWithCtrlS() { PressKey(Qt::Key_S, Qt::ControlModifier); }

  // The line of the window's status bar.
  QString StatusText() const { return form_->statusBar()->currentMessage(); }

  QTableWidget* Annot() const { return Find<QTableWidget>("Annot"); }

  // A mouse click on column 1 of row `row` of Annot, counted as the item list counts rows
  // (row 0 is the header; item n is row n + 1).
  void ClickAnnotRow(int row) {
    QTableWidget* grid = Annot();
    QTableWidgetItem* cell = grid->item(row - 1, 1);
    ASSERT_NE(cell, nullptr) << "row " << row;
    // As the user's scroll bar does: down to the row, never sideways.
    static_cast<QAbstractItemView*>(grid)->scrollTo(grid->indexFromItem(cell));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(cell).center());
  }

  // Up or Down in the list, with the focus in it.
  void StepAnnot(Qt::Key key) {
    Annot()->setFocus();
    QTest::keyClick(Annot(), key);
  }

  QString AnnotText(int row, int column) const {
    const QTableWidgetItem* cell = Annot()->item(row - 1, column);
    return cell != nullptr ? cell->text() : QString();
  }

  // Typing at the end of a name box or memo, key by key; '\n' is the Enter key. Characters
  // outside Latin-1 go as key events that carry their text, as a keyboard layout sends them.
  void TypeInto(const char* name, const QString& text) {
    QWidget* w = Find(name);
    w->setFocus();
    if (auto* edit = qobject_cast<QLineEdit*>(w)) edit->end(false);
    if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) memo->moveCursor(QTextCursor::End);
    for (QChar c : text) {
      if (c == QLatin1Char('\n')) {
        QTest::keyClick(w, Qt::Key_Return);
      } else if (c.unicode() < 0x80) {
        QTest::keyClick(w, c.toLatin1());
      } else {
        QTest::sendKeyEvent(QTest::Press, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
      }
    }
  }

  // Empties a name box or memo as the user does: select all, then Delete (one edit).
  void ClearWithKeys(const char* name) {
    QWidget* w = Find(name);
    w->setFocus();
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(w, Qt::Key_Delete);
  }

  TempDir temp_;
  std::optional<DataHome> data_home_;
  std::filesystem::path start_folder_;
  ScriptedPlatform platform_;
  std::unique_ptr<TForm1> form_;
};

}  // namespace tarvex
