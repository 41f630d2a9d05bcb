// SPDX-License-Identifier: GPL-3.0-or-later
// The product's own settings: its names, version and where its makers are reached. The about
// box, the command line and the installed desktop entry show these; change them here.
#pragma once

#include <QtGlobal>

namespace tarvex::product {

inline constexpr char kName[] = "Tarvex";          // the name shown to users
inline constexpr char kProgram[] = "tarvex";       // the installed program and its icon
inline constexpr char kVersion[] = "0.8";          // as the build system's project version
inline constexpr char kAuthor[] = QT_TRANSLATE_NOOP("tarvex::TAboutBox", "Команда Tarvex");
inline constexpr char kMail[] = "team@tarvex.example";
inline constexpr char kSite[] = "www.tarvex.example";  // shown without a scheme

}  // namespace tarvex::product
