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
  if (failure.detail() == kNoBigPictureEntry) return Utf8(failure.path());
  if (failure.path() == archive) return Utf8(archive + " " + name);
  const fs::path loose = fs::path(failure.path());
  const auto file = loose.filename().u8string();
  return FolderLabel(loose.parent_path(), std::string(file.begin(), file.end()));
}

std::optional<int> NumberIn(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  const auto n = ParseInt32(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
  return n ? std::optional<int>(*n) : std::nullopt;
}

// Decodes sub-image `index` of `file` into `control`; an index outside 16 bits, or a
// picture that cannot be decoded or shown, leaves the control empty.
void ShowSubImage(PictureControl* control, ByteSpan file, int index, std::uint16_t count,
                  const DisplayPalette& palette) {
  control->SetTransparentColour(TransparentColour(palette));
  if (index < 0 || index > 0xFFFF) return control->ClearPicture();
  const auto decoded = DecodeSubImage(file, static_cast<std::uint16_t>(index), count, palette);
  if (!decoded.ok()) return control->ClearPicture();
  control->SetPicture(*decoded);
}

}  // namespace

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
                             const QString& picture) {
  const std::optional<int> g = NumberIn(graphic);
  const std::optional<int> p = NumberIn(picture);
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
  Status reported = ShowBig(doc, *g, *p);
  ShowSmall(doc, *g, *p);
  return reported;
}

Status ItemPictureView::ShowBig(const GameDocument& doc, int group, int picture) {
  auto loaded = ShownBigPicture(doc, group, picture);
  Status reported;
  if (loaded.ok()) {
    big_path_->setText(Utf8(loaded->label));
    const DisplayPalette palette = MakeDisplayPalette(loaded->file);
    ShowSubImage(big_, loaded->file, 0, 1, palette);
  } else {
    const Status& failure = loaded.status();
    const std::string name = BigPictureFileName(doc.Build().name, group, picture);
    const std::string archive = PathText(ResolveGamePath(doc.GameFolder, kBigItemsArchive));
    const bool unopened = failure.path() == archive && (failure.code() == StatusCode::kNotFound ||
                                                        failure.code() == StatusCode::kIoError) &&
                          failure.detail() != kNoBigPictureEntry;
    if (unopened) reported = failure;
    big_path_->setText(LabelOfFailed(failure, archive, name));
    big_->ClearPicture();
  }
  Centre(big_);
  return reported;
}

void ItemPictureView::ShowSmall(const GameDocument& doc, int group, int picture) {
  if (group >= 0 && group < static_cast<int>(doc.SmallPictures.size())) {
    if (const auto file = ShownSmallPictureFile(doc, group)) {
      ShowSubImage(small_, file->file, picture, file->count, file->palette);
    } else {
      small_->ClearPicture();
    }
    small_path_->setText(Utf8(SmallPictureLabel(doc.GameFolder, doc.Build().name, group)));
  } else {
    // Only groups 0 to 3 have a small-picture file: the label names the folder alone.
    small_->ClearPicture();
    small_path_->setText(FolderLabel(ResolveGamePath(doc.GameFolder, kInterfaceFolder), ""));
  }
  Centre(small_);
}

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
