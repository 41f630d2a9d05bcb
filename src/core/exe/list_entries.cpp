// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/exe/list_entries.h"

#include "core/base/shown_text.h"

namespace tarvex {

namespace {

// clang-format off
constexpr const char* kItemClassEntries[] = {
  "IC_NONE", "IC_GUN", "IC_BLADE", "IC_THROWING_KNIFE", "IC_LAUNCHER", "IC_TENTACLES", "IC_THROWN",
  "IC_PUNCH", "IC_GRENADE", "IC_BOMB", "IC_AMMO", "IC_ARMOUR", "IC_MEDKIT", "IC_KIT", "IC_APPLIABLE",
  "IC_FACE", "IC_KEY", "IC_MISC", "IC_MONEY"};
constexpr const char* kCursorEntries[] = {
  "",
  "",
  TARVEX_SHOWN_TEXT("ListEntries", "Удар"),
  TARVEX_SHOWN_TEXT("ListEntries", "Перекрестие (прицел)"),
  TARVEX_SHOWN_TEXT("ListEntries", "Нож"),
  TARVEX_SHOWN_TEXT("ListEntries", "Перевязка"),
  TARVEX_SHOWN_TEXT("ListEntries", "Метательный предмет "),
  TARVEX_SHOWN_TEXT("ListEntries", "Кусачки"),
  TARVEX_SHOWN_TEXT("ListEntries", "Перезарядка"),
  TARVEX_SHOWN_TEXT("ListEntries", "Установить мину"),
  TARVEX_SHOWN_TEXT("ListEntries", "Гаечный ключ"),
  "Fire Object",
  TARVEX_SHOWN_TEXT("ListEntries", "Фляга"),
  TARVEX_SHOWN_TEXT("ListEntries", "Банка/ Верёвка"),
  TARVEX_SHOWN_TEXT("ListEntries", "Канистра"),
};
// The index is stored unchanged (kEntryIsValue), so these eight texts stand for the bytes 0..7,
// and reordering them would change what existing records show.
constexpr const char* kWeaponClassEntries[] = {
  "NOGUN",
  "HANDGUN",
  TARVEX_SHOWN_TEXT("ListEntries", "Пистолет-пулемет"),
  TARVEX_SHOWN_TEXT("ListEntries", "Винтовка"),
  TARVEX_SHOWN_TEXT("ListEntries", "Пулемет"),
  TARVEX_SHOWN_TEXT("ListEntries", "Дробовик"),
  TARVEX_SHOWN_TEXT("ListEntries", "Нож"),
  "MONSTER",
};
// Also stored by index, here 0..8; new texts can only go at the end without changing the meaning
// of the others.
constexpr const char* kWeaponTypeEntries[] = {
  "NOT_GUN",
  TARVEX_SHOWN_TEXT("ListEntries", "Пистолет"),
  TARVEX_SHOWN_TEXT("ListEntries", "Автом. пистолет"),
  TARVEX_SHOWN_TEXT("ListEntries", "Пистолет-пулемет"),
  TARVEX_SHOWN_TEXT("ListEntries", "Винтовка"),
  TARVEX_SHOWN_TEXT("ListEntries", "Снайперская винтовка"),
  TARVEX_SHOWN_TEXT("ListEntries", "Автомат"),
  TARVEX_SHOWN_TEXT("ListEntries", "Легкий пулемет"),
  TARVEX_SHOWN_TEXT("ListEntries", "Дробовик"),
};
// ReloadSoundValueFromEntry adds 99, so the six entries become 99..104.
constexpr const char* kReloadSoundEntries[] = {
  "RELOAD_REVOLVER", "RELOAD_PISTOL", "RELOAD_SMG", "RELOAD_RIFLE", "RELOAD_SHOTGUN", "RELOAD_LMG"};
// LocknLoadValueFromEntry adds 105, so these become 105..110, directly after the reload values.
// Both arrays list the weapon kinds in the same order.
constexpr const char* kLocknLoadEntries[] = {
  "LNL_REVOLVER", "LNL_PISTOL", "LNL_SMG", "LNL_RIFLE", "LNL_SHOTGUN", "LNL_LMG"};
// Entries 0..2 are stored as they are, but the fourth one, entry 3, is stored as 4.
constexpr const char* kArmourTypeEntries[] = {
  TARVEX_SHOWN_TEXT("ListEntries", "Каска"),
  TARVEX_SHOWN_TEXT("ListEntries", " Жилет"),
  TARVEX_SHOWN_TEXT("ListEntries", "Поножи"),
  "Creature Hide",
};
// Stored by index without conversion, 0..7.
constexpr const char* kExpTypeEntries[] = {
  TARVEX_SHOWN_TEXT("ListEntries", "Обычная"),
  TARVEX_SHOWN_TEXT("ListEntries", "Шок"),
  TARVEX_SHOWN_TEXT("ListEntries", "Слезоточивый газ"),
  TARVEX_SHOWN_TEXT("ListEntries", "Горчичный газ"),
  TARVEX_SHOWN_TEXT("ListEntries", "Свет"),
  TARVEX_SHOWN_TEXT("ListEntries", "Звук "),
  TARVEX_SHOWN_TEXT("ListEntries", "Дым "),
  TARVEX_SHOWN_TEXT("ListEntries", "Газ Созданий"),
};
// Entries 0..4 keep their number and entries 5..7 are stored as 9..11, so the gap in the values
// lies after the fifth text.
constexpr const char* kClipKindEntries[] = {
  TARVEX_SHOWN_TEXT("ListEntries", "Обычные"),
  TARVEX_SHOWN_TEXT("ListEntries", "Экспансивные"),
  TARVEX_SHOWN_TEXT("ListEntries", "Бронебойные"),
  TARVEX_SHOWN_TEXT("ListEntries", "Супербронебойные"),
  TARVEX_SHOWN_TEXT("ListEntries", "Картечь"),
  TARVEX_SHOWN_TEXT("ListEntries", "НЕ"),
  TARVEX_SHOWN_TEXT("ListEntries", "НЕАР"),
  TARVEX_SHOWN_TEXT("ListEntries", "Транквилизатор"),
};
// clang-format on

struct NamedEntries {
  // Must equal the field's name in the item field table letter for letter, since it is the only
  // link between the two tables.
  std::string_view list;
  ListEntries entries;
};

// Holds a row for each field whose rule KindOf reports as a list. A list field added without a row
// here would get no texts. AmmoType and ClipType carry no texts of their own, only the mark that
// tells the caller to use the ammunition types' names.
constexpr NamedEntries kLists[] = {
    {"ItemClass", {kItemClassEntries, false}},
    {"CursorType", {kCursorEntries, false}},
    {"WeaponClass", {kWeaponClassEntries, false}},
    {"WeaponType", {kWeaponTypeEntries, false}},
    {"AmmoType", {{}, true}},
    {"ReloadSound", {kReloadSoundEntries, false}},
    {"LocknLoadSound", {kLocknLoadEntries, false}},
    {"ArmourType", {kArmourTypeEntries, false}},
    {"ExpType", {kExpTypeEntries, false}},
    {"ClipType", {{}, true}},
    {"ClipKind", {kClipKindEntries, false}},
};

}  // namespace

// Returns a small struct by value; its span still views the constant arrays above, so the texts
// outlive the call.
ListEntries ListEntriesOf(std::string_view list) {
  for (const NamedEntries& named : kLists) {
    if (named.list == list) return named.entries;
  }
  // The false flag is what sets an unknown name apart from the two ammunition lists, whose texts
  // are empty as well.
  return {{}, false};
}

}  // namespace tarvex
