// SPDX-License-Identifier: GPL-3.0-or-later
// The game's 8-bit texts are Windows-1251. This converter is a plain table so that the
// window shows and stores the same bytes on every system, whatever codecs Qt was built with.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace tarvex {

// Every byte has a character: the one byte the code page leaves undefined (0x98) maps to
// U+0098, so any byte string survives a round trip unchanged.
QString Cp1251ToQString(std::string_view bytes);

// Characters the code page cannot hold become '?', one per character (a surrogate pair is
// one character). `lossy`, when given, tells whether that happened.
std::string QStringToCp1251(const QString& text, bool* lossy = nullptr);

}  // namespace tarvex
