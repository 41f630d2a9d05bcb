// SPDX-License-Identifier: GPL-3.0-or-later
// The interface language: Язык / Language switches every open window at once, keeps the
// user's edits, is remembered in the user's configuration folder, and English leaves no
// Russian text of the window's own anywhere the tests reach.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QTabWidget>
#include <QTableView>
#include <fstream>

#include "gui/app/interface_language.h"
#include "gui/app/taboutbox.h"
#include "gui/app/ttuntoolsdlg.h"
#include "gui/table/item_table_window.h"
#include "modal_dialog.h"
#include "window_fixture.h"

namespace tarvex {
namespace {

// Runs the main window in a sandboxed configuration, switches its language through the menu
// actions, and compares texts, edits, the stored choice and opened pages before and after.
// CyrillicTexts walks a widget tree and returns every Cyrillic text that is not game data, so an
// English window must give an empty list. The interface language belongs to the whole process and
// outlives a window, so the fixture points the choice file into the temporary folder before each
// test and puts Russian back afterwards. Tests switch through Choose, which also handles the
// pending events, because texts read straight after the trigger could still be the old ones.
bool HasCyrillic(const QString& text) {
  return std::any_of(text.begin(), text.end(),
                     [](QChar c) { return c.unicode() >= 0x0400 && c.unicode() <= 0x04FF; });
}

// Widgets that show game data (names, descriptions, ammunition and item names, paths) or that
// name each language in itself; their own headers are still looked at.
const char* const kNotTheWindowsTexts[] = {
    "ShortName", "LongName",  "DescWin",  "MirandoName", "MirandoDescWin", "BigItemPath",
    "SmallItemPath", "AmmoType", "ClipType", "Element1", "Element2", "Element3", "Element4",
    "MI_Language"};

// Matches the object name exactly, so a renamed widget drops out of the exemption and its game
// texts start to count as untranslated.
bool ShowsGameData(const QWidget* w) {
  for (const char* name : kNotTheWindowsTexts)
    if (w->objectName() == QLatin1String(name)) return true;
  return false;
}

// Looks at horizontal headers only, both the visible caption and the tooltip. A view without a
// model adds nothing.
void AddHeaders(const QAbstractItemModel* model, const QString& where, QStringList& found) {
  if (model == nullptr) return;
  for (int c = 0; c < model->columnCount(); ++c) {
    for (int role : {Qt::DisplayRole, Qt::ToolTipRole}) {
      const QString text = model->headerData(c, Qt::Horizontal, role).toString();
      if (HasCyrillic(text)) found << where + QStringLiteral(" header: ") + text;
    }
  }
}

// Every text of the window's own below `root` (itself included) that holds Cyrillic, named
// with the widget that shows it.
QStringList CyrillicTexts(QWidget* root) {
  QStringList found;
  QList<QWidget*> widgets = root->findChildren<QWidget*>();
  // findChildren returns descendants only, so the root is put in by hand; otherwise its own title
  // and actions would go unread.
  widgets.prepend(root);
  for (QWidget* w : widgets) {
    const QString where = w->objectName().isEmpty() ? QLatin1String(w->metaObject()->className())
                                                    : w->objectName();
    QStringList texts{w->toolTip()};
    if (w->isWindow()) texts << w->windowTitle();
    // Actions are read from each widget they are attached to, which covers menu entries without
    // opening the menu. The language entries and the action that opens MI_Language are left out,
    // since Russian is named in Russian there even in the English interface.
    for (const QAction* action : w->actions()) {
      const bool languages = action->objectName().startsWith(QLatin1String("MI_Lang")) ||
                             (action->menu() != nullptr && ShowsGameData(action->menu()));
      if (!languages) texts << action->text() << action->toolTip();
    }
    // This has to come before the game data check below: a table full of Russian item names is
    // exempt, but its column captions are the window's own. The check then drops the tooltip and
    // action texts gathered for that widget as well.
    if (auto* view = qobject_cast<QAbstractItemView*>(w)) AddHeaders(view->model(), where, found);
    if (ShowsGameData(w)) continue;
    if (auto* label = qobject_cast<QLabel*>(w)) texts << label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(w)) texts << button->text();
    if (auto* group = qobject_cast<QGroupBox*>(w)) texts << group->title();
    if (auto* menu = qobject_cast<QMenu*>(w)) texts << menu->title();
    if (auto* edit = qobject_cast<QLineEdit*>(w)) texts << edit->placeholderText();
    if (auto* pages = qobject_cast<QTabWidget*>(w))
      for (int i = 0; i < pages->count(); ++i) texts << pages->tabText(i);
    // All entries are read, not just the current one, so an untranslated entry is found without
    // being chosen.
    if (auto* list = qobject_cast<QComboBox*>(w))
      for (int i = 0; i < list->count(); ++i) texts << list->itemText(i);
    for (const QString& text : texts)
      if (HasCyrillic(text)) found << where + QStringLiteral(": ") + text;
  }
  return found;
}

// Joined into one string so that a comparison with "" prints each offending widget and text when
// it fails.
std::string Listed(const QStringList& texts) { return texts.join(QLatin1Char('\n')).toStdString(); }

class InterfaceLanguageTest : public WindowTest {
 public:
  void SetUp() override {
    WindowTest::SetUp();
    choice_file_ = QStringFromPath(temp_.path() / "config" / "tarvex" / "tarvex.conf");
    SetLanguageChoiceFile(choice_file_);
  }
  // The window goes first, then the language is set back, as later tests in the same process
  // expect Russian. The last call handles the events this leaves behind, so that none reach the
  // next test.
  void TearDown() override {
    WindowTest::TearDown();
    UseInterfaceLanguage(InterfaceLanguage::kRussian);
    SetLanguageChoiceFile(QString());
    QApplication::processEvents();
  }

