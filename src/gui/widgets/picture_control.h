// SPDX-License-Identifier: GPL-3.0-or-later
// A picture control: shows one 24-bit picture at its own size and sizes itself to it. With
// transparent drawing on, every pixel of the control's transparent colour is left out, so
// whatever lies beneath (the window's background) shows through; with it off the picture is
// drawn whole.
#pragma once

#include <QImage>
#include <QLabel>
#include <cstdint>

#include "core/gamedata/sti_image.h"

namespace tarvex {

class PictureControl : public QLabel {
  Q_OBJECT

 public:
  explicit PictureControl(QWidget* parent = nullptr);

  // Shows the decoded picture (a 24-bit bottom-up bitmap file in memory) and takes its size,
  // whatever it is (the decoder bounds the memory a picture takes). Bytes that are not such a
  // bitmap leave the control empty; false then.
  bool SetPicture(const DecodedImage& image);
  // No picture; the control takes the size of none (0 x 0).
  void ClearPicture();
  bool HasPicture() const { return !source_.isNull(); }

  // The colour left out while transparent drawing is on: red + 256 * green + 65536 * blue.
  void SetTransparentColour(std::uint32_t colour);
  std::uint32_t TransparentColourValue() const { return key_; }
  void SetTransparent(bool on);
  bool Transparent() const { return transparent_; }

  // The picture as shown (transparent pixels with alpha 0), for tests and screenshots.
  QImage ShownImage() const { return shown_; }

 private:
  void Redraw();

  QImage source_;  // opaque, 32-bit
  QImage shown_;
  std::uint32_t key_ = 0;
  bool transparent_ = true;
};

}  // namespace tarvex
