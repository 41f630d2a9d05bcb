// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/app/font_configuration_load.h"

#include <system_error>

#ifdef TARVEX_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace tarvex {

FontConfigurationLoad::FontConfigurationLoad() {
#ifdef TARVEX_FONTCONFIG
  // The library keeps what it loads as its current configuration, which the window system's
  // font database then takes as it is. Without a thread it is loaded at its first use.
  try {
    loader_ = std::thread([] { FcInit(); });
  } catch (const std::system_error&) {
  }
#endif
}

FontConfigurationLoad::~FontConfigurationLoad() { Wait(); }

void FontConfigurationLoad::Wait() {
  if (loader_.joinable()) loader_.join();
}

}  // namespace tarvex
