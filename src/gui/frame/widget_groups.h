// SPDX-License-Identifier: GPL-3.0-or-later
// Enabling, disabling, showing and hiding several controls at once.
#pragma once

#include <QWidget>

namespace tarvex {

template <typename... W>
void SetEnabled(bool enabled, W*... widgets) {
  (widgets->setEnabled(enabled), ...);
}

template <typename... W>
void SetShown(bool shown, W*... widgets) {
  (widgets->setVisible(shown), ...);
}

}  // namespace tarvex