  // Язык / Language → `entry`; the windows retranslate when their events are handled.
  void Choose(const char* entry) {
    // Triggering the action needs no open menu. The second round of events gives those queued
    // during the first their turn before the test reads any text.
    Find<QAction>(entry)->trigger();
    QApplication::processEvents();
    QApplication::processEvents();
  }

  // Kept so tests can check the file or the path named in a message. Changing it alone has no
  // effect: SetLanguageChoiceFile must be called again with the new path.
  QString choice_file_;
};

TEST_F(InterfaceLanguageTest, EnglishLeavesNoRussianTextOfTheWindowsOwn) {
  StartWithGame();
  ClickAnnotRow(12);  // a weapon: its pages and device lists enabled
  Choose("MI_LangEn");
  EXPECT_EQ(CurrentInterfaceLanguage(), InterfaceLanguage::kEnglish);
  EXPECT_EQ(Find<QLabel>("ShNameLabel")->text(), QStringLiteral("Short name"));
  EXPECT_EQ(Find<QLabel>("WeightCaption")->text(), QStringLiteral("Weight"));

  // The windows beside the main one: the item table, the list of changes, the find box.
  PressKey(Qt::Key_T, Qt::ControlModifier);
  Find<QAction>("MI_E_Changes")->trigger();
  Find<QAction>("MI_E_Find")->trigger();
  QApplication::processEvents();
  // Without this check the loop below would pass even if the table had never opened, since it only
  // looks at windows it finds.
  auto* table = form_->findChild<ItemTableWindow*>(QStringLiteral("ItemTableWindow"));
  ASSERT_NE(table, nullptr);
  // topLevelWidgets also returns hidden windows, so the visible ones are picked out.
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->isVisible()) {
      EXPECT_EQ(Listed(CyrillicTexts(window)), "");
    }
  }

  // The modal dialogs.
  DriveModal<TTunToolsDlg>([this] { Find<QAction>("MI_TunTools")->trigger(); },
                           [](TTunToolsDlg& dialog) { EXPECT_EQ(Listed(CyrillicTexts(&dialog)), ""); });
  DriveModal<TAboutBox>([this] { Find<QAction>("N3")->trigger(); },
                        [](TAboutBox& box) { EXPECT_EQ(Listed(CyrillicTexts(&box)), ""); });

  // Messages: a failed open and the question before closing with edits.
  platform_.QueueFile(QStringFromPath(temp_.path() / "missing.exe"));
  // The queued path names a file that does not exist, so opening it produces the first message.
  // The edit to Weight then gives the window a reason to ask before closing, and the cancel answer
  // has to be queued before close() asks for it.
  Find<QAction>("MI_F_Open")->trigger();
  TypeInto("Weight", QStringLiteral("7"));
  platform_.QueueAnswer(MessageAnswer::kCancel);
  form_->close();
  // Guards the loop below, which would pass on an empty list.
  ASSERT_GE(platform_.messages.size(), 2u);
  for (const ShownMessage& m : platform_.messages) {
    EXPECT_FALSE(HasCyrillic(m.caption + m.text)) << m.caption.toStdString() << ": " << m.text.toStdString();
  }
  EXPECT_TRUE(platform_.messages.front().text.startsWith(QStringLiteral("Cannot open file ")));

  // Qt's own texts follow: its English in English.
  QMessageBox box(QMessageBox::Question, QString(), QString(), QMessageBox::Yes | QMessageBox::No);
  // The button's text comes from Qt's own catalogue, not the program's. After the switch back to
  // Russian the next test expects "&Да" from the same kind of box.
  EXPECT_EQ(box.button(QMessageBox::Yes)->text(), QStringLiteral("&Yes"));
}

