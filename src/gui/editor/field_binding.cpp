#include "gui/editor/field_binding.h"

#include <array>
#include <iterator>

namespace tarvex {

namespace {

struct GroupText {
  const char* name;
  const char* caption;
};

constexpr std::array<GroupText, kEditGroupCount> kGroups = {{
    {"CommonProp", "Общие для всех предметов в Игре параметры"},
    {"ItemProperties", "Дополнительные свойства предмета"},
    {"WeaponTab1", "Основные параметры оружия"},
    {"WeaponTab2", "Прочие параметры оружия"},
    {"ArmorTab", "Параметры брони"},
    {"ExplosiveTab", "Параметры взрывчатых в-в"},
    {"AttachTab", "Возможность установки указанных устройств на выбранное оружие"},
    {"AmmoTab", "Параметры обойм и магазинов"},
}};

using G = EditGroup;
using F = FieldType;
using R = BoxRule;

constexpr const char* kMirandoStockHint =
    "Среднее количество экземпляров предмета, которое Мирандо держит в наличии. "
    "Не забудьте: маска доступности предмета должна позволять Мирандо его продавать";
constexpr const char* kSoundHint =
    "Номер звука выстрела: он указывает на строку «Sound   N» с тем же номером в списке "
    "предметов, поэтому если изменить путь к файлу в этой строке, изменится и звук выстрела "
    "этого оружия";

// clang-format off
// Layout order: each group fills its columns top to bottom, first column first.
constexpr NumberBinding kNumbers[] = {
  // box, spin, group, table, offset, type, min, max, step, max length, start, read-only, rule, kept, label, hint
  {"Weight", "UpDnWeight", G::kCommonProp, kAllItemsTable, 9, F::kU8, -10, 999, 1, 0, "0", false, R::kPlain, false,
   "Вес", "Вес, измеряется в десятых долях килограмма"},
  {"Size", "UpDnSize", G::kCommonProp, kAllItemsTable, 10, F::kU8, 0, 250, 1, 0, "0", false, R::kPlain, false,
   "Размер", "0 = Большой предмет, иначе это максимальное количество предметов в большом слоте (в маленьком слоте большой предмет не помещается; количество предметов в маленьком слоте в два раза меньше чем в большом)"},
  {"Price", "UpDnPrice", G::kCommonProp, kAllItemsTable, 12, F::kU16, 0, 6000, 10, 0, "0", false, R::kPlain, false,
   "Цена", "Базовая стоимость, без учета модификаций"},
  {"MirandoStock", "UpDnMirandoStock", G::kCommonProp, kStockTable, 0, F::kU8, 0, 100, 1, 0, "0", false, R::kPlain, false,
   "Наличие у Мирандо", kMirandoStockHint},
  {"MirandoUsedStock", "UpDnMirandoUsedStock", G::kCommonProp, kStockTable, 1, F::kU8, 0, 100, 1, 0, "0", false, R::kPlain, false,
   "Наличие у Мирандо в б/у", "Может ли Мирандо продать использованную версию предмета"},
  {"Progress", "UpDnProgress", G::kCommonProp, kAllItemsTable, 14, F::kU8, 1, 10, 1, 0, "1", true, R::kPlain, false,
   "Прогресс", "От 1 до 10. Чем выше число, тем дальше Вы будете должны пройти прежде, чем предмет начинает появляться у Мирандо"},
  {"SpecOffset", "UpDnSpecOffset", G::kCommonProp, kAllItemsTable, 4, F::kU8, 0, 999, 1, 0, "0", false, R::kPlain, false,
   "Special Offset", "Это связывает вместе стандартную информацию о предмете (которая применяется ко всем предметам в KDL) с соответствующей дополнительной информацией, которая хранится отдельно. Имеются 5 видов дополнительной информации: Оружие, Боеприпасы, Броня, Взрывчатые "},
  {"Graphic1", "UpDnGraphic1", G::kCommonProp, kAllItemsTable, 7, F::kU8, 0, 10, 1, 0, "0", true, R::kPlain, false,
   "Группа", "Определяет, к какой группе относится предмет (оружие, предмет, и т. д...)"},
  {"Picture", "UpDnPicture", G::kCommonProp, kAllItemsTable, 8, F::kU8, 0, 350, 1, 0, "0", false, R::kPicture, false,
   "Изображение", "номер рисунка в группе"},
  {"Durability", "UpDnDur", G::kCommonProp, kAllItemsTable, 15, F::kI8, -99, 99, 1, 0, "0", true, R::kPlain, false,
   "Надёжность", "Как быстро оружие испортится"},
  {"Repaire", "UpDnRepaire", G::kCommonProp, kAllItemsTable, 16, F::kI8, -99, 99, 1, 0, "0", true, R::kPlain, false,
   "Сложность ремонта", "Как трудно ремонтировать предмет"},
  {"SoundType", "UpDnUnknown12", G::kCommonProp, kAllItemsTable, 6, F::kU8, 0, 100, 1, 0, "0", false, R::kPlain, false,
   "Sound Type", ""},
  {"Unknown13", "UpDnUnknown13", G::kCommonProp, kAllItemsTable, 11, F::kU8, 0, 100, 1, 0, "0", false, R::kPlain, false,
   "Unknown13", ""},
  {"Unknown14", "UpDnUnknown14", G::kCommonProp, kAllItemsTable, 17, F::kU8, 0, 100, 1, 0, "0", false, R::kPlain, false,
   "Unknown14", ""},

  {"Damage", "UpDnDamage", G::kWeaponTab1, kWeaponsTable, 8, F::kU8, 0, 100, 1, 3, "0", false, R::kPlain, false,
   "Урон", "Damage"},
  {"Range", "UpDnRange", G::kWeaponTab1, kWeaponsTable, 12, F::kU16, 100, 2000, 10, 4, "100", false, R::kPlain, false,
   "Дальность", "Range"},
  {"FireRate", "UpDnFireRate", G::kWeaponTab1, kWeaponsTable, 4, F::kU8, 0, 30, 1, 2, "0", false, R::kFireRate, false,
   "АР на выстрел", "Затраты АР на выстрел из данного ствола"},
  {"ReadyTime", "UpDnDrawCost", G::kWeaponTab1, kWeaponsTable, 3, F::kU8, 0, 30, 1, 2, "0", false, R::kPlain, false,
   "Штраф/выстрел", "Штрафные АР для первого выстрела.  Обратите внимание на соответствующую статью в Мануале."},
  {"BurstSize", "UpDnBurstSz", G::kWeaponTab1, kWeaponsTable, 5, F::kU8, 0, 6, 1, 1, "0", false, R::kPlain, false,
   "Длина очереди", "Количество пуль в очереди. Максимум 6"},
  {"BurstPen", "UpDnBurstPen", G::kWeaponTab1, kWeaponsTable, 6, F::kU8, 0, 30, 1, 2, "0", false, R::kPlain, false,
   "Разброс очереди", "Штраф к попаданиям для пуль выпущенных очередью"},
  {"ClipSizeW", "UpDnClipSzW", G::kWeaponTab1, kWeaponsTable, 11, F::kU8, 1, 250, 1, 3, "1", false, R::kPlain, false,
   "Кол-во патронов", "Максимальное количество пуль в обойме данного оружия"},
  {"Loudness", "UpDnLoud", G::kWeaponTab1, kWeaponsTable, 16, F::kU8, 0, 250, 1, 3, "0", false, R::kPlain, false,
   "Уровень шума", "Дистанция в тайлах на которой будет слышен звук выстрела"},
  {"Prestige", "UpDnPrestige", G::kWeaponTab1, kWeaponsTable, 9, F::kU8, 0, 100, 1, 2, "0", false, R::kPlain, false,
   "Престиж", "Описывает как ценят вражеские солдаты и милиция данное оружие. Так же влияет на отношение NPC к мерку, который держит это оружие"},
  {"MirandoFireRate", "UpDnMirandoFireRate", G::kWeaponTab1, kShopFireRateTable, 0, F::kI16, 0, 2000, 1, 4, "0", false, R::kPlain, true,
   "Скорострельность у Мирандо", "Указанный у Mirando’s темп стрельбы"},

  {"BulletSpeed", "UpDnUnknown1", G::kWeaponTab2, kWeaponsTable, 7, F::kU8, 0, 100, 1, 0, "0", false, R::kPlain, false,
   "Скорость полета пули", ""},
  {"Accuracy", "UpDnUnknown2", G::kWeaponTab2, kWeaponsTable, 10, F::kI8, -128, 127, 1, 0, "0", false, R::kPlain, false,
   "Штрафы/бонусы к точность", ""},
  {"ReloadDelay", "UpDnUnknown3", G::kWeaponTab2, kWeaponsTable, 14, F::kU8, 0, 100, 1, 0, "0", false, R::kPlain, false,
   "Стоимость перезарядки", ""},
  {"HitVolume", "UpDnUnknown5", G::kWeaponTab2, kWeaponsTable, 17, F::kU8, 0, 100, 1, 0, "0", false, R::kPlain, false,
   "Громкость удара пули", ""},
  {"Sound", "UpDnSound", G::kWeaponTab2, kWeaponsTable, 18, F::kU16, 0, 250, 1, 3, "0", false, R::kPlain, false,
   "Озвучка (№)", kSoundHint},
  {"BurstSound", "UpDnBurstSound", G::kWeaponTab2, kWeaponsTable, 20, F::kU16, 0, 250, 1, 3, "0", false, R::kPlain, false,
   "Звук очереди (№)", ""},

  {"ArmourStr", "UpDnArmStr", G::kArmorTab, kArmourTable, 1, F::kU8, 0, 100, 1, 0, "0", false, R::kPlain, false,
   "Прочность (Strength)", ""},
  {"ArmourDur", "UpDnArmDur", G::kArmorTab, kArmourTable, 2, F::kU8, 0, 200, 1, 0, "0", false, R::kPlain, false,
   "Надёжность (Durability)", ""},

  {"ExpDamage", "UpDnExpDam", G::kExplosiveTab, kExplosivesTable, 1, F::kU8, 0, 250, 1, 0, "0", false, R::kPlain, false,
   "Урон", ""},
  {"ExpBreath", "UpDnExpBreath", G::kExplosiveTab, kExplosivesTable, 2, F::kU8, 0, 100, 1, 0, "0", false, R::kPlain, false,
   "\"дыхания\"", ""},
  {"ExpRange", "UpDnExpRange", G::kExplosiveTab, kExplosivesTable, 3, F::kU8, 0, 100, 1, 0, "0", false, R::kPlain, false,
   "Радиус", ""},
  {"ExpVolume", "UpDnUnknown15", G::kExplosiveTab, kExplosivesTable, 4, F::kU8, 0, 100, 1, 0, "0", false, R::kPlain, false,
   "Радиус слышимости взрыва", ""},
  {"Stability", "UpDnStability", G::kExplosiveTab, kExplosivesTable, 5, F::kU8, 0, 100, 1, 0, "0", false, R::kPlain, false,
   "Стабильность", ""},
  {"Animation", "UpDnAnimation", G::kExplosiveTab, kExplosivesTable, 6, F::kU8, 0, 8, 1, 0, "0", false, R::kPlain, false,
   "Анимация", ""},

  {"ClipSizeA", "UpDnClipSzA", G::kAmmoTab, kAmmoClipsTable, 1, F::kU8, 0, 250, 1, 0, "0", false, R::kPlain, false,
   "Колличество патронов", ""},
};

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

constexpr const char* kWeaponTypeHint =
    "Эта информация используется для описания оружия. К примеру: Глок 18 будет обозначен как «9мм автоматический пистолет».";

using L = ListRule;
const ListBinding kLists[] = {
  // list, group, table, offset, type, rule, label, hint, entries, ammunition types
  {"ItemClass", G::kCommonProp, kAllItemsTable, 0, F::kU32, L::kItemClass, "Класс предмета", "", kItemClassEntries, false},
  {"CursorType", G::kCommonProp, kAllItemsTable, 5, F::kU8, L::kCursor, "Вид курсора", "", kCursorEntries, false},
  {"WeaponClass", G::kWeaponTab1, kWeaponsTable, 0, F::kU8, L::kEntryIsValue, "Класс оружия", "", kWeaponClassEntries, false},
  {"WeaponType", G::kWeaponTab1, kWeaponsTable, 1, F::kU8, L::kEntryIsValue, "Тип оружия", kWeaponTypeHint, kWeaponTypeEntries, false},
  {"AmmoType", G::kWeaponTab1, kWeaponsTable, 2, F::kU8, L::kEntryIsValue, "Тип боеприпасов", "", {}, true},
  {"ReloadSound", G::kWeaponTab2, kWeaponsTable, 22, F::kU16, L::kReloadSound, "Звук перезарядки", "", kReloadSoundEntries, false},
  {"LocknLoadSound", G::kWeaponTab2, kWeaponsTable, 24, F::kU16, L::kLocknLoadSound, "LocknLoadSound", "", kLocknLoadEntries, false},
  {"ArmourType", G::kArmorTab, kArmourTable, 0, F::kU8, L::kArmourType, "Тип брони", "", kArmourTypeEntries, false},
  {"ExpType", G::kExplosiveTab, kExplosivesTable, 0, F::kU8, L::kEntryIsValue, "Тип", "", kExpTypeEntries, false},
  {"ClipType", G::kAmmoTab, kAmmoClipsTable, 0, F::kU8, L::kEntryIsValue, "Тип патронов", "", {}, true},
  {"ClipKind", G::kAmmoTab, kAmmoClipsTable, 2, F::kU8, L::kClipKind, "Разновидность патронов", "", kClipKindEntries, false},
};

constexpr FlagBinding kFlags[] = {
  {"ItemDamageable", 0, "Повреждаемый"},
  {"ItemRepairable", 1, "Ремонтируемый"},
  {"ItemWaterDamages", 2, "Портится в воде"},
  {"ItemMetal", 3, "ItemMetal"},
  {"ItemSinks", 4, "ItemSinks"},
  {"ItemShowStatus", 5, "Показывать состояние предмета"},
  {"ItemHiddenAddon", 6, "ItemHiddenAddon"},
  {"ItemTwoHanded", 7, "Двуручный"},
  {"ItemNotBuyable", 8, "Не продается"},
  {"ItemAttachment", 9, "Присоединяемый (Аттач)"},
  {"ItemBiggunlist", 10, "ITEM_BIGGANLIST"},
  {"ItemNotEditor", 11, "Не доступен в редакторе карт"},
  {"ItemDefaultUndroppable", 12, "Невыпадаемый по умолчанию"},
  {"ItemUnaerodynamic", 13, "Невозможно метание"},
  {"ItemElectronic", 14, "Электронный девайс"},
  {"ItemInseparable", 15, "Неотделяемый аттач"},
};
// clang-format on

}  // namespace

const char* EditGroupName(EditGroup group) { return kGroups[static_cast<int>(group)].name; }
const char* EditGroupCaption(EditGroup group) { return kGroups[static_cast<int>(group)].caption; }

bool IsClassGroup(EditGroup group) {
  return group != EditGroup::kCommonProp && group != EditGroup::kItemProperties;
}

std::span<const NumberBinding> NumberBindings() { return kNumbers; }
std::span<const ListBinding> ListBindings() { return kLists; }
std::span<const FlagBinding> FlagBindings() { return kFlags; }

const NumberBinding* FindNumberBinding(std::string_view box) {
  for (const NumberBinding& b : kNumbers)
    if (box == b.box) return &b;
  return nullptr;
}

const ListBinding* FindListBinding(std::string_view list) {
  for (const ListBinding& b : kLists)
    if (list == b.list) return &b;
  return nullptr;
}

}  // namespace tarvex
