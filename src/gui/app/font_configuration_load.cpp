#include "gui/app/font_configuration_load.h"

#ifdef TARVEX_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace tarvex {

FontConfigurationLoad::FontConfigurationLoad() {
#ifdef TARVEX_FONTCONFIG
  // The library keeps what it loads as its current configuration, which the window system's
  // font database then takes as it is.
  loader_ = std::thread([] { FcInit(); });
#endif
}

FontConfigurationLoad::~FontConfigurationLoad() { Wait(); }

void FontConfigurationLoad::Wait() {
  if (loader_.joinable()) loader_.join();
}

}  // namespace tarvex
