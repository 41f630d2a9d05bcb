// SPDX-License-Identifier: GPL-3.0-or-later
// The tools settings dialog through the real window: what it shows, and which paths OK takes
// into the run actions and the configuration lines (and so into the file written at close).
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>

#include "gui/app/ttuntoolsdlg.h"
#include "gui/widgets/cp1251_text.h"
#include "modal_dialog.h"
#include "window_fixture.h"

namespace tarvex {
namespace {

const char kHeader[] = "Kordale IDE Редактор: CONFIGURATION FILE";

class ToolsSettingsTest : public WindowTest {
 public:
  // The configuration file of the start folder, lines given in UTF-8.
  void WriteConfiguration(const QStringList& lines) {
    std::string file;
    for (const QString& line : lines) file += QStringToCp1251(line) + "\r\n";
    ASSERT_TRUE(WriteFileAtomically(start_folder_ / "edit_kdl.ini", Bytes(file.begin(), file.end())).ok());
  }

  QStringList ConfigurationFile() {
    const Bytes bytes = FileBytes(start_folder_ / "edit_kdl.ini");
    return Cp1251ToQString(std::string(bytes.begin(), bytes.end()))
        .split(QStringLiteral("\r\n"));
  }

  QStringList ShownLines() const {
    QStringList lines;
    const QAbstractItemModel* list = Find<QListView>("ListBox1")->model();
    for (int i = 0; i < list->rowCount(); ++i) lines.append(list->index(i, 0).data().toString());
    return lines;
  }

  QString ToolPath(const char* action) const { return Find<QAction>(action)->data().toString(); }

  // Tools → Настройка, `drive` acting in the dialog.
  void InSettings(const std::function<void(TTunToolsDlg&)>& drive) {
    DriveModal<TTunToolsDlg>([this] { Find<QAction>("MI_TunTools")->trigger(); }, drive);
    EXPECT_EQ(form_->findChild<TTunToolsDlg*>(), nullptr) << "the dialog outlives its closing";
  }

  static void Click(QDialog& d, const char* button) {
    auto* b = d.findChild<QPushButton*>(QLatin1String(button));
    ASSERT_NE(b, nullptr) << button;
    b->click();
  }

  static void Type(QDialog& d, const char* box, const QString& text) {
    auto* edit = d.findChild<QLineEdit*>(QLatin1String(box));
    ASSERT_NE(edit, nullptr) << box;
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
  }

