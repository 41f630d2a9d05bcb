// SPDX-License-Identifier: GPL-3.0-or-later
// The window on games whose files are not what they seem: it never blocks, says what stands in
// a file's place, takes a path whose bytes are no text, and shows the pictures the decoding
// places (a row longer than its width, a picture larger than the screen) or says why not.
#include <sys/stat.h>

#include <QStatusBar>
#include <QTableWidget>

#include "core/gamedata/item_pictures.h"
#include "core/gamedata/slf_archive.h"
#include "core/gamedata/sti_image.h"
#include "core/gamedata_writers.h"
#include "gui/widgets/number_box.h"
#include "gui/widgets/picture_control.h"
#include "window_fixture.h"

namespace tarvex {
namespace {

class HostileGameTest : public WindowTest {};

#ifndef _WIN32
TEST_F(HostileGameTest, AnArchiveThatIsANamedPipeIsNamedAndNothingBlocks) {
  SyntheticGameOptions options;
  options.loose_descriptions = false;
  const SyntheticGame game = MakeGame(options);
  const std::filesystem::path archive = game.folder / "Data" / "binarydata.slf";
  std::filesystem::remove(archive);
  ASSERT_EQ(::mkfifo(archive.c_str(), 0644), 0);
  StartWindow();
  OpenWithCtrlO(game.exe_path);
  ASSERT_EQ(platform_.messages.size(), 1u);
  EXPECT_EQ(platform_.messages[0].text, QStringLiteral("Не могу открыть файл ") + QStringFromPath(archive) +
                                            QStringLiteral("\nЭто именованный канал, а не файл."));
  EXPECT_EQ(form_->Document(), nullptr);
  EXPECT_FALSE(std::filesystem::exists(game.item_desc_path.parent_path()));
}

// "Игра" in Windows-1251 under a UTF-8 locale: the command line's bytes reach the open unchanged.
TEST_F(HostileGameTest, AFolderNamedInAnotherEncodingOpensFromTheCommandLine) {
  SyntheticGame game = MakeGame({}, "\xC8\xE3\xF0\xE0");
  form_ = std::make_unique<TForm1>(&platform_);
  form_->OpenAfterActivation(game.exe_path);
  form_->show();
  ASSERT_TRUE(QTest::qWaitFor([this] { return form_->Document() != nullptr; }, 5000));
  EXPECT_EQ(Doc().ExePath, game.exe_path);
  EXPECT_TRUE(platform_.messages.empty());
}
#endif

// A big picture for item 0's group and number: `sub` as its one sub-image, loose in Bigitems.
void PutBigPicture(const SyntheticGame& game, const GameDocument& doc, int group, int picture,
                   const testing::StiSub& sub) {
  const std::filesystem::path folder = game.folder / "Data" / "Bigitems";
  std::filesystem::create_directories(folder);
  const Bytes file = testing::MakeSti(testing::TestPalette(), {sub});
  ASSERT_TRUE(WriteFileAtomically(folder / BigPictureFileName(doc.Build().name, group, picture), file).ok());
}

// Shows item 0 again after its big picture file was replaced by `sub`; the big picture control.
PictureControl* ShowBigPicture(HostileGameTest& t, const SyntheticGame& game, const testing::StiSub& sub) {
  const int group = t.Find<NumberBox>("Graphic1")->text().toInt();
  const int picture = t.Find<NumberBox>("Picture")->text().toInt();
  PutBigPicture(game, t.Doc(), group, picture, sub);
  t.ClickAnnotRow(2);
  t.ClickAnnotRow(1);
  return t.Find<PictureControl>("BigItem");
}

QColor EntryColour(int i) {
  const auto rgb = testing::TestPalette();
  return QColor(rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]);
}

// A bottom row of width 4 holding six pixels: the two beyond its width land, by the placement
// of each pixel, at the start of the row above, and nothing lands outside the picture.
TEST_F(HostileGameTest, PixelsBeyondARowsWidthLandWhereThePlacementPutsThem) {
  const SyntheticGame game = StartWithGame();
  PictureControl* big = ShowBigPicture(*this, game, {4, 2, {0x00, 0x06, 1, 2, 3, 4, 5, 6, 0x00}});
  ASSERT_TRUE(big->HasPicture());
  const QImage shown = big->ShownImage();
  ASSERT_EQ(shown.size(), QSize(4, 2));
  const int expected[2][4] = {{5, 6, 0, 0}, {1, 2, 3, 4}};
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 4; ++x) {
      if (expected[y][x] == 0) {
        EXPECT_EQ(qAlpha(shown.pixel(x, y)), 0) << x << "," << y;  // transparent
      } else {
        EXPECT_EQ(shown.pixelColor(x, y).rgb(), EntryColour(expected[y][x]).rgb()) << x << "," << y;
      }
    }
  }
}

// A picture wider than the old 1,024-pixel limit is shown; one whose pixels would take more
// than the decoder's bound is not, and the status bar says why.
TEST_F(HostileGameTest, LargePicturesShowUpToTheMemoryBoundAndSayWhyNot) {
  const SyntheticGame game = StartWithGame();
  PictureControl* big = ShowBigPicture(*this, game, {1100, 2, {0x81, 0x00}});
  EXPECT_TRUE(big->HasPicture());
  EXPECT_EQ(big->ShownImage().width(), 1100);
  EXPECT_TRUE(form_->statusBar()->currentMessage().isEmpty());

  big = ShowBigPicture(*this, game, {65535, 65535, {0x00}});
  EXPECT_FALSE(big->HasPicture());
  EXPECT_EQ(form_->statusBar()->currentMessage(),
            QStringLiteral("Большая картинка не показана: она больше, чем можно показать (64 МиБ точек)"));

  big = ShowBigPicture(*this, game, {0, 5, {}});
  EXPECT_EQ(form_->statusBar()->currentMessage(),
            QStringLiteral("Большая картинка не показана: у картинки нулевая ширина или высота"));
  ShowBigPicture(*this, game, {2, 2, {0x82, 0x00, 0x82, 0x00}});
  EXPECT_TRUE(form_->statusBar()->currentMessage().isEmpty());
}

}  // namespace
}  // namespace tarvex
