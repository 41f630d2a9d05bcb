// SPDX-License-Identifier: GPL-3.0-or-later
// Marks a text that the window shows as one of its own (a list entry, a device's name) with
// the context the window translates it in. The core keeps and compares the text as written;
// the translation tool finds the texts by this mark.
#pragma once

#define TARVEX_SHOWN_TEXT(context, text) text