  static QString Box(QDialog& d, const char* box) {
    return d.findChild<QLineEdit*>(QLatin1String(box))->text();
  }
};

TEST_F(ToolsSettingsTest, DialogShowsItsRowsAndTheCurrentPaths) {
  WriteConfiguration({QString::fromUtf8(kHeader), QString(), QStringLiteral("[Tools]"),
                      QStringLiteral("SLF=/opt/slf tool"), QStringLiteral("EDT= edt")});
  StartWindow();
  InSettings([this](TTunToolsDlg& d) {
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Настройка инструментария"));
    EXPECT_TRUE(d.isModal());
    EXPECT_EQ(d.minimumSize(), d.maximumSize()) << "fixed border";
    struct Row {
      const char* label;
      const char* text;
      const char* box;
      QString shown;
      const char* browse;
    };
    const Row rows[] = {
        {"Label1", "Путь к SLF - менеджеру", "SLFPath", QStringLiteral("/opt/slf tool"),
         "OpenSLFPath"},
        {"Label2", "Путь к STI - редактору", "STIPath", QString(), "OpenSTIPath"},
        {"Label3", "Путь к EDT - редактору", "EDTPath", QStringLiteral(" edt"), "OpenEDTPath"},
    };
    for (const Row& r : rows) {
      SCOPED_TRACE(r.box);
      EXPECT_EQ(d.findChild<QLabel*>(QLatin1String(r.label))->text(), QString::fromUtf8(r.text));
      EXPECT_EQ(Box(d, r.box), r.shown);
      EXPECT_EQ(d.findChild<QPushButton*>(QLatin1String(r.browse))->text(),
                QStringLiteral("Обзор..."));
    }
    auto* ok = d.findChild<QPushButton*>(QStringLiteral("OKBtn"));
    EXPECT_EQ(ok->text(), QStringLiteral("OK"));
    EXPECT_TRUE(ok->isDefault());
    EXPECT_EQ(d.findChild<QPushButton*>(QStringLiteral("CancelBtn"))->text(),
              QStringLiteral("Cancel"));
    // The open dialog gets the executables' filter (first, so it is the one selected).
    platform_.QueueFile(QString());
    Click(d, "OpenSLFPath");
    EXPECT_TRUE(platform_.last_filter.startsWith(QStringLiteral("Исполняемые файлы (*.exe)")))
        << platform_.last_filter.toStdString();
    EXPECT_EQ(Box(d, "SLFPath"), QStringLiteral("/opt/slf tool")) << "a cancelled browse changes nothing";

    const QString dir = qEnvironmentVariable("TARVEX_SCREENSHOT_DIR");
    if (!dir.isEmpty()) d.grab().save(dir + QStringLiteral("/tools_settings.png"));
  });
}

TEST_F(ToolsSettingsTest, OkAtOnceOnAFreshStartGivesSixLines) {
  StartWindow();
  InSettings([](TTunToolsDlg& d) { Click(d, "OKBtn"); });
  const QStringList six = {QString::fromUtf8(kHeader), QString(),        QStringLiteral("[Tools]"),
                           QStringLiteral("SLF="),     QStringLiteral("STI="), QStringLiteral("EDT=")};
  EXPECT_EQ(ShownLines(), six);
  EXPECT_EQ(ToolPath("RunSLF"), QString());
  ASSERT_TRUE(form_->close());
  form_.reset();
  EXPECT_EQ(ConfigurationFile(), six + QStringList{QString()});  // every line ends with CR LF
}

// A browsed path replaces the key's last line where it stands; a missing key goes to its
// index; the next start reads the new path.
TEST_F(ToolsSettingsTest, BrowsedPathReplacesTheKeyLineInPlace) {
  WriteConfiguration({QString::fromUtf8(kHeader), QString(), QStringLiteral("[Tools]"),
                      QStringLiteral("STI=old"), QStringLiteral("; заметка"),
                      QStringLiteral("STI=older"), QStringLiteral("SLF=a")});
  StartWindow();
  const QString chosen = QStringLiteral("/opt/Редактор картинок/sti \"edit\"");
  InSettings([&](TTunToolsDlg& d) {
    platform_.QueueFile(chosen);
    Click(d, "OpenSTIPath");
    EXPECT_EQ(Box(d, "STIPath"), chosen);
    Click(d, "OKBtn");
  });
  // SLF's box ("a") is not its browsed path (empty): kept. EDT's are both empty: taken.
  EXPECT_EQ(ShownLines(),
            QStringList({QString::fromUtf8(kHeader), QString(), QStringLiteral("[Tools]"),
                         QStringLiteral("STI=old"), QStringLiteral("; заметка"),
                         QStringLiteral("EDT="), QStringLiteral("STI=") + chosen,
                         QStringLiteral("SLF=a")}));
  EXPECT_EQ(ToolPath("RunSTI"), chosen);
  EXPECT_EQ(ToolPath("RunSLF"), QStringLiteral("a"));
  ASSERT_TRUE(form_->close());
  form_.reset();

  StartWindow();
  EXPECT_EQ(ToolPath("RunSTI"), chosen);
}

TEST_F(ToolsSettingsTest, TypedPathsAreTakenOnlyWhenTheyEqualTheBrowsedOne) {
  WriteConfiguration({QString::fromUtf8(kHeader), QString(), QStringLiteral("[Tools]"),
                      QStringLiteral("SLF=a"), QStringLiteral("STI=b"), QStringLiteral("EDT=c")});
  StartWindow();
  const QStringList before = ShownLines();

  // Typed by hand: nothing taken. Browsed, then Cancel: nothing taken, but remembered.
  InSettings([&](TTunToolsDlg& d) {
    Type(d, "SLFPath", QStringLiteral("/usr/bin/typed"));
    Click(d, "OKBtn");
  });
  InSettings([&](TTunToolsDlg& d) {
    EXPECT_EQ(Box(d, "SLFPath"), QStringLiteral("a")) << "boxes show the tools' paths";
    platform_.QueueFile(QStringLiteral("/opt/chosen"));
    Click(d, "OpenEDTPath");
    Click(d, "CancelBtn");
  });
  InSettings([&](TTunToolsDlg& d) {
    EXPECT_EQ(Box(d, "EDTPath"), QStringLiteral("c"));
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible()) << "Esc cancels";
  });
  EXPECT_EQ(ShownLines(), before);
  EXPECT_EQ(ToolPath("RunSLF"), QStringLiteral("a"));
  EXPECT_EQ(ToolPath("RunEDT"), QStringLiteral("c"));

  // Typing the remembered path is the same as having it from the browse button.
  InSettings([&](TTunToolsDlg& d) {
    Type(d, "EDTPath", QStringLiteral("/opt/chosen"));
    Click(d, "OKBtn");
  });
  EXPECT_EQ(ToolPath("RunEDT"), QStringLiteral("/opt/chosen"));
  EXPECT_EQ(ShownLines().at(5), QStringLiteral("EDT=/opt/chosen"));
  EXPECT_EQ(ShownLines().size(), before.size());
}

}  // namespace
}  // namespace tarvex
