// SPDX-License-Identifier: GPL-3.0-or-later
// The context menus of BigItem and SmallItem: "Сохранить картинку как…" writes the picture
// shown as a PNG file, transparent where the game draws nothing; "Заменить картинку…" reads
// an image file (any format Qt reads), makes the item's picture from it and keeps it as a
// pending edit: shown at once, in the list of changes, undone by Правка, written by Сохранить.
#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <optional>

#include "core/base/file_io.h"
#include "core/game/document.h"
#include "core/game/pending_pictures.h"
#include "gui/app/item_picture_view.h"
#include "gui/app/tform1.h"
#include "gui/frame/messages.h"
#include "gui/frame/platform.h"
#include "gui/frame/translated_text.h"
#include "gui/history/edit_menu.h"
#include "gui/history/undo_recorder.h"
#include "gui/widgets/picture_control.h"
#include "images/image_files.h"
#include "images/picture_replacement.h"

namespace tarvex {

namespace {

// What differs between the two menus. The control is a pointer to member, so the table can be
// static and is resolved against the window's own components in SetUpPictureMenus.
struct PictureMenu {
  PictureKind kind;
  QLabel* MainWindowComponents::*control;
  const char* save_name;
  const char* replace_name;
};

QString PathOf(const std::string& utf8) { return QString::fromUtf8(utf8.c_str()); }

// The image file as pixels, or in `why` what keeps it from being one (naming the file).
std::optional<RgbaPicture> ReadImage(const QString& path, QString& why) {
  // A file that does not exist has size 0 here and passes; the reader below then fails and
  // supplies the reason.
  if (QFileInfo(path).size() > static_cast<qint64>(kMaxImageFileBytes)) {
    why = QCoreApplication::translate("TForm1", "Файл %1 больше 64 МиБ: картинку из него не беру.").arg(path);
    return std::nullopt;
  }
  QImageReader reader(path);
  // Asked of the reader before the pixels are decoded, so an oversized picture is refused without
  // the memory for it being taken. Some formats cannot tell their size in advance; the size is
  // then invalid and this check is skipped.
  const QSize size = reader.size();
  if (size.isValid() && !ImageSizeProblem(size.width(), size.height()).empty()) {
    why = QCoreApplication::translate("TForm1", "Картинка в файле %1 размером %2 x %3 точек: нужна от 1 до 16384 точек по каждой стороне.")
              .arg(path).arg(size.width()).arg(size.height());
    return std::nullopt;
  }
  QImage image = reader.read();
  if (image.isNull()) {
    why = QCoreApplication::translate("TForm1", "Не могу прочитать картинку из файла %1 (%2).").arg(path, reader.errorString());
    return std::nullopt;
  }
  // Brings every source format to four bytes a pixel in the order red, green, blue, alpha. The
  // rows are then copied one by one, 4 * width bytes each, so the result has no gaps between rows:
  // 3 x 2 points give 24 bytes.
  image = image.convertToFormat(QImage::Format_RGBA8888);
  RgbaPicture out{image.width(), image.height(), {}};
  out.rgba.reserve(4 * static_cast<std::size_t>(image.width()) * static_cast<std::size_t>(image.height()));
  for (int y = 0; y < image.height(); ++y) {
    const uchar* line = image.constScanLine(y);
    out.rgba.insert(out.rgba.end(), line, line + 4 * image.width());
  }
  return out;
}

}  // namespace

// Gives each picture control two actions of its own. Their texts are set inside the callback
// handed to KeepTranslated, not once here, so they can be set again in another language.
void TForm1::SetUpPictureMenus() {
  static const PictureMenu kMenus[] = {
      {PictureKind::kBig, &MainWindowComponents::BigItem, "MI_SaveBigPicture", "MI_ReplaceBigPicture"},
      {PictureKind::kSmall, &MainWindowComponents::SmallItem, "MI_SaveSmallPicture", "MI_ReplaceSmallPicture"},
  };
  for (const PictureMenu& m : kMenus) {
    QWidget* control = c_.*m.control;
    auto* save = new QAction(control);
    save->setObjectName(QLatin1String(m.save_name));
    auto* replace = new QAction(control);
    replace->setObjectName(QLatin1String(m.replace_name));
    KeepTranslated(control, [save, replace] {
      save->setText(tr("Сохранить картинку как…"));
      replace->setText(tr("Заменить картинку…"));
    });
    control->addActions({save, replace});
    // Qt builds the context menu from the control's actions, so no menu object or event handler is
    // needed.
    control->setContextMenuPolicy(Qt::ActionsContextMenu);
    // A copy for the lambdas, which run long after the loop's reference is gone.
    const PictureKind kind = m.kind;
    connect(save, &QAction::triggered, this, [this, kind] { SavePictureAs(kind); });
    connect(replace, &QAction::triggered, this, [this, kind] { ReplacePicture(kind); });
  }
}

void TForm1::SavePictureAs(PictureKind kind) {
  const auto shown = item_pictures_->ShownNumbers();
  if (doc_ == nullptr || !shown) return;
  // Fetched before a file name is asked for, so the user does not pick a file only to learn that
  // there is no picture to write.
  auto pixels = ShownPicturePixels(*doc_, kind, shown->group, shown->picture);
  if (!pixels.ok()) {
    platform_->ShowMessage(msg::SmallError(),
                           tr("Картинки нет: %1").arg(PathOf(pixels.status().path())),
                           MessageButtons::kOk, MessageIcon::kError);
    return;
  }
  const QString path = platform_->PickSaveFile(tr("Картинки PNG (*.png)"), QStringLiteral("png"));
  if (path.isEmpty()) return;
  const QByteArray utf8 = path.toUtf8();
  if (Status st = WritePngFile(PathFromText(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size()))), *pixels);
      !st.ok()) {
    platform_->ShowMessage(msg::SmallError(), tr("Не могу записать файл %1").arg(path),
                           MessageButtons::kOk, MessageIcon::kError);
  }
}

