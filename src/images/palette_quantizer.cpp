// SPDX-License-Identifier: GPL-3.0-or-later
#include "images/palette_quantizer.h"

#include <libimagequant.h>

#include <limits>
#include <memory>
#include <string>

namespace tarvex {

namespace {

// Pixels as the game can draw them: fully transparent or opaque.
Bytes TwoLevelAlpha(const RgbaPicture& picture, bool& any_transparent) {
  // A copy, as the caller's picture must stay unchanged. The loop takes four bytes at a time and
  // relies on CheckPixels having confirmed the size.
  Bytes rgba = picture.rgba;
  any_transparent = false;
  for (std::size_t i = 0; i < rgba.size(); i += 4) {
    // Only alpha 0 counts as clear; alpha 1 already becomes opaque. Clear pixels lose their hidden
    // colour, so (200, 10, 10, 0) and (0, 0, 0, 0) count as one colour.
    if (rgba[i + 3] == 0) {
      rgba[i] = rgba[i + 1] = rgba[i + 2] = 0;
      any_transparent = true;
    } else {
      rgba[i + 3] = 0xFF;
    }
  }
  return rgba;
}

// Both public functions call this first: liq receives a bare pointer and would read past a buffer
// too short for the dimensions.
Status CheckPixels(const RgbaPicture& p) {
  if (p.width <= 0 || p.height <= 0) return Status::InvalidArgument("a picture without pixels");
  if (p.rgba.size() != 4 * static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height)) {
    return Status::InvalidArgument("the pixels do not match the picture's size");
  }
  return Status::Ok();
}

// Owns the library's objects and frees them in reverse order: result, image, then attr. Creating
// attr can fail; callers therefore test it before changing settings, and Run reports the failure.
struct Liq {
  std::unique_ptr<liq_attr, void (*)(liq_attr*)> attr{liq_attr_create(), liq_attr_destroy};
  std::unique_ptr<liq_image, void (*)(liq_image*)> image{nullptr, liq_image_destroy};
  std::unique_ptr<liq_result, void (*)(liq_result*)> result{nullptr, liq_result_destroy};
};

Status Failed(const char* step, liq_error e) {
  return Status::InvalidArgument(std::string("the colours could not be reduced (") + step + ", error " +
                                 std::to_string(static_cast<int>(e)) + ")");
}

// Quantizes `rgba` (kept alive by the caller) with `liq`'s settings and remaps it, each output
// index being the liq palette's index.
Status Run(Liq& liq, const Bytes& rgba, int width, int height, Bytes& remapped,
           void (*add_fixed)(liq_image*, void*), void* fixed) {
  if (liq.attr == nullptr) return Failed("start", LIQ_OUT_OF_MEMORY);
  liq.image.reset(liq_image_create_rgba(liq.attr.get(), rgba.data(), width, height, 0));
  if (liq.image == nullptr) return Failed("image", LIQ_OUT_OF_MEMORY);
  // Fixed colours have to be in the image before it is quantized, as the palette is built from
  // them.
  if (add_fixed != nullptr) add_fixed(liq.image.get(), fixed);
  liq_result* result = nullptr;
  if (liq_error e = liq_image_quantize(liq.image.get(), liq.attr.get(), &result); e != LIQ_OK) {
    return Failed("palette", e);
  }
  // Owned from here on, so a failed remap below still frees it.
  liq.result.reset(result);
  liq_set_dithering_level(result, 1.0f);
  remapped.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  if (liq_error e = liq_write_remapped_image(result, liq.image.get(), remapped.data(), remapped.size());
      e != LIQ_OK) {
    return Failed("remap", e);
  }
  return Status::Ok();
}

// The entry of `palette` (1..255) nearest to the colour; the first of equals.
std::uint8_t Nearest(const FilePalette& palette, const liq_color& c) {
  std::uint8_t best = 1;
  int best_distance = std::numeric_limits<int>::max();
  for (int i = 1; i < 256; ++i) {
    const int dr = palette[3 * i] - c.r, dg = palette[3 * i + 1] - c.g, db = palette[3 * i + 2] - c.b;
    // At most 3 * 255 * 255 = 195,075, so an int holds it and entry 1 replaces the starting
    // maximum.
    const int d = dr * dr + dg * dg + db * db;
    if (d < best_distance) best_distance = d, best = static_cast<std::uint8_t>(i);
  }
  return best;
}

// Our indices of the remapped pixels: a clear pixel is entry 0 whatever dithering made of it,
// and an opaque one that landed on liq's transparent entry takes the nearest colour.
void ToIndices(const Bytes& rgba, const Bytes& remapped, const std::array<std::uint8_t, 256>& ours,
               const FilePalette& palette, IndexedPicture& out) {
  for (std::size_t i = 0; i < remapped.size(); ++i) {
    const std::uint8_t* px = &rgba[4 * i];
    std::uint8_t index = px[3] == 0 ? 0 : ours[remapped[i]];
    // `ours` holds 0 for liq entries without a number here; kept, it would make an opaque pixel
    // clear. The search uses the pixel's own colour, since the entry it landed on has none to
    // offer.
    if (px[3] != 0 && index == 0) index = Nearest(palette, liq_color{px[0], px[1], px[2], 255});
    out.pixels[i] = index;
  }
}

}  // namespace

