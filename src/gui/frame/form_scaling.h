// SPDX-License-Identifier: GPL-3.0-or-later
// Scaling a fixed form for small screens: bounds, fonts and grid metrics of every component
// multiplied by num/den, rounded as the desktop's MulDiv rounds.
#pragma once

class QWidget;

namespace tarvex {

int MulDiv(int value, int num, int den);

// Labels that size themselves to their caption carry this property; after a change of font
// they are sized to the caption again (FitAutoSizedLabels).
inline constexpr char kAutoSizeProperty[] = "tarvexAutoSize";
void FitAutoSizedLabels(QWidget* root);

// Scales every named component below `root` (bounds of those not placed by a layout, own
// fonts, grid column widths and row heights) and the fixed size of `root` itself.
void ScaleComponents(QWidget* root, int num, int den);

// After a scaling whose font shrank less than the bounds: the tabs of every page control
// closer together so that all of them show in one row, and a button whose caption outgrew
// it gets a condensed, if need be smaller, font.
void FitCaptions(QWidget* root);

// Only the buttons' part of FitCaptions: at the design size too, a caption wider than its
// button ("Аттачи, комбинации и патроны" in the design's font) is condensed to show whole.
void FitButtonCaptions(QWidget* root);

}  // namespace tarvex
