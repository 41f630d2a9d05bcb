// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/editor/field_binding.h"

#include <array>
#include <cstdlib>
#include <iterator>
#include <vector>

#include <QtGlobal>

#include "core/exe/list_entries.h"

namespace tarvex {

namespace {

// Holds the constant tables that describe the item pages' controls, and joins each control to the
// record field it edits. Callers walk the tables through the spans or look up one number box or
// list by name; FieldOf then turns a binding into its field. The join runs by name once per kind
// of control and is kept as a vector parallel to the table, so later calls index it by the
// binding's position. That position comes from the binding's address, which is why bindings must
// be passed as references into these tables and not as copies.
struct GroupText {
  const char* name;
  const char* caption;
};

// Indexed by the value of EditGroup, so the rows must stay in the enum's order: kAttachTab is 6
// and finds "AttachTab". Too few rows would still compile and leave null names at the end.
// QT_TRANSLATE_NOOP only marks a text for extraction; the string stored here is the untranslated
// source.
constexpr std::array<GroupText, kEditGroupCount> kGroups = {{
    {"CommonProp", QT_TRANSLATE_NOOP("ItemPages", "Общие для всех предметов в Игре параметры")},
    {"ItemProperties", QT_TRANSLATE_NOOP("ItemPages", "Дополнительные свойства предмета")},
    {"WeaponTab1", QT_TRANSLATE_NOOP("ItemPages", "Основные параметры оружия")},
    {"WeaponTab2", QT_TRANSLATE_NOOP("ItemPages", "Прочие параметры оружия")},
    {"ArmorTab", QT_TRANSLATE_NOOP("ItemPages", "Параметры брони")},
    {"ExplosiveTab", QT_TRANSLATE_NOOP("ItemPages", "Параметры взрывчатых в-в")},
    {"AttachTab", QT_TRANSLATE_NOOP("ItemPages", "Возможность установки указанных устройств на выбранное оружие")},
    {"AmmoTab", QT_TRANSLATE_NOOP("ItemPages", "Параметры обойм и магазинов")},
}};

using G = EditGroup;

// The adjacent literals join into one source text, and that whole text is the key for its
// translation. Any change to the wording or a space loses the existing translation until it is
// updated as well.
constexpr const char* kMirandoStockHint = QT_TRANSLATE_NOOP("ItemPages",
    "Среднее количество экземпляров предмета, которое Мирандо держит в наличии. "
    "Не забудьте: маска доступности предмета должна позволять Мирандо его продавать");
// Used by the row for "Sound" alone; the burst sound row has an empty hint.
constexpr const char* kSoundHint = QT_TRANSLATE_NOOP("ItemPages",
    "Номер звука выстрела: он указывает на строку «Sound   N» с тем же номером в списке "
    "предметов, поэтому если изменить путь к файлу в этой строке, изменится и звук выстрела "
    "этого оружия");

// clang-format off
// Layout order: each group fills its columns top to bottom, first column first.
constexpr NumberBinding kNumbers[] = {
  // box, spin, group, min, max, step, max length, start, read-only, shows item again, kept, label, hint
  {"Weight", "UpDnWeight", G::kCommonProp, -10, 999, 1, 0, "0", false, false, false,
   QT_TRANSLATE_NOOP("ItemPages", "Вес"), QT_TRANSLATE_NOOP("ItemPages", "Вес, измеряется в десятых долях килограмма")},
  {"Size", "UpDnSize", G::kCommonProp, 0, 250, 1, 0, "0", false, false, false,
   QT_TRANSLATE_NOOP("ItemPages", "Размер"), QT_TRANSLATE_NOOP("ItemPages", "0 = Большой предмет, иначе это максимальное количество предметов в большом слоте (в маленьком слоте большой предмет не помещается; количество предметов в маленьком слоте в два раза меньше чем в большом)")},
  {"Price", "UpDnPrice", G::kCommonProp, 0, 6000, 10, 0, "0", false, false, false,
   QT_TRANSLATE_NOOP("ItemPages", "Цена"), QT_TRANSLATE_NOOP("ItemPages", "Базовая стоимость, без учета модификаций")},
  {"MirandoStock", "UpDnMirandoStock", G::kCommonProp, 0, 100, 1, 0, "0", false, false, false,
   QT_TRANSLATE_NOOP("ItemPages", "Наличие у Мирандо"), kMirandoStockHint},
  {"MirandoUsedStock", "UpDnMirandoUsedStock", G::kCommonProp, 0, 100, 1, 0, "0", false, false, false,
   QT_TRANSLATE_NOOP("ItemPages", "Наличие у Мирандо в б/у"), QT_TRANSLATE_NOOP("ItemPages", "Может ли Мирандо продать использованную версию предмета")},
  {"Progress", "UpDnProgress", G::kCommonProp, 1, 10, 1, 0, "1", true, false, false,
   QT_TRANSLATE_NOOP("ItemPages", "Прогресс"), QT_TRANSLATE_NOOP("ItemPages", "От 1 до 10. Чем выше число, тем дальше Вы будете должны пройти прежде, чем предмет начинает появляться у Мирандо")},
  {"SpecOffset", "UpDnSpecOffset", G::kCommonProp, 0, 999, 1, 0, "0", false, false, false,
   "Special Offset", QT_TRANSLATE_NOOP("ItemPages", "Это связывает вместе стандартную информацию о предмете (которая применяется ко всем предметам в KDL) с соответствующей дополнительной информацией, которая хранится отдельно. Имеются 5 видов дополнительной информации: Оружие, Боеприпасы, Броня, Взрывчатые ")},
  {"Graphic1", "UpDnGraphic1", G::kCommonProp, 0, 10, 1, 0, "0", true, false, false,
   QT_TRANSLATE_NOOP("ItemPages", "Группа"), QT_TRANSLATE_NOOP("ItemPages", "Определяет, к какой группе относится предмет (оружие, предмет, и т. д...)")},
  {"Picture", "UpDnPicture", G::kCommonProp, 0, 350, 1, 0, "0", false, true, false,
   QT_TRANSLATE_NOOP("ItemPages", "Изображение"), QT_TRANSLATE_NOOP("ItemPages", "номер рисунка в группе")},
  {"Durability", "UpDnDur", G::kCommonProp, -99, 99, 1, 0, "0", true, false, false,
   QT_TRANSLATE_NOOP("ItemPages", "Надёжность"), QT_TRANSLATE_NOOP("ItemPages", "Как быстро оружие испортится")},
  {"Repaire", "UpDnRepaire", G::kCommonProp, -99, 99, 1, 0, "0", true, false, false,
   QT_TRANSLATE_NOOP("ItemPages", "Сложность ремонта"), QT_TRANSLATE_NOOP("ItemPages", "Как трудно ремонтировать предмет")},
  {"SoundType", "UpDnUnknown12", G::kCommonProp, 0, 100, 1, 0, "0", false, false, false,
   "Sound Type", ""},
  {"Unknown13", "UpDnUnknown13", G::kCommonProp, 0, 100, 1, 0, "0", false, false, false,
   "Unknown13", ""},
  {"Unknown14", "UpDnUnknown14", G::kCommonProp, 0, 100, 1, 0, "0", false, false, false,
   "Unknown14", ""},

  {"Damage", "UpDnDamage", G::kWeaponTab1, 0, 100, 1, 3, "0", false, false, false,
   QT_TRANSLATE_NOOP("ItemPages", "Урон"), "Damage"},
  {"Range", "UpDnRange", G::kWeaponTab1, 100, 2000, 10, 4, "100", false, false, false,
   QT_TRANSLATE_NOOP("ItemPages", "Дальность"), "Range"},
  {"FireRate", "UpDnFireRate", G::kWeaponTab1, 0, 30, 1, 2, "0", false, false, false,
   QT_TRANSLATE_NOOP("ItemPages", "АР на выстрел"), QT_TRANSLATE_NOOP("ItemPages", "Затраты АР на выстрел из данного ствола")},
  {"ReadyTime", "UpDnDrawCost", G::kWeaponTab1, 0, 30, 1, 2, "0", false, false, false,
   QT_TRANSLATE_NOOP("ItemPages", "Штраф/выстрел"), QT_TRANSLATE_NOOP("ItemPages", "Штрафные АР для первого выстрела.  Обратите внимание на соответствующую статью в Мануале.")},
  {"BurstSize", "UpDnBurstSz", G::kWeaponTab1, 0, 6, 1, 1, "0", false, false, false,
   QT_TRANSLATE_NOOP("ItemPages", "Длина очереди"), QT_TRANSLATE_NOOP("ItemPages", "Количество пуль в очереди. Максимум 6")},
  {"BurstPen", "UpDnBurstPen", G::kWeaponTab1, 0, 30, 1, 2, "0", false, false, false,
   QT_TRANSLATE_NOOP("ItemPages", "Разброс очереди"), QT_TRANSLATE_NOOP("ItemPages", "Штраф к попаданиям для пуль выпущенных очередью")},
  {"ClipSizeW", "UpDnClipSzW", G::kWeaponTab1, 1, 250, 1, 3, "1", false, false, false,
   QT_TRANSLATE_NOOP("ItemPages", "Кол-во патронов"), QT_TRANSLATE_NOOP("ItemPages", "Максимальное количество пуль в обойме данного оружия")},
  {"Loudness", "UpDnLoud", G::kWeaponTab1, 0, 250, 1, 3, "0", false, false, false,
   QT_TRANSLATE_NOOP("ItemPages", "Уровень шума"), QT_TRANSLATE_NOOP("ItemPages", "Дистанция в тайлах на которой будет слышен звук выстрела")},
  {"Prestige", "UpDnPrestige", G::kWeaponTab1, 0, 100, 1, 2, "0", false, false, false,
   QT_TRANSLATE_NOOP("ItemPages", "Престиж"), QT_TRANSLATE_NOOP("ItemPages", "Описывает как ценят вражеские солдаты и милиция данное оружие. Так же влияет на отношение NPC к мерку, который держит это оружие")},
  {"MirandoFireRate", "UpDnMirandoFireRate", G::kWeaponTab1, 0, 2000, 1, 4, "0", false, false, true,
   QT_TRANSLATE_NOOP("ItemPages", "Скорострельность у Мирандо"), QT_TRANSLATE_NOOP("ItemPages", "Указанный у Mirando’s темп стрельбы")},

  {"BulletSpeed", "UpDnUnknown1", G::kWeaponTab2, 0, 100, 1, 0, "0", false, false, false,
   QT_TRANSLATE_NOOP("ItemPages", "Скорость полета пули"), ""},
  {"Accuracy", "UpDnUnknown2", G::kWeaponTab2, -128, 127, 1, 0, "0", false, false, false,
   QT_TRANSLATE_NOOP("ItemPages", "Штрафы/бонусы к точность"), ""},
  {"ReloadDelay", "UpDnUnknown3", G::kWeaponTab2, 0, 100, 1, 0, "0", false, false, false,
   QT_TRANSLATE_NOOP("ItemPages", "Стоимость перезарядки"), ""},
  {"HitVolume", "UpDnUnknown5", G::kWeaponTab2, 0, 100, 1, 0, "0", false, false, false,
   QT_TRANSLATE_NOOP("ItemPages", "Громкость удара пули"), ""},
  {"Sound", "UpDnSound", G::kWeaponTab2, 0, 250, 1, 3, "0", false, false, false,
   QT_TRANSLATE_NOOP("ItemPages", "Озвучка (№)"), kSoundHint},
  {"BurstSound", "UpDnBurstSound", G::kWeaponTab2, 0, 250, 1, 3, "0", false, false, false,
   QT_TRANSLATE_NOOP("ItemPages", "Звук очереди (№)"), ""},

  {"ArmourStr", "UpDnArmStr", G::kArmorTab, 0, 100, 1, 0, "0", false, false, false,
   QT_TRANSLATE_NOOP("ItemPages", "Прочность (Strength)"), ""},
  {"ArmourDur", "UpDnArmDur", G::kArmorTab, 0, 200, 1, 0, "0", false, false, false,
   QT_TRANSLATE_NOOP("ItemPages", "Надёжность (Durability)"), ""},

  {"ExpDamage", "UpDnExpDam", G::kExplosiveTab, 0, 250, 1, 0, "0", false, false, false,
   QT_TRANSLATE_NOOP("ItemPages", "Урон"), ""},
  {"ExpBreath", "UpDnExpBreath", G::kExplosiveTab, 0, 100, 1, 0, "0", false, false, false,
   QT_TRANSLATE_NOOP("ItemPages", "\"дыхания\""), ""},
  {"ExpRange", "UpDnExpRange", G::kExplosiveTab, 0, 100, 1, 0, "0", false, false, false,
   QT_TRANSLATE_NOOP("ItemPages", "Радиус"), ""},
  {"ExpVolume", "UpDnUnknown15", G::kExplosiveTab, 0, 100, 1, 0, "0", false, false, false,
   QT_TRANSLATE_NOOP("ItemPages", "Радиус слышимости взрыва"), ""},
  {"Stability", "UpDnStability", G::kExplosiveTab, 0, 100, 1, 0, "0", false, false, false,
   QT_TRANSLATE_NOOP("ItemPages", "Стабильность"), ""},
  {"Animation", "UpDnAnimation", G::kExplosiveTab, 0, 8, 1, 0, "0", false, false, false,
   QT_TRANSLATE_NOOP("ItemPages", "Анимация"), ""},

  {"ClipSizeA", "UpDnClipSzA", G::kAmmoTab, 0, 250, 1, 0, "0", false, false, false,
   QT_TRANSLATE_NOOP("ItemPages", "Колличество патронов"), ""},
};

constexpr const char* kWeaponTypeHint = QT_TRANSLATE_NOOP("ItemPages",
    "Эта информация используется для описания оружия. К примеру: Глок 18 будет обозначен как «9мм автоматический пистолет».");

// The entries and whether a list holds the ammunition types come from the core's list table.
ListBinding Bound(const char* list, EditGroup group, const char* label, const char* hint) {
  // Looked up by the list's object name, so the name in the table must match the core's. The
  // binding keeps a span of the texts, not a copy, so their storage has to last as long as kLists.
  const ListEntries entries = ListEntriesOf(list);
  return {list, group, label, hint, entries.texts, entries.ammo_types};
}

// Not constexpr, because Bound calls into the core's list table. The rows may therefore be filled
// during static initialisation, and a static initialiser in another source file must not count on
// them being ready. Order matters within a group, where it is the layout order; FieldOf works with
// any order because it joins by name.
const ListBinding kLists[] = {
  // list, group, label, hint
  Bound("ItemClass", G::kCommonProp, QT_TRANSLATE_NOOP("ItemPages", "Класс предмета"), ""),
  Bound("CursorType", G::kCommonProp, QT_TRANSLATE_NOOP("ItemPages", "Вид курсора"), ""),
  Bound("WeaponClass", G::kWeaponTab1, QT_TRANSLATE_NOOP("ItemPages", "Класс оружия"), ""),
  Bound("WeaponType", G::kWeaponTab1, QT_TRANSLATE_NOOP("ItemPages", "Тип оружия"), kWeaponTypeHint),
  Bound("AmmoType", G::kWeaponTab1, QT_TRANSLATE_NOOP("ItemPages", "Тип боеприпасов"), ""),
  Bound("ReloadSound", G::kWeaponTab2, QT_TRANSLATE_NOOP("ItemPages", "Звук перезарядки"), ""),
  Bound("LocknLoadSound", G::kWeaponTab2, "LocknLoadSound", ""),
  Bound("ArmourType", G::kArmorTab, QT_TRANSLATE_NOOP("ItemPages", "Тип брони"), ""),
  Bound("ExpType", G::kExplosiveTab, QT_TRANSLATE_NOOP("ItemPages", "Тип"), ""),
  Bound("ClipType", G::kAmmoTab, QT_TRANSLATE_NOOP("ItemPages", "Тип патронов"), ""),
  Bound("ClipKind", G::kAmmoTab, QT_TRANSLATE_NOOP("ItemPages", "Разновидность патронов"), ""),
};

// The position of a row is its bit number: ItemDamageable is bit 0, ItemTwoHanded bit 7 and
// ItemInseparable bit 15. Inserting or moving a row shifts the positions that callers of
// FlagBindings see, although FieldOf would still find the right field by name. Captions without
// QT_TRANSLATE_NOOP are not collected for translation.
constexpr FlagBinding kFlags[] = {
  {"ItemDamageable", QT_TRANSLATE_NOOP("ItemPages", "Повреждаемый")},
  {"ItemRepairable", QT_TRANSLATE_NOOP("ItemPages", "Ремонтируемый")},
  {"ItemWaterDamages", QT_TRANSLATE_NOOP("ItemPages", "Портится в воде")},
  {"ItemMetal", "ItemMetal"},
  {"ItemSinks", "ItemSinks"},
  {"ItemShowStatus", QT_TRANSLATE_NOOP("ItemPages", "Показывать состояние предмета")},
  {"ItemHiddenAddon", "ItemHiddenAddon"},
  {"ItemTwoHanded", QT_TRANSLATE_NOOP("ItemPages", "Двуручный")},
  {"ItemNotBuyable", QT_TRANSLATE_NOOP("ItemPages", "Не продается")},
  {"ItemAttachment", QT_TRANSLATE_NOOP("ItemPages", "Присоединяемый (Аттач)")},
  {"ItemBiggunlist", "ITEM_BIGGANLIST"},
  {"ItemNotEditor", QT_TRANSLATE_NOOP("ItemPages", "Не доступен в редакторе карт")},
  {"ItemDefaultUndroppable", QT_TRANSLATE_NOOP("ItemPages", "Невыпадаемый по умолчанию")},
  {"ItemUnaerodynamic", QT_TRANSLATE_NOOP("ItemPages", "Невозможно метание")},
  {"ItemElectronic", QT_TRANSLATE_NOOP("ItemPages", "Электронный девайс")},
  {"ItemInseparable", QT_TRANSLATE_NOOP("ItemPages", "Неотделяемый аттач")},
};
// clang-format on

}  // namespace

// The value is used as an index without a range check, so it must be one of the enumerators.
const char* EditGroupName(EditGroup group) { return kGroups[static_cast<int>(group)].name; }
const char* EditGroupCaption(EditGroup group) { return kGroups[static_cast<int>(group)].caption; }

// Defined by exclusion: a group added to the enum counts as a class group unless it is named here.
// The attachment page is therefore one too, although no row of the number or list tables sits in
// it.
bool IsClassGroup(EditGroup group) {
  return group != EditGroup::kCommonProp && group != EditGroup::kItemProperties;
}

// The span refers to the static table itself, so pointers and references to its rows stay valid
// for the whole run. Walk it by reference if a row goes on to FieldOf. A row's range and its
// typing limit are separate: Damage has arrows from 0 to 100 and a limit of 3 characters, so the
// length limit alone would let 999 be typed.
std::span<const NumberBinding> NumberBindings() { return kNumbers; }
std::span<const ListBinding> ListBindings() { return kLists; }
std::span<const FlagBinding> FlagBindings() { return kFlags; }

namespace {

// One lookup per control, made on first use; a control without a field of its kind is a
// fault of the tables, found by the first test that shows an item.
const char* NameOf(const NumberBinding& b) { return b.box; }
// Lists keep their object name in another member than number and flag boxes do. These overloads
// hide that, so JoinFields can serve all three binding types.
const char* NameOf(const ListBinding& b) { return b.list; }
const char* NameOf(const FlagBinding& b) { return b.box; }

// Builds the fields in the order of the bindings: element i belongs to binding i, which the
// FieldOf functions rely on. Nothing may be skipped or sorted here, or each later control would
// edit another control's field.
template <typename Binding>
std::vector<const ItemField*> JoinFields(std::span<const Binding> bindings, FieldKind kind) {
  std::vector<const ItemField*> fields;
  for (const Binding& b : bindings) {
    const ItemField* f = FindItemField(NameOf(b));
    // The null test must stay first, since the kind is read through the pointer. The kind is
    // checked too, because a name can exist in the core's table with a rule of another kind.
    // Unlike an assert, abort also stops a release build. The whole table is checked on the first
    // request, so one bad row stops the program even when a different control was asked for.
    if (f == nullptr || KindOf(f->rule) != kind) std::abort();
    // Stores the pointer, and FieldOf hands out a reference to the same object, so the core's
    // fields must stay in place while the program runs.
    fields.push_back(f);
  }
  return fields;
}

}  // namespace

const ItemField& FieldOf(const NumberBinding& box) {
  // A function-local static is initialised once, on the first call, and the language makes that
  // safe when several threads arrive together. Each overload has its own vector, so asking for a
  // number field does not check the lists or flags.
  static const std::vector<const ItemField*> fields = JoinFields(NumberBindings(), FieldKind::kNumber);
  // Subtracting the table's start gives the row number: for Price, the third row, it is 2, and
  // fields[2] is the field found under "Price". The subtraction is defined only for an element of
  // kNumbers; a copied binding would give a meaningless index, and operator[] does not check it.
  return *fields[static_cast<std::size_t>(&box - kNumbers)];
}

const ItemField& FieldOf(const ListBinding& list) {
  static const std::vector<const ItemField*> fields = JoinFields(ListBindings(), FieldKind::kList);
  // The same address arithmetic on kLists: WeaponType is row 3, so fields[3] is returned. The
  // reference must come from ListBindings or FindListBinding.
  return *fields[static_cast<std::size_t>(&list - kLists)];
}

const ItemField& FieldOf(const FlagBinding& flag) {
  static const std::vector<const ItemField*> fields = JoinFields(FlagBindings(), FieldKind::kFlag);
  // Here the row number is also the flag's bit number, so ItemTwoHanded takes element 7.
  return *fields[static_cast<std::size_t>(&flag - kFlags)];
}

// A linear search comparing whole names by content, with case. Only the box name counts: "Weight"
// finds its row, while its arrows' name "UpDnWeight" gives null. The pointer returned leads into
// kNumbers, so it can be dereferenced straight into FieldOf.
const NumberBinding* FindNumberBinding(std::string_view box) {
  for (const NumberBinding& b : kNumbers)
    if (box == b.box) return &b;
  return nullptr;
}

// Searches the lists alone, so null can also mean that the name belongs to a number or flag box. A
// caller that does not know the kind of control has to try both lookups; flags have no lookup by
// name here.
const ListBinding* FindListBinding(std::string_view list) {
  for (const ListBinding& b : kLists)
    if (list == b.list) return &b;
  return nullptr;
}

}  // namespace tarvex
