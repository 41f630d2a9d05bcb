// SPDX-License-Identifier: GPL-3.0-or-later
// The item pictures in the real window: what BigItem and SmallItem show, pixel for pixel
// against the generator's drawings, their labels, their place, the transparent-background
// option, and damaged or missing picture files.
#include <QAction>
#include <QDir>
#include <QLabel>
#include <QMenuBar>
#include <functional>

#include "core/exe/records.h"
#include "core/gamedata/sti_image.h"
#include "gui/widgets/picture_control.h"
#include "item_editor_actions.h"
#include "support/synthetic_catalog.h"
#include "support/synthetic_files.h"
#include "support/synthetic_pictures.h"
#include "window_fixture.h"

namespace tarvex {
namespace {

using synthetic::MakeSyntheticCatalog;
using testing::TypeOver;

const QColor kWindowBackground(231, 234, 241);
const QColor kKeyColour(255, 0, 255);  // entry 0 of the generator's palette

class ItemPicturesTest : public WindowTest {
 public:
  PictureControl* Big() const { return Find<PictureControl>("BigItem"); }
  PictureControl* Small() const { return Find<PictureControl>("SmallItem"); }
  // The labels as read, without the break points after backslashes.
  QString BigLabel() const { return Find<QLabel>("BigItemPath")->text().remove(QChar(0x200B)); }
  QString SmallLabel() const { return Find<QLabel>("SmallItemPath")->text().remove(QChar(0x200B)); }
  NumberBox* Box(const char* name) const { return Find<NumberBox>(name); }

  // The control's area as the window draws it.
  static QImage Drawn(const QWidget* control) {
    return control->parentWidget()->grab(control->geometry()).toImage();
  }

  // Pixels where the window differs from the drawing: its colours from the generator's
  // palette, its index-0 pixels in `background`.
  static int Mismatches(const QImage& shown, const IndexImage& drawing, const QColor& background) {
    if (shown.width() != drawing.width || shown.height() != drawing.height) return -1;
    const StiPalette palette = synthetic::MakeEarthyPalette();
    int wrong = 0;
    for (int y = 0; y < drawing.height; ++y) {
      for (int x = 0; x < drawing.width; ++x) {
        const std::size_t i = 3u * drawing.At(x, y);
        const QColor want = i == 0 ? background : QColor(palette[i], palette[i + 1], palette[i + 2]);
        if (shown.pixelColor(x, y).rgb() != want.rgb()) ++wrong;
      }
    }
    return wrong;
  }

  // Left edge of a picture centred between Annot and DescWin (division truncating).
  int CentredLeft(const QWidget* picture) const {
    const QWidget* annot = Annot();
    const int right = annot->x() + annot->width();
    return right + (Find("DescWin")->x() - right - picture->width()) / 2;
  }

  static QString Sep() { return QString(QDir::separator()); }
  static QString FolderLabel(const std::filesystem::path& folder, const QString& name) {
    return QStringFromPath(folder) + Sep() + name;
  }

  // Everything the window must show for item `n` of the generated game: both pictures
  // against their drawings, both labels, both places.
  void ExpectItemPictures(const SyntheticGame& game, const SyntheticGameOptions& options, int n,
                          bool loose_big, const QColor& background) {
    SCOPED_TRACE("item " + std::to_string(n));
    const auto catalog = MakeSyntheticCatalog(options.build, options.seed);
    const auto& item = catalog.items[static_cast<std::size_t>(n)];
    const std::string build = BuildTable[static_cast<std::size_t>(options.build)].name;
    const QString big_name = QString::fromStdString(synthetic::BigPictureName(build, item.group, item.picture));
    const QString small_name = QString::fromStdString(synthetic::BuildSmallPictureName(build, item.group));

    const IndexImage big = synthetic::DrawBigPicture(catalog, item.group, item.picture, options.seed);
    EXPECT_EQ(Mismatches(Drawn(Big()), big, background), 0);
    EXPECT_EQ(BigLabel(), loose_big ? FolderLabel(game.folder / "Data" / "Bigitems", big_name)
                                    : QStringFromPath(game.folder / "Data" / "bigitems.slf") +
                                          QLatin1Char(' ') + big_name);
    EXPECT_EQ(Big()->x(), CentredLeft(Big()));

    const IndexImage small = synthetic::DrawSmallPictures(catalog, item.group, options.seed)
                                 [static_cast<std::size_t>(item.picture)];
    EXPECT_EQ(Mismatches(Drawn(Small()), small, background), 0);
    EXPECT_EQ(SmallLabel(), FolderLabel(game.folder / "Data" / "Interface", small_name));
    EXPECT_EQ(Small()->x(), CentredLeft(Small()));
  }

