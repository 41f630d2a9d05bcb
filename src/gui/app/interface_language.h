// SPDX-License-Identifier: GPL-3.0-or-later
// The interface language: Russian (the texts as written in the sources) or English (the
// program's translation, built into it). Qt's own texts follow: its Russian translation in
// Russian, its built-in English otherwise. The user's choice is kept in a small settings file
// of the user's configuration folder.
#pragma once

#include <QString>
#include <optional>

namespace tarvex {

enum class InterfaceLanguage { kRussian, kEnglish };

// "ru" and "en", as the command line and the settings file write them.
QString LanguageCode(InterfaceLanguage language);
std::optional<InterfaceLanguage> LanguageFromCode(const QString& code);

// Installs the translations and the default locale of `language`; every window then receives
// QEvent::LanguageChange. False when a translation could not be loaded (Qt's Russian one is a
// separate package): the texts concerned stay in the language of the sources.
bool UseInterfaceLanguage(InterfaceLanguage language);
InterfaceLanguage CurrentInterfaceLanguage();

// "<configuration folder>/tarvex/tarvex.conf" unless set otherwise (tests keep it in their own
// folder).
QString LanguageChoiceFile();
void SetLanguageChoiceFile(const QString& path);
// Russian when nothing was chosen yet or the file cannot be read.
InterfaceLanguage RememberedLanguage();
// False when the file could not be written.
bool RememberLanguage(InterfaceLanguage language);

}  // namespace tarvex
