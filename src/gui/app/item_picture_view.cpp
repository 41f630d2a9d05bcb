// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/app/item_picture_view.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTableWidget>
#include <filesystem>

#include "core/base/file_io.h"
#include "core/base/parse_int.h"
#include "core/game/document.h"
#include "core/gamedata/game_path.h"
#include "core/gamedata/item_pictures.h"
#include "gui/frame/main_window_layout.h"
#include "gui/frame/path_text.h"
#include "gui/frame/refusal_texts.h"
#include "gui/widgets/limited_memo.h"
#include "gui/widgets/picture_control.h"

namespace tarvex {

namespace {

QString Utf8(const std::string& text) { return QString::fromUtf8(text.c_str()); }

QString FolderLabel(const fs::path& folder, const std::string& name) {
  return Utf8(PictureFileLabel(folder, name));
}

// The label of a file that failed to load: the path it was looked for at, "<archive> <name>"
// for an archive's entry or "<folder><separator><name>" for a loose file.
QString LabelOfFailed(const Status& failure, const std::string& archive, const std::string& name) {
  // The archive was opened but lacks the entry; the status already carries the full label.
  if (failure.detail() == kNoBigPictureEntry) return Utf8(failure.path());
  // The archive itself failed, so the entry's name is added here.
  if (failure.path() == archive) return Utf8(archive + " " + name);
  const fs::path loose = fs::path(failure.path());
  // u8string may return a string of char8_t, hence the copy into a plain std::string below.
  const auto file = loose.filename().u8string();
  return FolderLabel(loose.parent_path(), std::string(file.begin(), file.end()));
}

std::optional<int> NumberIn(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  const auto n = ParseInt32(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
  return n ? std::optional<int>(*n) : std::nullopt;
}

// The literals passed here are marked with QT_TRANSLATE_NOOP at each call, as the translation
// tools cannot see them through this function. The context in the marks must equal the one used
// here, or the lookup finds nothing.
QString Tr(const char* text) { return QCoreApplication::translate("ItemPictureView", text); }

// Why a picture could not be decoded, in the window's words.
QString DecodeFailureText(const Status& failure, int index) {
  switch (failure.code()) {
    case StatusCode::kTooLarge:
      return Tr(QT_TRANSLATE_NOOP("ItemPictureView", "она больше, чем можно показать (64 МиБ точек)"));
    case StatusCode::kInvalidArgument:
      return Tr(QT_TRANSLATE_NOOP("ItemPictureView", "в файле нет картинки номер %1")).arg(index);
    default:
      return Tr(QT_TRANSLATE_NOOP("ItemPictureView", "файл повреждён или в другом формате"));
  }
}

// Why a picture's file could not be had, when the window can say it.
QString LoadFailureText(const Status& failure) {
  // From the most exact reason to the most general: the missing entry, then a refusal with a text
  // of its own, then the status code.
  if (failure.detail() == kNoBigPictureEntry) return Tr(QT_TRANSLATE_NOOP("ItemPictureView", "в архиве нет такой записи"));
  const QString refusal = RefusalText(failure.detail());
  if (!refusal.isEmpty()) return refusal;
  return failure.code() == StatusCode::kTooLarge ? Tr(QT_TRANSLATE_NOOP("ItemPictureView", "файл слишком велик"))
                                                 : Tr(QT_TRANSLATE_NOOP("ItemPictureView", "файл не читается или повреждён"));
}

// Decodes sub-image `index` of `file` into `control`; an index outside 16 bits, or a
// picture that cannot be decoded or shown, leaves the control empty and says why.
QString ShowSubImage(PictureControl* control, ByteSpan file, int index, std::uint16_t count,
                     const DisplayPalette& palette) {
  control->SetTransparentColour(TransparentColour(palette));
  // Checked before the cast to 16 bits, where 65536 would become 0 and show the first sub-image
  // instead of none.
  if (index < 0 || index > 0xFFFF) {
    control->ClearPicture();
    return Tr(QT_TRANSLATE_NOOP("ItemPictureView", "в файле нет картинки номер %1")).arg(index);
  }
  const auto decoded = DecodeSubImage(file, static_cast<std::uint16_t>(index), count, palette);
  if (!decoded.ok()) {
    control->ClearPicture();
    return DecodeFailureText(decoded.status(), index);
  }
  // Decoding can succeed with a side of zero, which leaves nothing to draw.
  if (decoded->width == 0 || decoded->height == 0) {
    control->ClearPicture();
    return Tr(QT_TRANSLATE_NOOP("ItemPictureView", "у картинки нулевая ширина или высота"));
  }
  if (!control->SetPicture(*decoded)) return Tr(QT_TRANSLATE_NOOP("ItemPictureView", "файл повреждён или в другом формате"));
  return QString();
}

}  // namespace

// Keeps pointers to the window's controls without owning them, so the controls must outlive the
// view. The casts give null for a control of another class, and the methods use both pointers
// unchecked.
ItemPictureView::ItemPictureView(const MainWindowComponents& c)
    : big_(qobject_cast<PictureControl*>(c.BigItem)),
      small_(qobject_cast<PictureControl*>(c.SmallItem)),
      big_path_(c.BigItemPath),
      small_path_(c.SmallItemPath),
      annot_(c.Annot),
      desc_(c.DescWin) {
  Q_ASSERT(big_ != nullptr && small_ != nullptr);
}

Status ItemPictureView::Show(const GameDocument& doc, const QString& graphic,
                             const QString& picture, FolderListings* listings) {
  const std::optional<int> g = NumberIn(graphic);
  const std::optional<int> p = NumberIn(picture);
  // Set from the numbers alone, whether or not the pictures can be loaded, so the menu commands
  // also know the item when its picture is missing.
  shown_.reset();
  if (g && p) shown_ = ItemPicture{*g, *p};
  if (!g || !p) {
    // No numbers, no file names: nothing is looked for.
    for (PictureControl* control : {big_, small_}) control->ClearPicture();
    for (QLabel* label : {big_path_, small_path_}) {
      label->setText(QCoreApplication::translate("MainWindow", "Пути к файлам, содержащим картинки"));
    }
    return Status::Ok();
  }
  // ShowBig assigns this text and ShowSmall appends to it, so it is emptied first and the big
  // picture goes first.
  not_shown_.clear();
  Status reported = ShowBig(doc, *g, *p, listings);
  ShowSmall(doc, *g, *p, listings);
  return reported;
}

Status ItemPictureView::ShowBig(const GameDocument& doc, int group, int picture, FolderListings* listings) {
  auto loaded = ShownBigPicture(doc, group, picture, listings);
  Status reported;
  if (loaded.ok()) {
    big_path_->setText(WrappablePath(Utf8(loaded->label)));
    // The big picture's palette comes from its own file, and the file is read as holding one
    // picture: index 0 of 1.
    const DisplayPalette palette = MakeDisplayPalette(loaded->file);
    const QString why = ShowSubImage(big_, loaded->file, 0, 1, palette);
    if (!why.isEmpty()) not_shown_ = Tr(QT_TRANSLATE_NOOP("ItemPictureView", "Большая картинка не показана: %1")).arg(why);
  } else {
    const Status& failure = loaded.status();
    const std::string name = BigPictureFileName(doc.Build().name, group, picture);
    const std::string archive = PathText(ResolveGamePath(doc.GameFolder, kBigItemsArchive, listings));
    // True only when the archive as a whole is missing or unreadable. This failure is returned for
    // a message box; a missing entry carries the archive's failure no further than the label and
    // the status bar text.
    const bool unopened = failure.path() == archive && (failure.code() == StatusCode::kNotFound ||
                                                        failure.code() == StatusCode::kIoError) &&
                          failure.detail() != kNoBigPictureEntry;
    if (unopened) reported = failure;
    // A loose file that is not found gets no reason in the status bar: the label already names
    // where it was looked for. The unopened archive is left out as it is reported by the caller.
    if (!unopened && failure.code() != StatusCode::kNotFound) {
      not_shown_ = Tr(QT_TRANSLATE_NOOP("ItemPictureView", "Большая картинка не показана: %1")).arg(LoadFailureText(failure));
    }
    big_path_->setText(WrappablePath(LabelOfFailed(failure, archive, name)));
    big_->ClearPicture();
  }
  // Done last, since centring uses the control's width at that moment.
  Centre(big_);
  return reported;
}

void ItemPictureView::ShowSmall(const GameDocument& doc, int group, int picture, FolderListings* listings) {
  // The group comes from a text box and can be any int; the lower bound is tested before it is
  // used as an index.
  if (group >= 0 && group < static_cast<int>(doc.SmallPictures.size())) {
    // Without a file for the group the control is emptied and no reason is noted, but the label
    // below still names the file.
    if (const auto file = ShownSmallPictureFile(doc, group)) {
      const QString why = ShowSubImage(small_, file->file, picture, file->count, file->palette);
      if (!why.isEmpty()) {
        const QString text = Tr(QT_TRANSLATE_NOOP("ItemPictureView", "Маленькая картинка не показана: %1")).arg(why);
        // Keeps the reason for the big picture in front, so the status bar can give both in one
        // line.
        not_shown_ = not_shown_.isEmpty() ? text : not_shown_ + QStringLiteral("; ") + text;
      }
    } else {
      small_->ClearPicture();
    }
    small_path_->setText(WrappablePath(Utf8(SmallPictureLabel(doc.GameFolder, doc.Build().name, group, listings))));
  } else {
    // Only groups 0 to 3 have a small-picture file: the label names the folder alone.
    small_->ClearPicture();
    small_path_->setText(WrappablePath(FolderLabel(ResolveGamePath(doc.GameFolder, kInterfaceFolder, listings), "")));
  }
  Centre(small_);
}

// With the list ending at 300, the description box at 500 and a picture 40 wide, the left edge is
// 300 + (500 - 300 - 40) / 2 = 380, leaving 80 on either side. A picture wider than the gap
// overlaps both neighbours about equally: at 240 wide it starts at 280. The vertical position is
// kept.
void ItemPictureView::Centre(QWidget* picture) const {
  const int right = annot_->x() + annot_->width();
  const int desc = desc_->x();
  picture->move(right + (desc - right - picture->width()) / 2, picture->y());
}

void ItemPictureView::SetTransparent(bool on) {
  big_->SetTransparent(on);
  small_->SetTransparent(on);
}

}  // namespace tarvex
