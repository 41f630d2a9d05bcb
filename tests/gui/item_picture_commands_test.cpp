// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures' context menus in the real window: a picture saved as PNG, a picture replaced
// from an image file as a pending edit (shown, listed, undone, saved, shown again after
// reopening), and image files that are refused.
#include <QAction>
#include <QDir>
#include <QImage>
#include <algorithm>

#include "core/game/pending_pictures.h"
#include "core/gamedata/game_path.h"
#include "gui/history/change_list_window.h"
#include "gui/widgets/picture_control.h"
#include "images/image_files.h"
#include "images/palette_quantizer.h"
#include "window_fixture.h"

namespace tarvex {
namespace {

// Saves and replaces item pictures through the window's menu actions, answering each file dialog
// with a path queued beforehand. A replacement is held in the document as a pending edit, which
// undo takes out and redo puts back; saving writes it to a loose file and leaves the archive as it
// was. Every test selects the row of kItem before triggering a picture action, and the path must
// be queued before the action that asks for it.
constexpr int kItem = 5;

class ItemPictureCommandsTest : public WindowTest {
 public:
  PictureControl* Big() const { return Find<PictureControl>("BigItem"); }
  PictureControl* Small() const { return Find<PictureControl>("SmallItem"); }
  // Triggers the action directly, without opening its menu, then runs the waiting events so that
  // the checks see the updated window.
  void Trigger(const char* action) {
    Find<QAction>(action)->trigger();
    QApplication::processEvents();
  }
  // A picture of many colours with a transparent top-left quarter, as a PNG file.
  QString GradientPng(const char* name, int width, int height) {
    QImage image(width, height, QImage::Format_RGBA8888);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        // Both halves are truncated: a 70 x 45 picture is clear in 35 x 22 pixels.
        const bool clear = x < width / 2 && y < height / 2;
        image.setPixelColor(x, y, QColor(x * 255 / width, y * 255 / height, (x + y) * 3 % 256, clear ? 0 : 255));
      }
    }
    const QString path = QStringFromPath(temp_.path() / name);
    EXPECT_TRUE(image.save(path));
    return path;
  }
  // Which pixels are clear, as the control shows them.
  static std::vector<bool> ClearMask(const QImage& shown) {
    // Flat and row by row, so masks of equally sized pictures can be compared with ==.
    std::vector<bool> mask;
    for (int y = 0; y < shown.height(); ++y) {
      for (int x = 0; x < shown.width(); ++x) mask.push_back(qAlpha(shown.pixel(x, y)) == 0);
    }
    return mask;
  }
  ChangeListWindow* OpenChanges() {
    Trigger("MI_E_Changes");
    return Find<ChangeListWindow>("ChangesWindow");
  }
  void Undo() {
    // Ctrl+Z has to reach the main window, not a change list opened earlier, and the focus goes to
    // Annot because a text box would take the key for its own undo.
    QApplication::setActiveWindow(form_.get());
    Annot()->setFocus();
    PressKey(Qt::Key_Z, Qt::ControlModifier);
  }
};

TEST_F(ItemPictureCommandsTest, SaveAsWritesTheShownPictureClearWhereTheGameDrawsNothing) {
  StartWithGame();
  ClickAnnotRow(kItem + 1);
  // Gives the group and picture numbers by which the expected pixels are looked up below.
  const ItemPicture p = ItemPictureOf(Doc(), kItem);
  // With transparent drawing off the file is still clear where the game draws nothing.
  Trigger("MI_Transperent");
  for (const auto& [action, kind] : {std::pair{"MI_SaveBigPicture", PictureKind::kBig},
                                      std::pair{"MI_SaveSmallPicture", PictureKind::kSmall}}) {
    SCOPED_TRACE(action);
    const auto path = temp_.path() / (std::string(action) + ".png");
    platform_.QueueFile(QStringFromPath(path));
    Trigger(action);
    EXPECT_EQ(platform_.last_filter, QStringLiteral("Картинки PNG (*.png)"));
    const auto saved = ReadPngFile(path);
    ASSERT_TRUE(saved.ok()) << saved.status().ToString();
    const auto shown = ShownPicturePixels(Doc(), kind, p.group, p.picture);
    ASSERT_TRUE(shown.ok());
    // Compared inside EXPECT_TRUE, so a failure does not print every byte of both pictures.
    EXPECT_TRUE(saved->rgba == shown->rgba);
    bool any_clear = false;
    // Index 3 and every fourth byte after it are the alpha values. At least one must be 0, or the
    // comparison above would prove nothing about clear pixels.
    for (std::size_t i = 3; i < saved->rgba.size(); i += 4) any_clear = any_clear || saved->rgba[i] == 0;
    EXPECT_TRUE(any_clear);
  }
  EXPECT_EQ(form_->UnsavedEdits(), 0);
}

