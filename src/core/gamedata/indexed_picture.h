// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures in the two forms the item pictures pass through outside the .sti files: palette
// indices (what the files hold, entry 0 transparent) and red, green, blue, alpha pixels (what
// image files and the window hold).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/base/bytes.h"

namespace tarvex {

// A picture of palette indices, row-major, top row first; index 0 is transparent.
struct IndexedPicture {
  int width = 0;
  int height = 0;
  Bytes pixels;

  IndexedPicture() = default;
  IndexedPicture(int w, int h)
      : width(w), height(h), pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0) {}
  std::uint8_t At(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
  }
  void Set(int x, int y, std::uint8_t index) {
    if (x >= 0 && y >= 0 && x < width && y < height) {
      pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] = index;
    }
  }
};

// Four bytes per pixel (red, green, blue, alpha), row-major, top row first.
struct RgbaPicture {
  int width = 0;
  int height = 0;
  Bytes rgba;
};

// A file's palette as stored: red, green, blue per entry.
using FilePalette = std::array<std::uint8_t, 768>;

}  // namespace tarvex
