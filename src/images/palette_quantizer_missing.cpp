// SPDX-License-Identifier: GPL-3.0-or-later
// The quantizer of a build without libimagequant (the Windows cross build): pictures can be
// taken out, not put in.
#include "images/palette_quantizer.h"

namespace tarvex {

namespace {
Status Missing() {
  return Status::InvalidArgument("this build has no colour quantizer: pictures cannot be replaced");
}
}  // namespace

bool CanQuantize() { return false; }

Result<QuantizedPicture> QuantizePicture(const RgbaPicture&, const std::array<std::uint8_t, 3>&) {
  return Missing();
}

Result<IndexedPicture> MapOntoPalette(const RgbaPicture&, const FilePalette&) { return Missing(); }

}  // namespace tarvex
