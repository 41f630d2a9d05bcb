// SPDX-License-Identifier: GPL-3.0-or-later
// The two pictures of the item on display and their labels: the big picture in BigItem (its
// own file, loose in the big-items folder or inside the big-items archive) and the small
// picture in SmallItem (a sub-image of the group's small-picture file, loaded at opening),
// each centred between the item list and the description box. A picture replaced and not yet
// saved is shown in place of the game's.
#pragma once

#include <QString>
#include <string>

#include <optional>

#include "core/base/status.h"
#include "core/game/pending_pictures.h"

class QLabel;
class QWidget;

namespace tarvex {

struct GameDocument;
struct MainWindowComponents;
class PictureControl;

class ItemPictureView {
 public:
  explicit ItemPictureView(const MainWindowComponents& c);

  // Shows the pictures of graphic group `graphic` and picture number `picture` (the texts
  // of Graphic1 and Picture). A picture that cannot be shown (no such file or entry, a group
  // without small-picture file, a picture number beyond the file's, damaged or unsupported
  // bytes) leaves its control empty while its label names the file looked for. The one
  // failure the window reports is returned: the big-items archive cannot be opened (its
  // path in the status); the big picture is then empty and the small one shown all the same.
  // With `listings`, the game's folders are looked into through them.
  Status Show(const GameDocument& doc, const QString& graphic, const QString& picture,
              FolderListings* listings = nullptr);

  // Why a picture of the last Show is not shown (a file that is no file, damaged bytes, a
  // picture too large or of no size), for the status bar; empty when both are shown or
  // nothing was looked for.
  const QString& NotShown() const { return not_shown_; }

  // Transparent drawing of both pictures.
  void SetTransparent(bool on);

  // The graphic group and picture number last shown; none when the boxes held no numbers.
  std::optional<ItemPicture> ShownNumbers() const { return shown_; }

 private:
  Status ShowBig(const GameDocument& doc, int group, int picture, FolderListings* listings);
  void ShowSmall(const GameDocument& doc, int group, int picture, FolderListings* listings);
  // Left edge = R + (D - R - W) / 2: R the right edge of Annot, D the left edge of DescWin.
  void Centre(QWidget* picture) const;

  PictureControl* big_;
  PictureControl* small_;
  QLabel* big_path_;
  QLabel* small_path_;
  const QWidget* annot_;
  const QWidget* desc_;
  std::optional<ItemPicture> shown_;
  QString not_shown_;
};

}  // namespace tarvex
