// SPDX-License-Identifier: GPL-3.0-or-later
// The system's font configuration, loaded on a thread of its own while the application object
// connects to the window system. Where the window system's fonts come through fontconfig,
// its first use (the first text a control measures) parses the configuration files, a good
// share of the start-up; nothing else waits for it meanwhile. Elsewhere this does nothing.
#pragma once

#include <thread>

namespace tarvex {

class FontConfigurationLoad {
 public:
  FontConfigurationLoad();   // starts loading
  ~FontConfigurationLoad();  // waits for it

  FontConfigurationLoad(const FontConfigurationLoad&) = delete;
  FontConfigurationLoad& operator=(const FontConfigurationLoad&) = delete;

  // Waits until the configuration is loaded; before any control is made.
  void Wait();

 private:
  std::thread loader_;
};

}  // namespace tarvex