TEST_F(InterfaceLanguageTest, SwitchingKeepsTheEditsAndRussianComesBackAsWritten) {
  StartWithGame();
  ClickAnnotRow(12);
  auto* weight = Find<QLineEdit>("Weight");
  auto* item_class = Find<QComboBox>("ItemClass");
  auto* weapon_type = Find<QComboBox>("WeaponType");
  TypeInto("Weight", QStringLiteral("3"));
  TypeInto("ShortName", QStringLiteral("X"));
  // Everything is recorded after the edits and before the switch. List positions are kept rather
  // than their texts, because the texts are meant to change with the language.
  const QString weight_text = weight->text();
  const QString name_text = Find<QLineEdit>("ShortName")->text();
  const int type_entry = weapon_type->currentIndex();
  const int class_entry = item_class->currentIndex();
  const int edits = form_->UnsavedEdits();
  const Bytes image = Doc().ExeImage;
  // With no edits pending, the later comparison of edit counts would prove nothing.
  ASSERT_GT(edits, 0);

  Choose("MI_LangEn");
  EXPECT_TRUE(Find<QAction>("MI_LangEn")->isChecked());
  EXPECT_EQ(weight->text(), weight_text);
  EXPECT_EQ(Find<QLineEdit>("ShortName")->text(), name_text);
  EXPECT_EQ(weapon_type->currentIndex(), type_entry);
  EXPECT_EQ(item_class->currentIndex(), class_entry);
  EXPECT_EQ(form_->UnsavedEdits(), edits);
  // Refilling the lists and captions can fire the same signals as a user's input; comparing the
  // whole image shows that no such signal reached the document.
  EXPECT_EQ(Doc().ExeImage, image) << "switching wrote into the document";
  EXPECT_EQ(Find<QMenu>("MI_File")->title(), QStringLiteral("&File"));
  EXPECT_FALSE(HasCyrillic(weapon_type->currentText())) << weapon_type->currentText().toStdString();

  Choose("MI_LangRu");
  EXPECT_TRUE(Find<QAction>("MI_LangRu")->isChecked());
  const std::pair<const char*, const char*> russian[] = {
      {"ShNameLabel", "Короткое имя"}, {"WeightCaption", "Вес"}, {"DescLabel", "Описание оружия/предмета"}};
  for (const auto& [name, text] : russian) EXPECT_EQ(Find<QLabel>(name)->text(), QString::fromUtf8(text));
  EXPECT_EQ(Find<QMenu>("MI_File")->title(), QStringLiteral("&Файл"));
  EXPECT_EQ(Find<QTabWidget>("PageControl1")->tabText(0), QStringLiteral("Свойтсва"));
  EXPECT_EQ(weight->text(), weight_text);
  EXPECT_EQ(form_->UnsavedEdits(), edits);
  QMessageBox box(QMessageBox::Question, QString(), QString(), QMessageBox::Yes | QMessageBox::No);
  EXPECT_EQ(box.button(QMessageBox::Yes)->text(), QStringLiteral("&Да"));
}

