// SPDX-License-Identifier: GPL-3.0-or-later
// The game's 8-bit texts are Windows-1251. A plain table, so that every system shows and
// stores the same bytes whatever code pages it was built with.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarvex {

// Every byte has a character: the one byte the code page leaves undefined (0x98) maps to
// U+0098, so any byte string survives a round trip unchanged.
char16_t Cp1251Char(unsigned char byte);
// The byte of a character, or -1 when the code page has none.
int Cp1251Byte(char32_t c);

// Windows-1251 bytes -> UTF-8.
std::string Cp1251ToUtf8(std::string_view bytes);

// UTF-8 -> Windows-1251 bytes. nullopt for text that is not UTF-8 or holds a character the
// code page cannot hold (`bad`, when given, gets the first such character's position).
std::optional<std::string> Utf8ToCp1251(std::string_view utf8, std::size_t* bad = nullptr);

}  // namespace tarvex