// Each stage that fails fills `why`, and the next one runs only while it is empty. The document,
// the pending edits and the undo history are touched after all stages have passed, so a refused
// file leaves no step behind.
void TForm1::ReplacePicture(PictureKind kind) {
  const auto shown = item_pictures_->ShownNumbers();
  if (doc_ == nullptr || !shown) return;
  const QString path = platform_->PickOpenFile(
      tr("Картинки (*.png *.bmp *.gif *.jpg *.jpeg);;Все файлы (*)"), QStringLiteral("png"));
  if (path.isEmpty()) return;
  QString why;
  const std::optional<RgbaPicture> pixels = ReadImage(path, why);
  // A second, narrower limit: ReadImage accepts what can be read as an image, this one what is
  // reasonable as an item's picture. A side equal to kMaxReplacedSide still passes.
  if (pixels && (pixels->width > kMaxReplacedSide || pixels->height > kMaxReplacedSide)) {
    why = tr("Картинка в файле %1 размером %2 x %3 точек намного больше картинок игры (не больше %4 x %4).")
              .arg(path).arg(pixels->width).arg(pixels->height).arg(kMaxReplacedSide);
  }
  std::optional<PictureReplacement> made;
  if (why.isEmpty()) {
    // Dereferencing `pixels` relies on ReadImage setting `why` whenever it returns nothing.
    auto replacement = ReplacedPicture(*doc_, kind, shown->group, shown->picture, *pixels);
    if (replacement.ok()) {
      made = std::move(*replacement);
    } else {
      why = tr("Не могу заменить картинку файлом %1: %2 (%3)")
                .arg(path, PathOf(replacement.status().path()), PathOf(replacement.status().detail()));
    }
  }
  if (!made) {
    platform_->ShowMessage(msg::SmallError(), why, MessageButtons::kOk, MessageIcon::kError);
    return;
  }
  // One undo step of its own, shown on the item's row with its picture.
  edit_menu_->Recorder().CommitNow();
  // The order matters: edits made earlier were committed above as their own step, so the step
  // committed below holds this replacement alone.
  PutPending(*doc_, *made);
  CountEdit();
  EditPlace place;
  // The rows and the control are kept with the step so that undo can return to the place of the
  // edit.
  place.row = selected_row_;
  place.other_row = selected_other_row_;
  place.control = kind == PictureKind::kBig ? "BigItem" : "SmallItem";
  edit_menu_->Recorder().CommitAsStep(place);
  // Reads the pictures again through the view, which now finds the pending one.
  ShowItemPictures();
}

}  // namespace tarvex
