#include "core/exe/list_entries.h"

namespace tarvex {

namespace {

// clang-format off
constexpr const char* kItemClassEntries[] = {
  "IC_NONE", "IC_GUN", "IC_BLADE", "IC_THROWING_KNIFE", "IC_LAUNCHER", "IC_TENTACLES", "IC_THROWN",
  "IC_PUNCH", "IC_GRENADE", "IC_BOMB", "IC_AMMO", "IC_ARMOUR", "IC_MEDKIT", "IC_KIT", "IC_APPLIABLE",
  "IC_FACE", "IC_KEY", "IC_MISC", "IC_MONEY"};
constexpr const char* kCursorEntries[] = {
  "", "", "Удар", "Перекрестие (прицел)", "Нож", "Перевязка", "Метательный предмет ", "Кусачки",
  "Перезарядка", "Установить мину", "Гаечный ключ", "Fire Object", "Фляга", "Банка/ Верёвка", "Канистра"};
constexpr const char* kWeaponClassEntries[] = {
  "NOGUN", "HANDGUN", "Пистолет-пулемет", "Винтовка", "Пулемет", "Дробовик", "Нож", "MONSTER"};
constexpr const char* kWeaponTypeEntries[] = {
  "NOT_GUN", "Пистолет", "Автом. пистолет", "Пистолет-пулемет", "Винтовка", "Снайперская винтовка",
  "Автомат", "Легкий пулемет", "Дробовик"};
constexpr const char* kReloadSoundEntries[] = {
  "RELOAD_REVOLVER", "RELOAD_PISTOL", "RELOAD_SMG", "RELOAD_RIFLE", "RELOAD_SHOTGUN", "RELOAD_LMG"};
constexpr const char* kLocknLoadEntries[] = {
  "LNL_REVOLVER", "LNL_PISTOL", "LNL_SMG", "LNL_RIFLE", "LNL_SHOTGUN", "LNL_LMG"};
constexpr const char* kArmourTypeEntries[] = {"Каска", " Жилет", "Поножи", "Creature Hide"};
constexpr const char* kExpTypeEntries[] = {
  "Обычная", "Шок", "Слезоточивый газ", "Горчичный газ", "Свет", "Звук ", "Дым ", "Газ Созданий"};
constexpr const char* kClipKindEntries[] = {
  "Обычные", "Экспансивные", "Бронебойные", "Супербронебойные", "Картечь", "НЕ", "НЕАР", "Транквилизатор"};
// clang-format on

struct NamedEntries {
  std::string_view list;
  ListEntries entries;
};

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

ListEntries ListEntriesOf(std::string_view list) {
  for (const NamedEntries& named : kLists) {
    if (named.list == list) return named.entries;
  }
  return {{}, false};
}

}  // namespace tarvex