  // An edit typed and saved: the guard is set and the executable written.
  void ExpectEditSaved(const SyntheticGame& game, int n) {
    TypeOver(Box("Weight"), QStringLiteral("7"));
    EXPECT_EQ(Doc().ReadField(kAllItemsTable, n, 9, FieldType::kU8).value_or(-1), 7);
    SaveWithCtrlS();
    EXPECT_EQ(FileBytes(game.exe_path), Doc().ExeImage);
    EXPECT_EQ(form_->UnsavedEdits(), 0);
  }
};

// An item of each graphic group, from the archives and from loose files.
constexpr int kItemOfGroup[] = {5, 80, 170, 300};

TEST_F(ItemPicturesTest, EachGroupShowsItsDrawingsLabelsAndPlaces) {
  for (const bool loose : {false, true}) {
    SCOPED_TRACE(loose ? "loose" : "archived");
    SyntheticGameOptions options;
    options.loose_small_pictures = options.loose_big_pictures = loose;
    const SyntheticGame game = MakeGame(options, loose ? "loose" : "archived");
    if (form_ == nullptr) StartWindow();
    OpenWithCtrlO(game.exe_path);
    for (const int n : kItemOfGroup) {
      ClickAnnotRow(n + 1);
      ExpectItemPictures(game, options, n, loose, kWindowBackground);
    }
  }
  EXPECT_TRUE(platform_.messages.empty());
}

TEST_F(ItemPicturesTest, TheDi5BuildUsesItsOwnFileNames) {
  SyntheticGameOptions options;
  options.build = 1;
  ASSERT_EQ(std::string_view(BuildTable[1].name), "DI5 Rus");
  const SyntheticGame game = StartWithGame(options);
  for (const int n : kItemOfGroup) {
    ClickAnnotRow(n + 1);
    ExpectItemPictures(game, options, n, false, kWindowBackground);
  }
  // Spelled out once, so that a wrong name table in both places cannot pass.
  ClickAnnotRow(kItemOfGroup[1] + 1);
  EXPECT_TRUE(BigLabel().endsWith(QStringLiteral(" DI5i1t09.sti"))) << BigLabel().toStdString();
  EXPECT_TRUE(SmallLabel().endsWith(Sep() + QStringLiteral("DI5itm1.sti")));
  ClickAnnotRow(kItemOfGroup[3] + 1);
  EXPECT_TRUE(BigLabel().endsWith(QStringLiteral(" P3ITEM24.sti"))) << BigLabel().toStdString();
  EXPECT_TRUE(SmallLabel().endsWith(Sep() + QStringLiteral("mdp3items.sti")));
  EXPECT_TRUE(platform_.messages.empty());
}

TEST_F(ItemPicturesTest, TheOptionTogglesTransparencyOfBothPictures) {
  SyntheticGameOptions options;
  const SyntheticGame game = StartWithGame(options);
  ClickAnnotRow(kItemOfGroup[0] + 1);
  QAction* option = form_->findChild<QAction*>(QStringLiteral("MI_Transperent"));
  ASSERT_TRUE(option->isChecked());
  const struct {
    bool ticked;
    QColor background;
  } steps[] = {{false, kKeyColour}, {true, kWindowBackground}};
  for (const auto& s : steps) {
    SCOPED_TRACE(s.ticked);
    option->trigger();
    EXPECT_EQ(option->isChecked(), s.ticked);
    ExpectItemPictures(game, options, kItemOfGroup[0], false, s.background);
  }
  // The setting holds for the next item shown.
  option->trigger();
  ClickAnnotRow(kItemOfGroup[2] + 1);
  ExpectItemPictures(game, options, kItemOfGroup[2], false, kKeyColour);
}

// The picture number shows the item again; the group waits for the next display.
TEST_F(ItemPicturesTest, PictureNumberShowsAnewGraphicGroupWaits) {
  SyntheticGameOptions options;
  const SyntheticGame game = StartWithGame(options);
  const int n = kItemOfGroup[1];
  ClickAnnotRow(n + 1);
  const auto catalog = MakeSyntheticCatalog(options.build, options.seed);
  const int other = 3;  // another picture of group 1
  TypeOver(Box("Picture"), QString::number(other));
  const auto smalls = synthetic::DrawSmallPictures(catalog, 1, options.seed);
  EXPECT_EQ(Mismatches(Drawn(Small()), smalls[other], kWindowBackground), 0);
  EXPECT_EQ(Mismatches(Drawn(Big()), synthetic::DrawBigPicture(catalog, 1, other, options.seed),
                       kWindowBackground),
            0);
  EXPECT_TRUE(BigLabel().endsWith(QStringLiteral(" P1ITEM03.sti")));

  testing::PressArrow(Find<UpDown>("UpDnGraphic1"), true);  // the group box takes no typing
  ASSERT_EQ(Box("Graphic1")->text(), QStringLiteral("2"));
  EXPECT_EQ(Mismatches(Drawn(Small()), smalls[other], kWindowBackground), 0);
  EXPECT_TRUE(BigLabel().endsWith(QStringLiteral(" P1ITEM03.sti")));
  ClickAnnotRow(n + 1);  // shown again: now group 2
  EXPECT_TRUE(BigLabel().endsWith(QStringLiteral(" P2ITEM03.sti")));
  EXPECT_EQ(Mismatches(Drawn(Small()),
                       synthetic::DrawSmallPictures(catalog, 2, options.seed)[other],
                       kWindowBackground),
            0);
  EXPECT_TRUE(platform_.messages.empty());
}

// Without the big-items archive every display says so, and still finishes: the small picture
// is shown and the guard set, so edits are written, counted and saved.
TEST_F(ItemPicturesTest, AMissingBigItemsArchiveIsReportedAndEditsStillApply) {
  SyntheticGameOptions options;
  const SyntheticGame game = MakeGame(options);
  const std::filesystem::path archive = game.folder / "Data" / "bigitems.slf";
  std::filesystem::remove(archive);
  StartWindow();
  OpenWithCtrlO(game.exe_path);
  const QString text = QStringLiteral("Не могу открыть файл ") + QStringFromPath(archive);
  ASSERT_EQ(platform_.messages.size(), 1u);
  EXPECT_EQ(platform_.messages[0].caption, QStringLiteral("Ошибочка!!!"));
  EXPECT_EQ(platform_.messages[0].text, text);
  EXPECT_EQ(platform_.messages[0].icon, MessageIcon::kError);

  const int n = kItemOfGroup[0];
  ClickAnnotRow(n + 1);
  ASSERT_EQ(platform_.messages.size(), 2u);
  EXPECT_EQ(platform_.messages[1].text, text);
  EXPECT_TRUE(form_->EditGuard());
  EXPECT_FALSE(Big()->HasPicture());
  const auto catalog = MakeSyntheticCatalog(options.build, options.seed);
  EXPECT_EQ(Mismatches(Drawn(Small()),
                       synthetic::DrawSmallPictures(catalog, 0, options.seed)[static_cast<std::size_t>(
                           catalog.items[n].picture)],
                       kWindowBackground),
            0);
  ExpectEditSaved(game, n);
  EXPECT_EQ(platform_.messages.size(), 2u);
}

// What a file of 16-bit pixels holds: a flag word marking it, the size, the colour masks, then
// raw pixels (no palette, no sub-image table).
Bytes SixteenBitPicture(int width, int height) {
  Bytes file(64 + static_cast<std::size_t>(2 * width * height));
  EncodeU32(&file[16], kStiFlagRgb);
  EncodeU16(&file[20], static_cast<std::uint16_t>(height));
  EncodeU16(&file[22], static_cast<std::uint16_t>(width));
  EncodeU32(&file[24], 0xF800);
  EncodeU32(&file[28], 0x07E0);
  EncodeU32(&file[32], 0x001F);
  for (std::size_t i = 64; i + 1 < file.size(); i += 2) EncodeU16(&file[i], static_cast<std::uint16_t>(i * 37));
  return file;
}

// A valid one-picture file whose only sub-image record is changed by `edit`.
Bytes EditedPicture(const std::function<void(Bytes&)>& edit) {
  IndexImage image(8, 4);
  for (int x = 0; x < 8; ++x) image.Set(x, 1, 20);
  Bytes file = EncodeStiFile(synthetic::MakeEarthyPalette(), {image});
  edit(file);
  return file;
}

// Damaged, unexpected or unmatched picture data: the picture stays empty, its label names the
// file, nothing is reported, and the item can still be edited and saved.
TEST_F(ItemPicturesTest, DamagedOrUnmatchedPicturesShowNothingAndNameTheirFile) {
  constexpr std::size_t kRecord = kStiTableOffset;
  const struct Case {
    const char* what;
    bool small;  // which picture is damaged
    std::function<Bytes(const Bytes&)> damage;  // of the loose file
    int group_steps;      // up-arrow presses of Graphic1's arrows
    const char* picture;  // typed into Picture, or nullptr
  } cases[] = {
      {"16-bit big picture", false, [](const Bytes&) { return SixteenBitPicture(200, 100); }, 0, nullptr},
      {"16-bit small pictures", true, [](const Bytes&) { return SixteenBitPicture(320, 200); }, 0, nullptr},
      {"big picture cut short", false,
       [](const Bytes& f) { return Bytes(f.begin(), f.begin() + static_cast<std::ptrdiff_t>(f.size() / 2)); },
       0, nullptr},
      {"small pictures cut inside the palette", true,
       [](const Bytes& f) { return Bytes(f.begin(), f.begin() + 300); }, 0, nullptr},
      {"small pictures counting more than the file holds", true,
       [](const Bytes& f) { Bytes g = f; EncodeU16(&g[kStiCountOffset], 60000); return g; },
       0, nullptr},
      {"small pictures counting fewer than the item's", true,
       [](const Bytes& f) { Bytes g = f; EncodeU16(&g[kStiCountOffset], 1); return g; },
       0, nullptr},
      {"gigantic big picture", false, [](const Bytes&) {
         return EditedPicture([](Bytes& f) {
           EncodeU16(&f[kRecord + kStiRecordWidth], 65535);
           EncodeU16(&f[kRecord + kStiRecordHeight], 65535);
         });
       }, 0, nullptr},
      {"big picture data length past the end", false, [](const Bytes&) {
         return EditedPicture([](Bytes& f) { EncodeU32(&f[kRecord + 4], 0x7FFFFFFF); });
       }, 0, nullptr},
      {"picture number beyond the group's", true, nullptr, 0, "200"},
      {"group above 3", true, nullptr, 5, nullptr},
  };
  const int n = kItemOfGroup[0];
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SyntheticGameOptions options;
    options.loose_small_pictures = options.loose_big_pictures = true;
    const std::string folder = "game" + std::to_string(&c - cases);
    const SyntheticGame game = MakeGame(options, folder.c_str());
    const auto catalog = MakeSyntheticCatalog(options.build, options.seed);
    const std::string big_name = synthetic::BigPictureName("", 0, catalog.items[n].picture);
    const std::filesystem::path big_file = game.folder / "Data" / "Bigitems" / big_name;
    const std::filesystem::path small_file = game.folder / "Data" / "Interface" / "mdguns.sti";
    if (c.damage) {
      const std::filesystem::path target = c.small ? small_file : big_file;
      ASSERT_TRUE(WriteFileAtomically(target, c.damage(FileBytes(target))).ok());
    }
    if (form_ == nullptr) StartWindow();
    OpenWithCtrlO(game.exe_path);
    ClickAnnotRow(n + 1);
    for (int i = 0; i < c.group_steps; ++i) testing::PressArrow(Find<UpDown>("UpDnGraphic1"), true);
    if (c.group_steps != 0) ClickAnnotRow(n + 1);  // the group is shown at the next display
    if (c.picture != nullptr) TypeOver(Box("Picture"), QString::fromLatin1(c.picture));

    PictureControl* damaged = c.small ? Small() : Big();
    PictureControl* intact = c.small ? Big() : Small();
    EXPECT_FALSE(damaged->HasPicture());
    EXPECT_EQ(damaged->size(), QSize(0, 0));
    if (c.small) {
      const QString file = c.group_steps != 0 ? QString() : QStringLiteral("mdguns.sti");
      EXPECT_EQ(SmallLabel(), FolderLabel(game.folder / "Data" / "Interface", file));
    } else {
      EXPECT_EQ(BigLabel(), FolderLabel(game.folder / "Data" / "Bigitems", QString::fromStdString(big_name)));
      EXPECT_TRUE(intact->HasPicture());
    }
    if (c.group_steps == 0 && c.picture == nullptr) {
      EXPECT_TRUE(intact->HasPicture());
    }
    EXPECT_TRUE(platform_.messages.empty()) << platform_.messages[0].text.toStdString();
    EXPECT_TRUE(form_->EditGuard());
    ExpectEditSaved(game, n);
  }
}

// With TARVEX_SCREENSHOT_DIR set, saves the window showing a weapon with its pictures, with
// transparent drawing on and off.
TEST_F(ItemPicturesTest, WeaponPicturesForLookingAt) {
  const QString dir = qEnvironmentVariable("TARVEX_SCREENSHOT_DIR");
  if (dir.isEmpty()) GTEST_SKIP() << "set TARVEX_SCREENSHOT_DIR to save the pictures";
  StartWithGame();
  QDir().mkpath(dir);
  ClickAnnotRow(kItemOfGroup[0] + 1);
  QApplication::processEvents();
  EXPECT_TRUE(form_->grab().save(dir + QStringLiteral("/pictures_transparent.png")));
  form_->findChild<QAction*>(QStringLiteral("MI_Transperent"))->trigger();
  QApplication::processEvents();
  EXPECT_TRUE(form_->grab().save(dir + QStringLiteral("/pictures_opaque.png")));
}

}  // namespace
}  // namespace tarvex