// Builds a new palette for the picture: entry 0 gets the colour `transparent`, and liq's opaque
// colours follow from entry 1 in liq's order.
Result<QuantizedPicture> QuantizePicture(const RgbaPicture& picture,
                                         const std::array<std::uint8_t, 3>& transparent) {
  if (Status st = CheckPixels(picture); !st.ok()) return st;
  bool any_transparent = false;
  // Declared before `liq` so that it is destroyed after it: liq's image points into these bytes.
  const Bytes rgba = TwoLevelAlpha(picture, any_transparent);
  Liq liq;
  // The transparent pixels take one entry of liq's palette: entry 0 of ours.
  if (liq.attr != nullptr) liq_set_max_colors(liq.attr.get(), any_transparent ? 256 : 255);
  // Higher is faster and less exact; MapOntoPalette leaves the library's default.
  if (liq.attr != nullptr) liq_set_speed(liq.attr.get(), 10);
  Bytes remapped;
  if (Status st = Run(liq, rgba, picture.width, picture.height, remapped, nullptr, nullptr); !st.ok()) return st;

  QuantizedPicture out;
  std::copy(transparent.begin(), transparent.end(), out.palette.begin());
  // Read after Run has remapped, since remapping may still adjust the palette. It belongs to
  // liq.result and must not be freed here.
  const liq_palette* pal = liq_get_palette(liq.result.get());
  std::array<std::uint8_t, 256> ours{};
  int next = 1;
  for (unsigned i = 0; i < pal->count; ++i) {
    const liq_color& c = pal->entries[i];
    // The bound keeps writes inside the palette, whose entry 255 takes bytes 765 to 767. Skipped
    // entries keep 0 in `ours`.
    if (c.a == 0 || next > 255) continue;  // 0: transparent
    // If liq's entries are clear, red, blue, `ours` starts 0, 1, 2; red goes to palette bytes 3 to
    // 5 and blue to 6 to 8.
    ours[i] = static_cast<std::uint8_t>(next);
    out.palette[3 * next] = c.r;
    out.palette[3 * next + 1] = c.g;
    out.palette[3 * next + 2] = c.b;
    ++next;
  }
  out.picture = IndexedPicture(picture.width, picture.height);
  ToIndices(rgba, remapped, ours, out.palette, out.picture);
  return out;
}

// Dithers the picture with the colours of an existing palette and returns indices into it; the
// palette is not changed.
Result<IndexedPicture> MapOntoPalette(const RgbaPicture& picture, const FilePalette& palette) {
  if (Status st = CheckPixels(picture); !st.ok()) return st;
  bool any_transparent = false;
  const Bytes rgba = TwoLevelAlpha(picture, any_transparent);
  Liq liq;
  // The clear colour and the 255 opaque ones added below fill all 256 places, which leaves none
  // for colours outside the palette.
  if (liq.attr != nullptr) liq_set_max_colors(liq.attr.get(), 256);
  // Captures nothing, so it converts to the plain function pointer Run takes; the palette travels
  // through `fixed` and is only read.
  auto add_palette = [](liq_image* image, void* fixed) {
    const auto& p = *static_cast<const FilePalette*>(fixed);
    // Stands for entry 0, whose own colour is never offered to opaque pixels.
    liq_image_add_fixed_color(image, liq_color{0, 0, 0, 0});
    for (int i = 1; i < 256; ++i) liq_image_add_fixed_color(image, liq_color{p[3 * i], p[3 * i + 1], p[3 * i + 2], 255});
  };
  Bytes remapped;
  if (Status st = Run(liq, rgba, picture.width, picture.height, remapped, add_palette,
                      const_cast<FilePalette*>(&palette));
      !st.ok()) {
    return st;
  }
  // liq's palette holds the fixed colours in an order of its own: back to the file's entries.
  const liq_palette* pal = liq_get_palette(liq.result.get());
  std::array<std::uint8_t, 256> ours{};
  for (unsigned i = 0; i < pal->count; ++i) {
    // If entries 5 and 9 hold the same colour, 5 is used and 9 never is. Clear entries keep 0.
    if (pal->entries[i].a != 0) ours[i] = Nearest(palette, pal->entries[i]);
  }
  IndexedPicture out(picture.width, picture.height);
  ToIndices(rgba, remapped, ours, palette, out);
  return out;
}

}  // namespace tarvex