TEST_F(ItemPictureCommandsTest, ReplacedBigPictureIsAPendingEditUntilSaved) {
  const SyntheticGame game = StartWithGame();
  ClickAnnotRow(kItem + 1);
  const ItemPicture p = ItemPictureOf(Doc(), kItem);
  const QImage original = Big()->ShownImage();
  // Kept to show after saving that the archive was not rewritten.
  const Bytes archive = FileBytes(ResolveGamePath(game.folder, kBigItemsArchive));

  platform_.QueueFile(GradientPng("new.png", 70, 45));
  Trigger("MI_ReplaceBigPicture");
  // The message after << is evaluated only when the check fails, so front() is not called on an
  // empty list.
  ASSERT_TRUE(platform_.messages.empty()) << platform_.messages.front().text.toStdString();
  EXPECT_EQ(Big()->ShownImage().size(), QSize(70, 45));
  const std::vector<bool> replaced_mask = ClearMask(Big()->ShownImage());
  // 35 x 22 = 770. The exact count shows that no opaque pixel turned clear, and no clear one
  // opaque, when the picture was taken in.
  EXPECT_EQ(std::count(replaced_mask.begin(), replaced_mask.end(), true), 35 * 22);
  EXPECT_GT(form_->UnsavedEdits(), 0);

  ChangeListWindow* changes = OpenChanges();
  ASSERT_EQ(changes->Model().rowCount(), 1);
  changes->close();

  Undo();
  // Undo removes the pending entry altogether instead of adding a second one that holds the old
  // picture.
  EXPECT_TRUE(Doc().PendingPictures.empty());
  EXPECT_EQ(Big()->ShownImage(), original);
  form_->findChild<QAction*>(QStringLiteral("MI_E_Redo"))->trigger();
  EXPECT_EQ(Big()->ShownImage().size(), QSize(70, 45));

  SaveWithCtrlS();
  // The loose file's path is built from the same group and picture numbers that the item refers
  // to.
  const fs::path loose = ResolveGamePath(game.folder, PictureGamePath(Doc(), PictureKind::kBig, p.group, p.picture));
  EXPECT_TRUE(FileExists(loose));
  // Once written to disk the picture is no longer pending.
  EXPECT_TRUE(Doc().PendingPictures.empty());
  EXPECT_TRUE(FileBytes(ResolveGamePath(game.folder, kBigItemsArchive)) == archive);

  // Opened again, the game shows the picture saved.
  OpenWithCtrlO(game.exe_path);
  ClickAnnotRow(kItem + 1);
  // Reopening reads the picture from disk, so an equal mask shows that the clear pixels survived
  // being written and read back.
  EXPECT_EQ(ClearMask(Big()->ShownImage()), replaced_mask);
}

TEST_F(ItemPictureCommandsTest, ReplacedSmallPictureShowsAtOnce) {
  StartWithGame();
  ClickAnnotRow(kItem + 1);
  platform_.QueueFile(GradientPng("small.png", 31, 17));
  Trigger("MI_ReplaceSmallPicture");
  ASSERT_TRUE(platform_.messages.empty());
  // The control takes the size of the new picture; it is not scaled to the old one.
  EXPECT_EQ(Small()->ShownImage().size(), QSize(31, 17));
  EXPECT_EQ(Doc().PendingPictures.size(), 1u);
}

TEST_F(ItemPictureCommandsTest, RefusedImagesNameTheirFileAndChangeNothing) {
  StartWithGame();
  ClickAnnotRow(kItem + 1);
  // Has the extension of a picture but holds plain text, so it is the content that gets it
  // refused.
  const QString text = QStringFromPath(temp_.path() / "notes.png");
  {
    // The enclosing block closes the file, and so flushes the text, before the window reads it.
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("no picture here");
  }
  // A readable PNG, refused for its size, which its message must state.
  const QString wide = GradientPng("wide.png", 300, 12);
  for (const QString& path : {text, wide}) {
    // Cleared for each path, so exactly one message can be expected per refusal.
    platform_.messages.clear();
    platform_.QueueFile(path);
    Trigger("MI_ReplaceBigPicture");
    ASSERT_EQ(platform_.messages.size(), 1u);
    EXPECT_EQ(platform_.messages[0].caption, QStringLiteral("Ошибочка!!!"));
    EXPECT_TRUE(platform_.messages[0].text.contains(path)) << platform_.messages[0].text.toStdString();
  }
  // The list was cleared in the last round, so this is the message about the wide picture.
  EXPECT_TRUE(platform_.messages[0].text.contains(QStringLiteral("300 x 12")));
  EXPECT_TRUE(Doc().PendingPictures.empty());
  EXPECT_EQ(form_->UnsavedEdits(), 0);
}

// With TARVEX_SCREENSHOT_DIR set, saves the window showing a replaced big picture, for the
// README.
TEST_F(ItemPictureCommandsTest, Screenshot) {
  const QString dir = qEnvironmentVariable("TARVEX_SCREENSHOT_DIR");
  if (dir.isEmpty()) GTEST_SKIP() << "set TARVEX_SCREENSHOT_DIR to save the window";
  StartWithGame();
  ClickAnnotRow(kItem + 1);
  QImage art(96, 48, QImage::Format_RGBA8888);
  art.fill(Qt::transparent);
  for (int y = 0; y < 48; ++y) {
    for (int x = 0; x < 96; ++x) {
      const int dx = x - 48, dy = y - 24;
      // Paints an ellipse around (48, 24), about 44 pixels to each side and 22 up and down; the
      // rest stays transparent. The hue wraps at 360 and the brightness stays below 255.
      if (dx * dx / 4 + dy * dy < 22 * 22 / 1) art.setPixelColor(x, y, QColor::fromHsv((x * 4) % 360, 200, 120 + y * 2));
    }
  }
  const QString path = QStringFromPath(temp_.path() / "art.png");
  ASSERT_TRUE(art.save(path));
  platform_.QueueFile(path);
  Trigger("MI_ReplaceBigPicture");
  QDir().mkpath(dir);
  // Reduced to a palette of at most 256 colours, without dithering where possible, which keeps
  // flat areas even and the PNG small.
  const QImage shot = form_->grab().toImage().convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
  EXPECT_TRUE(shot.save(dir + QStringLiteral("/replaced_picture.png")));
}

}  // namespace
}  // namespace tarvex