TEST_F(InterfaceLanguageTest, TheChoiceIsRememberedInTheUsersConfiguration) {
  // Read before any window exists and before anything is chosen, so this is the default.
  EXPECT_EQ(RememberedLanguage(), InterfaceLanguage::kRussian) << "the first start is Russian";
  StartWindow();
  EXPECT_TRUE(Find<QAction>("MI_LangRu")->isChecked());
  Choose("MI_LangEn");
  EXPECT_EQ(RememberedLanguage(), InterfaceLanguage::kEnglish);
  EXPECT_TRUE(QFileInfo::exists(choice_file_));
  // A window made later starts in the language in use.
  TForm1 second(&platform_);
  // The second window is never shown and no events are handled for it, so its texts and tick mark
  // must be right from construction.
  EXPECT_TRUE(second.findChild<QAction*>(QStringLiteral("MI_LangEn"))->isChecked());
  EXPECT_EQ(second.findChild<QLabel*>(QStringLiteral("LNameLabel"))->text(), QStringLiteral("Long name"));
  Choose("MI_LangRu");
  EXPECT_EQ(RememberedLanguage(), InterfaceLanguage::kRussian);
  EXPECT_TRUE(platform_.messages.empty());
}

TEST_F(InterfaceLanguageTest, AChoiceThatCannotBeKeptIsReportedAndStillHolds) {
  // The configuration folder's place is taken by a file.
  const std::filesystem::path blocker = temp_.path() / "blocked";
  const Bytes content{0x78};
  // With a plain file named "blocked", the path blocked/tarvex.conf cannot be created, because its
  // parent is not a folder.
  ASSERT_TRUE(WriteFileAtomically(blocker, content).ok());
  choice_file_ = QStringFromPath(blocker / "tarvex.conf");
  // Replaces the path given in SetUp, and does so before the window is made.
  SetLanguageChoiceFile(choice_file_);
  StartWindow();
  Choose("MI_LangEn");
  EXPECT_EQ(CurrentInterfaceLanguage(), InterfaceLanguage::kEnglish);
  ASSERT_EQ(platform_.messages.size(), 1u);
  // The message is expected in English, so the new language is already in force when the failure
  // is reported. Only the remembered choice stays Russian.
  EXPECT_EQ(platform_.messages[0].text, QStringLiteral("Cannot write file ") + choice_file_);
  EXPECT_EQ(RememberedLanguage(), InterfaceLanguage::kRussian);
}

TEST_F(InterfaceLanguageTest, TheUsersGuideOpensInTheInterfaceLanguage) {
  const std::filesystem::path bin = temp_.path() / "bin";
  const std::filesystem::path russian = bin / "manual" / "index.html";
  const std::filesystem::path english = bin / "manual" / "en" / "index.html";
  // Creates manual/en and, on the way, manual itself. The English folder therefore exists while
  // its page does not, and the fallback must depend on the page.
  std::filesystem::create_directories(english.parent_path());
  // The temporary stream closes at the end of the statement, so the page is complete on disk
  // before the guide is opened.
  std::ofstream(russian) << "<html></html>";
  platform_.program_folder = QStringFromPath(bin);
  StartWindow();
  QAction* guide = Find<QAction>("MI_UserGuide");
  Choose("MI_LangEn");
  guide->trigger();  // no English pages: the Russian ones
  std::ofstream(english) << "<html></html>";
  // No language switch comes between these two triggers, so the page must be looked up at each
  // click and not settled when the language was chosen.
  guide->trigger();
  Choose("MI_LangRu");
  guide->trigger();
  EXPECT_EQ(platform_.shell_opens,
            QStringList({QStringFromPath(russian), QStringFromPath(english), QStringFromPath(russian)}));
}

// The README's picture of the window in English; written only where TARVEX_SCREENSHOT_DIR leads.
TEST_F(InterfaceLanguageTest, Screenshot) {
  const QString dir = qEnvironmentVariable("TARVEX_SCREENSHOT_DIR");
  if (dir.isEmpty()) GTEST_SKIP() << "set TARVEX_SCREENSHOT_DIR to make the picture";
  StartWithGame();
  Choose("MI_LangEn");
  ClickAnnotRow(13);
  // Lets the row change and its repaints finish before the window is grabbed.
  QApplication::processEvents();
  const QString file = dir + QStringLiteral("/main_window_en.png");
  EXPECT_TRUE(form_->grab().save(file)) << file.toStdString();
}

}  // namespace
}  // namespace tarvex
