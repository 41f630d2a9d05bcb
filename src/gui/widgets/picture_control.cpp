// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/widgets/picture_control.h"

#include <QPixmap>

namespace tarvex {

namespace {

// Copies a bitmap's pixels into an opaque source image and derives the shown image from it,
// clearing pixels of the key colour while transparency is on. Loading, clearing and changes of key
// or mode that affect the display all end in Redraw. Redraw starts from the untouched source each
// time, so a key can be changed or switched off without loading the picture again.
QRgb ColourOf(std::uint32_t value) {
  return qRgb(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
              static_cast<int>((value >> 16) & 0xFF));
}

}  // namespace

PictureControl::PictureControl(QWidget* parent) : QLabel(parent) {
  // Nothing of its own is painted behind the picture: what lies beneath shows through.
  setAttribute(Qt::WA_TranslucentBackground);
  setAutoFillBackground(false);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

bool PictureControl::SetPicture(const DecodedImage& image) {
  const std::size_t width = image.width > 0 ? static_cast<std::size_t>(image.width) : 0;
  const std::size_t height = image.height > 0 ? static_cast<std::size_t>(image.height) : 0;
  const std::size_t stride = BitmapStride(width);
  // The loop below reads without further checks, so the buffer must hold the headers and all rows
  // at full stride.
  if (image.bitmap_file.size() < kBitmapHeadersSize + stride * height) {
    ClearPicture();
    return false;
  }
  QImage picture;
  if (width != 0 && height != 0) {
    picture = QImage(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGB32);
    const std::uint8_t* area = image.bitmap_file.data() + kBitmapHeadersSize;
    for (std::size_t y = 0; y < height; ++y) {
      // Bitmap rows run bottom row first, blue, green, red per pixel.
      const std::uint8_t* in = area + (height - 1 - y) * stride;
      auto* out = reinterpret_cast<QRgb*>(picture.scanLine(static_cast<int>(y)));
      for (std::size_t x = 0; x < width; ++x, in += 3) out[x] = qRgb(in[2], in[1], in[0]);
    }
  }
  source_ = picture;
  Redraw();
  // False also when a side was 0 or less: the picture then stayed null and Redraw emptied the
  // control.
  return !source_.isNull();
}

void PictureControl::ClearPicture() {
  source_ = QImage();
  Redraw();
}

void PictureControl::SetTransparentColour(std::uint32_t colour) {
  if (key_ == colour) return;
  key_ = colour;
  // With transparency off the key is only stored; SetTransparent(true) draws with it later.
  if (transparent_) Redraw();
}

void PictureControl::SetTransparent(bool on) {
  if (transparent_ == on) return;
  transparent_ = on;
  Redraw();
}

void PictureControl::Redraw() {
  if (source_.isNull()) {
    shown_ = QImage();
    clear();
    resize(0, 0);
    return;
  }
  if (transparent_) {
    shown_ = source_.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // A key of 255 is red: ColourOf gives 0xFFFF0000, the mask leaves 0xFF0000. Alpha takes no
    // part in the comparison.
    const QRgb key = ColourOf(key_) & RGB_MASK;
    for (int y = 0; y < shown_.height(); ++y) {
      auto* line = reinterpret_cast<QRgb*>(shown_.scanLine(y));
      for (int x = 0; x < shown_.width(); ++x) {
        // Premultiplied pixels with alpha 0 must have zero colour too, so the whole value is
        // cleared.
        if ((line[x] & RGB_MASK) == key) line[x] = 0;
      }
    }
  } else {
    shown_ = source_;
  }
  setPixmap(QPixmap::fromImage(shown_));
  resize(shown_.size());
}

}  // namespace tarvex
