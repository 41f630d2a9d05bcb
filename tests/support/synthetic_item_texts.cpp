// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/synthetic_item_texts.h"

#include <array>
#include <map>
#include <string>
#include <string_view>

#include "support/synthetic_random.h"
#include "support/synthetic_text.h"

namespace tarvex::synthetic {

namespace {

using K = ItemKind;

// A text in both languages; the Russian one in UTF-8 here, Windows-1251 in the files.
struct Words {
  // Both pointers are null in a value-initialised Words, which differs from "": null means no text
  // was given, while "" is a text that happens to be empty. Other relies on that difference.
  const char* en;
  const char* ru;
};

// A named thing with the first sentence of its description.
struct Named {
  // Left as {} in a table, `about` holds null pointers, and Other then keeps the sentence shared
  // by the whole kind.
  Words name;
  Words about;
};

// Indexed by ammo type from 0, whereas an item's calibre counts from 1 with 0 for none: calibre 1
// is "9mm" and calibre 7 is "5.56mm". Changing the order here renames the calibres of existing
// items.
constexpr std::array<Words, 20> kAmmoLong = {{
    {"9mm", "9мм"}, {".38 Cal", ".38 кал."}, {".45 ACP", ".45 ACP"}, {".357 Mag", ".357 Маг"},
    {"12 Gauge", "12 калибр"}, {"5.45mm", "5.45мм"}, {"5.56mm", "5.56мм"}, {"7.62mm NATO", "7.62мм НАТО"},
    {"7.62mm WP", "7.62мм ВД"}, {"4.7mm", "4.7мм"}, {"5.7mm", "5.7мм"}, {"Monster", "Монстр"},
    {"Rocket", "Ракета"}, {"Dart", "Дротик"}, {"Flame", "Огнемёт"}, {".50 Cal", ".50 кал."},
    {"9mm Heavy", "9мм тяж."}, {"7.62x39", "7.62x39"}, {"4.6mm", "4.6мм"}, {".44 Mag", ".44 Маг"},
}};
// Runs parallel to kAmmoLong, since FillItemTexts reads both at one index: entry 4 is "12 Gauge"
// there and "12g" here. Add or move entries in both together.
constexpr std::array<Words, 20> kAmmoShort = {{
    {"9mm", "9мм"}, {".38", ".38"}, {".45", ".45"}, {".357", ".357"}, {"12g", "12к"}, {"5.45", "5.45"},
    {"5.56", "5.56"}, {"7.62N", "7.62Н"}, {"7.62W", "7.62В"}, {"4.7", "4.7"}, {"5.7", "5.7"},
    {"Mon", "Монс"}, {"Rkt", "Рак"}, {"Dart", "Дрот"}, {"Flm", "Огн"}, {".50", ".50"}, {"9mmH", "9ммТ"},
    {"7.62x", "7.62x"}, {"4.6", "4.6"}, {".44", ".44"},
}};

// Invented makers of the weapons.
constexpr std::array<Words, 10> kMakers = {{
    {"Varsk", "Варск"}, {"Tarnel", "Тарнел"}, {"Odani", "Одани"}, {"Kelmar", "Кельмар"}, {"Ravik", "Равик"},
    {"Sorel", "Сорел"}, {"Brannic", "Браник"}, {"Hollin", "Холлин"}, {"Menzo", "Менцо"}, {"Dravo", "Драво"},
}};

// One row per weapon kind. The code decides how the weapon is named: with one it gets a maker and
// model number, without one a fixed name from kBladeNames.
struct WeaponWords {
  ItemKind kind;
  const char* code;  // model prefix; empty for weapons named from a list
  Words noun;
  Words about;       // "{cal}" stands for the calibre's name
};

// Weapon uses the row it finds directly, so each kind that IsWeaponKind accepts needs a row here.
// Sentences without "{cal}" pass through the replacement unchanged, which suits blades and the
// 40mm launchers.
constexpr std::array<WeaponWords, 15> kWeaponWords = {{
    {K::kPistol, "P", {"pistol", "Пистолет"},
     {"A compact {cal} sidearm for close quarters.", "Компактный пистолет под патрон {cal} для ближнего боя."}},
    {K::kMachinePistol, "MP", {"machine pistol", "Автоматический пистолет"},
     {"A {cal} pistol that can fire short bursts.", "Пистолет под патрон {cal}, способный стрелять очередями."}},
    {K::kSmg, "SM", {"submachine gun", "Пистолет-пулемёт"},
     {"A light {cal} submachine gun with a high rate of fire.",
      "Лёгкий пистолет-пулемёт под патрон {cal} с высоким темпом стрельбы."}},
    {K::kRifle, "R", {"rifle", "Винтовка"},
     {"A bolt-action {cal} rifle built for steady aimed fire.",
      "Винтовка под патрон {cal} для точной прицельной стрельбы."}},
    {K::kSniperRifle, "SR", {"sniper rifle", "Снайперская винтовка"},
     {"A long-barrelled {cal} rifle for shots at great distance.",
      "Длинноствольная винтовка под патрон {cal} для стрельбы на большие дистанции."}},
    {K::kAssaultRifle, "AR", {"assault rifle", "Автомат"},
     {"A {cal} assault rifle with single and automatic fire.",
      "Автомат под патрон {cal} с одиночным и автоматическим огнём."}},
    {K::kMachineGun, "MG", {"machine gun", "Пулемёт"},
     {"A belt-fed {cal} machine gun for suppressive fire.",
      "Ленточный пулемёт под патрон {cal} для огня на подавление."}},
    {K::kShotgun, "SG", {"shotgun", "Дробовик"},
     {"A pump-action {cal} shotgun, deadly at short range.",
      "Помповый дробовик {cal}, смертоносный на близкой дистанции."}},
    {K::kKnife, "", {"knife", "Нож"},
     {"A sturdy blade for silent work.", "Крепкий клинок для бесшумной работы."}},
    {K::kThrowingKnife, "", {"throwing knife", "Метательный нож"},
     {"A balanced blade meant to be thrown.", "Сбалансированный клинок для метания."}},
    {K::kMachete, "", {"machete", "Мачете"},
     {"A long heavy blade for clearing brush and worse.", "Длинный тяжёлый клинок для расчистки зарослей."}},
    {K::kKnuckles, "", {"knuckles", "Кастет"},
     {"Metal knuckles that add weight to every punch.", "Металлический кастет, утяжеляющий каждый удар."}},
    {K::kUnderbarrelLauncher, "UL", {"under-barrel launcher", "Подствольный гранатомёт"},
     {"A grenade launcher that mounts under a rifle barrel.", "Гранатомёт, крепящийся под стволом винтовки."}},
    {K::kGrenadeLauncher, "GL", {"grenade launcher", "Гранатомёт"},
     {"A single-shot launcher for 40mm grenades.", "Однозарядный гранатомёт для 40-мм гранат."}},
    {K::kRocketLauncher, "RL", {"rocket launcher", "Ракетомёт"},
     {"A shoulder-fired launcher for {cal} ammunition.", "Переносной пусковой комплекс под боеприпас {cal}."}},
}};

// Names of the weapons that carry no maker and model.
constexpr std::array<Words, 7> kBladeNames = {{
    {"Combat Knife", "Боевой нож"}, {"Trench Knife", "Окопный нож"}, {"Survival Knife", "Нож выживания"},
    {"Throwing Knife", "Метательный нож"}, {"Balanced Blade", "Сбалансированный клинок"},
    {"Machete", "Мачете"}, {"Brass Knuckles", "Кастет"},
}};

// Second sentences for weapons that have a calibre or a model code, which includes the launchers.
// The wording stays neutral because any of them can follow any such weapon.
constexpr std::array<Words, 10> kTraits = {{
    {"Popular with scouts for its light weight.", "Разведчики ценят его за малый вес."},
    {"Easy to maintain in the field.", "Прост в обслуживании в полевых условиях."},
    {"Tends to jam when it gets dirty.", "Склонен к заклиниванию при загрязнении."},
    {"Issued to border guards in several countries.", "Состоит на вооружении пограничников нескольких стран."},
    {"Its recoil takes some getting used to.", "К его отдаче нужно привыкнуть."},
    {"Spare parts are hard to find.", "Запчасти к нему найти непросто."},
    {"Accurate even in inexperienced hands.", "Точен даже в неопытных руках."},
    {"Prized by collectors and smugglers alike.", "Ценится и коллекционерами, и контрабандистами."},
    {"Works in rain, sand and snow.", "Работает в дождь, песок и снег."},
    {"Heavier than it looks.", "Тяжелее, чем кажется."},
}};

// Second sentences for blades, knuckles and non-explosive items, so they have to make sense for a
// knife as well as for a letter.
constexpr std::array<Words, 5> kPlainTraits = {{
    {"Useful to have in a backpack.", "Полезно иметь в рюкзаке."},
    {"Easy to overlook.", "Его легко не заметить."},
    {"Traders pay little for it.", "Торговцы платят за него немного."},
    {"Light and easy to carry.", "Лёгкий и удобный в переноске."},
    {"Keep it dry.", "Держите его сухим."},
}};

// These close the shop description and do not appear in the item description.
constexpr std::array<Words, 6> kShopTraits = {{
    {"Sold with a cleaning kit.", "Продаётся с набором для чистки."},
    {"Delivered within two days.", "Доставка в течение двух дней."},
    {"Limited stock, order early.", "Количество ограничено, заказывайте заранее."},
    {"Used pieces are checked by our gunsmith.", "Б/у экземпляры проверены нашим оружейником."},
    {"No questions asked.", "Без лишних вопросов."},
    {"Bulk discounts available.", "Скидки при оптовом заказе."},
}};

// Magazine kinds by stored value (0..4, 9..11): label for the name, adjective for the text.
struct ClipWords {
  // Matched against the item's variant by search and not used as an index: the values skip from 4
  // to 9, so kind 9 sits in row 5.
  int kind;
  Words label;
  Words adjective;
};
// Row 0 doubles as the fallback for a variant not listed, so it has to stay first. Its empty label
// leaves a standard magazine's name without a suffix. The Russian adjectives are in the genitive
// plural to agree with the noun that follows them in Magazine.
constexpr std::array<ClipWords, 8> kClipWords = {{
    {0, {"", ""}, {"standard", "обычных"}},
    {1, {"HP", "экспанс."}, {"hollow-point", "экспансивных"}},
    {2, {"AP", "ББ"}, {"armour-piercing", "бронебойных"}},
    {3, {"SAP", "СББ"}, {"super armour-piercing", "супербронебойных"}},
    {4, {"Buck", "картечь"}, {"buckshot", "картечных"}},
    {9, {"HE", "ОФ"}, {"high-explosive", "осколочно-фугасных"}},
    {10, {"HEAP", "ОБ"}, {"armour-piercing explosive", "кумулятивных"}},
    {11, {"Tranq", "транкв."}, {"tranquilliser", "транквилизирующих"}},
}};

// Explosives by kind, indexed by explosion kind where the kind has several.
constexpr std::array<Words, 7> kHandGrenades = {{
    {"Frag Grenade", "Осколочная граната"}, {"Stun Grenade", "Шоковая граната"},
    {"Tear Gas Grenade", "Слезоточивая граната"}, {"Mustard Gas Grenade", "Граната с горчичным газом"},
    {"Flare", "Осветительная ракета"}, {"Noise Maker", "Шумовая граната"}, {"Smoke Grenade", "Дымовая граната"},
}};
// The empty rows hold places, keeping the smoke grenade at index 6 where variant 6 finds it.
// Removing them would shift its name to another variant.
constexpr std::array<Words, 7> kLauncherGrenades = {{
    {"40mm HE Grenade", "40-мм ОФ граната"}, {"40mm Stun Grenade", "40-мм шоковая граната"},
    {"40mm Tear Gas", "40-мм слезоточивая"}, {"", ""}, {"", ""}, {"", ""}, {"40mm Smoke", "40-мм дымовая"},
}};
// Rockets take these names in turn and not by variant, so a fifth rocket starts over as "HE
// Rocket" and MakeUnique turns it into "HE Rocket 2".
constexpr std::array<Words, 4> kRockets = {{
    {"HE Rocket", "ОФ ракета"}, {"HEAT Rocket", "Кумулятивная ракета"},
    {"Incendiary Rocket", "Зажигательная ракета"}, {"Practice Rocket", "Учебная ракета"},
}};
// Indexed by variant, with empty rows at 2 and 3 so that the flash and noise mines stay at 4 and
// 5. With six rows, a variant of 6 would wrap round to "Land Mine".
constexpr std::array<Words, 6> kMines = {{
    {"Land Mine", "Противопехотная мина"}, {"Stun Mine", "Шоковая мина"}, {"", ""}, {"", ""},
    {"Flash Mine", "Световая мина"}, {"Noise Mine", "Шумовая мина"},
}};
// Taken in turn like the rockets: the seventh charge is "TNT Block" again and gets a number from
// MakeUnique.
constexpr std::array<Words, 6> kCharges = {{
    {"TNT Block", "Тротиловая шашка"}, {"Plastic Charge", "Пластиковый заряд"},
    {"Timed Charge", "Заряд с таймером"}, {"Remote Charge", "Радиоуправляемый заряд"},
    {"Shaped Charge", "Кумулятивный заряд"}, {"Demolition Pack", "Подрывной комплект"},
}};
// Picked for the kinds from kHandGrenade to kCharge in place of the plain remarks.
constexpr std::array<Words, 3> kExplosiveTraits = {{
    {"Handle with care.", "Обращаться с осторожностью."},
    {"Keep away from heat and sparks.", "Беречь от огня и искр."},
    {"Works best in confined spaces.", "Лучше всего действует в замкнутых помещениях."},
}};

// Texts for one kind that is neither a weapon nor a magazine. A sentence given with a single name
// wins over the kind's own.
struct KindNames {
  ItemKind kind;
  Words about;  // first sentence for every item of the kind; empty when the names carry it
  // May be empty just for the kinds that ExplosiveName names. Other takes a counter modulo this
  // size, so an empty list for another kind would mean a division by zero.
  std::vector<Named> names;
};

// The table is built on the first call and lives until the program ends, so references and
// pointers into it stay valid. Rows are found by kind, so their order does not matter.
const std::vector<KindNames>& OtherKinds() {
  static const std::vector<KindNames> kinds = {
      {K::kNothing, {"", ""}, {{{"Nothing", "Ничего"}, {"An empty slot.", "Пустая ячейка."}}}},
      {K::kHandGrenade, {"A hand grenade with a four-second fuse.", "Ручная граната с четырёхсекундным запалом."}, {}},
      {K::kLauncherGrenade, {"A 40mm round for grenade launchers.", "40-мм выстрел для гранатомётов."}, {}},
      {K::kRocket, {"A rocket for shoulder-fired launchers.", "Ракета для переносных пусковых комплексов."}, {}},
      {K::kMine, {"A pressure mine to be buried along a path.", "Нажимная мина, закапываемая на тропе."}, {}},
      {K::kCharge, {"An explosive charge for doors, walls and vehicles.", "Взрывной заряд для дверей, стен и машин."}, {}},
      {K::kHelmet,
       {"Protects the head from splinters and stray rounds.", "Защищает голову от осколков и шальных пуль."},
       {{{"Steel Helmet", "Стальная каска"}, {}}, {{"Aramid Helmet", "Арамидный шлем"}, {}},
        {{"Polymer Helmet", "Полимерный шлем"}, {}}, {{"Combat Helmet", "Боевой шлем"}, {}},
        {{"Riot Helmet", "Шлем с забралом"}, {}}}},
      {K::kVest,
       {"Body armour that stops most pistol rounds.", "Бронежилет, держащий большинство пистолетных пуль."},
       {{{"Flak Jacket", "Бронекуртка"}, {}}, {{"Aramid Vest", "Арамидный жилет"}, {}},
        {{"Polymer Vest", "Полимерный жилет"}, {}}, {{"Guardian Vest", "Жилет «Страж»"}, {}},
        {{"Ceramic Vest", "Керамический жилет"}, {}}}},
      {K::kLeggings,
       {"Protects the legs without slowing you down much.", "Защищает ноги, почти не стесняя движений."},
       {{{"Padded Leggings", "Стёганые поножи"}, {}}, {{"Aramid Leggings", "Арамидные поножи"}, {}},
        {{"Polymer Leggings", "Полимерные поножи"}, {}}}},
      {K::kHide,
       {"The hide of a cave creature, tougher than any vest.", "Шкура пещерной твари, прочнее любого жилета."},
       {{{"Creature Hide", "Шкура твари"}, {}}, {{"Thick Creature Hide", "Толстая шкура твари"}, {}}}},
      {K::kMedkit, {"", ""},
       {{{"First Aid Kit", "Аптечка"},
         {"Bandages and antiseptic for wounds in the field.", "Бинты и антисептик для ран в полевых условиях."}},
        {{"Medical Kit", "Медицинский набор"}, {"A full kit for treating serious wounds.", "Полный набор для лечения тяжёлых ран."}},
        {{"Surgery Kit", "Хирургический набор"},
         {"Instruments for surgery far from any hospital.", "Инструменты для операций вдали от больницы."}}}},
      {K::kToolKit, {"", ""},
       {{{"Tool Kit", "Инструменты"}, {"Tools for repairing weapons and armour.", "Инструменты для ремонта оружия и брони."}},
        {{"Lockpick Set", "Набор отмычек"}, {"Opens most locks, given time.", "Открывает большинство замков, если есть время."}},
        {{"Wire Cutters", "Кусачки"}, {"Cuts through wire fences.", "Перекусывают проволочные заграждения."}},
        {{"Crowbar", "Лом"}, {"Pries open crates and doors.", "Вскрывает ящики и двери."}}}},
      {K::kAttachment, {"", ""},
       {{{"Flash Suppressor", "Пламегаситель"}, {"Hides the muzzle flash at night.", "Скрывает вспышку выстрела ночью."}},
        {{"Reflex Sight", "Коллиматор"}, {"Speeds up aiming at short range.", "Ускоряет прицеливание на близкой дистанции."}},
        {{"Ceramic Plates", "Керамические пластины"},
         {"Slide into a vest for extra protection.", "Вставляются в жилет для дополнительной защиты."}},
        {{"Spring Kit", "Пружинный комплект"}, {"Makes a weapon's action smoother.", "Делает работу механизма оружия плавнее."}},
        {{"Sling", "Ремень"}, {"Leaves the hands free for climbing.", "Освобождает руки при лазании."}}}},
      {K::kFaceGear, {"", ""},
       {{{"Gas Mask", "Противогаз"}, {"Keeps tear gas and mustard gas out.", "Защищает от слезоточивого и горчичного газа."}},
        {{"Night Goggles", "Ночной прибор"}, {"Lets you see in the dark.", "Позволяет видеть в темноте."}},
        {{"Sun Goggles", "Тёмные очки"}, {"Cut the glare of the desert sun.", "Спасают от слепящего солнца пустыни."}},
        {{"Ear Plugs", "Беруши"}, {"Dull the noise of explosions.", "Приглушают грохот взрывов."}}}},
      {K::kKey, {"", ""},
       {{{"Key", "Ключ"}, {"Opens a certain door.", "Открывает определённую дверь."}},
        {{"Key Card", "Ключ-карта"}, {"Opens an electronic lock.", "Открывает электронный замок."}},
        {{"Padlock Key", "Ключ от замка"}, {"Fits a heavy padlock.", "Подходит к тяжёлому навесному замку."}}}},
      {K::kMoney, {"", ""},
       {{{"Money", "Деньги"}, {"A bundle of banknotes.", "Пачка банкнот."}},
        {{"Gold Watch", "Золотые часы"}, {"Worth a good deal to the right buyer.", "Дорого стоят для нужного покупателя."}},
        {{"Gem", "Самоцвет"}, {"A rough uncut stone.", "Необработанный камень."}}}},
      {K::kCanteen, {"", ""},
       {{{"Canteen", "Фляга"}, {"Holds enough water for a day's march.", "Вмещает воды на день пути."}},
        {{"Jerrycan", "Канистра"}, {"A can of fuel for vehicles.", "Канистра топлива для машин."}},
        {{"Rope", "Верёвка"}, {"Strong enough to climb.", "Достаточно прочная, чтобы лезть."}},
        {{"Tin Can", "Жестянка"}, {"Empty, but it rattles nicely.", "Пустая, но славно гремит."}}}},
      {K::kGear, {"", ""},
       {{{"Radio", "Рация"}, {"A short-range radio for keeping in touch.", "Рация ближнего радиуса для связи."}},
        {{"Battery", "Батарейка"}, {"Powers electronic devices.", "Питает электронные устройства."}},
        {{"Compass", "Компас"}, {"Always points north.", "Всегда указывает на север."}},
        {{"Binoculars", "Бинокль"}, {"Brings distant things closer.", "Приближает далёкие предметы."}},
        {{"Lighter", "Зажигалка"}, {"Lights fuses and cigarettes.", "Поджигает фитили и сигареты."}},
        {{"Duct Tape", "Изолента"}, {"Holds almost anything together.", "Скрепляет почти что угодно."}},
        {{"Flowers", "Цветы"}, {"A bunch of wild flowers.", "Букет полевых цветов."}},
        {{"Letter", "Письмо"}, {"A sealed letter for someone.", "Запечатанное письмо для кого-то."}},
        {{"Photograph", "Фотография"}, {"An old photo with a name on the back.", "Старое фото с именем на обороте."}},
        {{"Camouflage Kit", "Камуфляж"}, {"Paint for the face and hands.", "Краска для лица и рук."}},
        {{"Candle", "Свеча"}, {"Gives a little light.", "Даёт немного света."}},
        {{"Bottle", "Бутылка"}, {"Something strong inside.", "Внутри что-то крепкое."}}}},
  };
  return kinds;
}

// The fit devices keep fixed names.
const std::map<int, Named>& FitDeviceNames() {
  // The keys are item numbers, not kinds. Other looks here first, so these items keep their names
  // whatever their kind and do not use up a name from the kind's list.
  static const std::map<int, Named> names = {
      {207, {{"Silencer", "Глушитель"}, {"Muffles the sound of each shot.", "Приглушает звук выстрела."}}},
      {208, {{"Sniper Scope", "Оптический прицел"}, {"Magnifies distant targets.", "Приближает далёкие цели."}}},
      {209, {{"Bipod", "Сошка"}, {"Steadies a long gun when lying down.", "Придаёт устойчивость длинному стволу лёжа."}}},
      {241, {{"Laser Sight", "Лазерный ЦУ"}, {"Puts a red dot where the bullet goes.", "Ставит красную точку туда, куда летит пуля."}}},
      {244, {{"Duckbill", "Утконос"}, {"Spreads shotgun pellets into a flat fan.", "Разводит дробь плоским веером."}}},
      {307, {{"Rod & Spring", "Прут с пружиной"},
             {"A home-made part that raises a weapon's rate of fire.", "Самодельная деталь, повышающая темп стрельбы."}}},
      {310, {{"Barrel Extender", "Удлинитель ствола"}, {"Adds range at the cost of wear.", "Увеличивает дальность ценой износа."}}},
  };
  return names;
}

class TextMaker {
 public:
  // All random choices of one run come from this single stream, so an extra draw for one item
  // changes the texts of the items after it.
  TextMaker(bool russian, std::uint32_t seed) : russian_(russian), rng_(SyntheticRandom::For(seed, "texts")) {}

  // The result is UTF-8 in either language and must go through Bytes8 before it is stored.
  std::string Say(const Words& w) const { return russian_ ? w.ru : w.en; }

  // Texts are composed in UTF-8 and stored as 8-bit text.
  std::string Bytes8(const std::string& utf8) const { return russian_ ? Cp1251FromUtf8(utf8) : utf8; }

  static std::string Replace(std::string text, std::string_view key, const std::string& value) {
    // Replaces the first occurrence and leaves a text without the key as it is. One replacement is
    // enough because no sentence in the table names the calibre twice.
    const auto at = text.find(key);
    if (at != std::string::npos) text.replace(at, key.size(), value);
    return text;
  }

  // Composes a weapon's texts from its kind and calibre. For example, a pistol of calibre 2 with
  // maker Varsk and number 14 becomes "Varsk P14", long name "Varsk P14 pistol", described as "A
  // compact .38 Cal sidearm for close quarters." plus a remark.
  void Weapon(CatalogItem& item, const SyntheticCatalog& catalog) {
    const WeaponWords* words = nullptr;
    for (const auto& w : kWeaponWords) {
      if (w.kind == item.kind) words = &w;
    }
    // Calibre 0 means none and gives an empty string; otherwise the one-based calibre is turned
    // into an index. The catalog's names must still be UTF-8 here, because the text they are put
    // into is converted as a whole later.
    const std::string cal = item.calibre > 0 ? catalog.ammo_long_names[static_cast<std::size_t>(item.calibre - 1)] : "";
    const std::string about = Replace(Say(words->about), "{cal}", cal);
    if (words->code[0] != '\0') {
      // Maker and number are drawn in separate statements, which fixes their order and keeps the
      // names repeatable for a seed. Weapons with fixed names take neither draw.
      const std::string maker = Say(rng_.Pick(kMakers));
      const std::string model = std::string(words->code) + std::to_string(rng_.Between(2, 99));
      item.short_name = maker + " " + model;
      // Russian puts the noun before the name and English after it, which is why the table has the
      // Russian nouns capitalised and the English ones in lower case.
      item.long_name = russian_ ? Say(words->noun) + " " + item.short_name : item.short_name + " " + words->noun.en;
    } else {
      // Several knives may get the same name here; MakeUnique tells them apart afterwards.
      item.short_name = item.long_name = Say(BladeName(item.kind));
    }
    // Blades and knuckles have no recoil to speak of: plain remarks for them.
    const Words& trait = item.calibre > 0 || words->code[0] != '\0' ? rng_.Pick(kTraits) : rng_.Pick(kPlainTraits);
    // The trait is already drawn by now, so the shop remark comes from the next draw.
    Finish(item, about, Say(trait), Say(rng_.Pick(kShopTraits)));
  }

  // Needs a calibre of at least 1, as it indexes with calibre - 1 unconditionally. Calibre 7,
  // variant 2 and 30 rounds give "5.56mm AP (30)", long name "5.56mm AP magazine, 30 rounds", and
  // "A magazine of 30 armour-piercing 5.56mm rounds."
  void Magazine(CatalogItem& item, const SyntheticCatalog& catalog) {
    const std::string cal = catalog.ammo_long_names[static_cast<std::size_t>(item.calibre - 1)];
    const ClipWords* clip = &kClipWords[0];
    for (const auto& c : kClipWords) {
      if (c.kind == item.variant) clip = &c;
    }
    // The leading space belongs to the label, so a standard magazine reads "9mm (15)" without a
    // double space.
    const std::string label = Say(clip->label).empty() ? "" : " " + Say(clip->label);
    const std::string rounds = std::to_string(item.rounds);
    item.short_name = cal + label + " (" + rounds + ")";
    if (russian_) {
      item.long_name = "Магазин " + cal + label + ", " + rounds + " патр.";
      // The second sentence is fixed for magazines, so the shop remark is the one random part of
      // their texts, in both languages.
      Finish(item, "Магазин на " + rounds + " " + Say(clip->adjective) + " патронов " + cal + ".",
             "Подходит к любому оружию этого калибра.", Say(rng_.Pick(kShopTraits)));
    } else {
      item.long_name = cal + label + " magazine, " + rounds + " rounds";
      Finish(item, "A magazine of " + rounds + " " + Say(clip->adjective) + " " + cal + " rounds.",
             "Fits every weapon of this calibre.", Say(rng_.Pick(kShopTraits)));
    }
  }

  // Names an item from the first source that fits: the fixed devices by item number, the
  // explosives by kind, then the kind's own list. The first sentence starts as the kind's and is
  // replaced where the device or the name brings its own.
  void Other(CatalogItem& item, int n) {
    const KindNames* kind = nullptr;
    // A kind missing from the table is tolerated for the fixed devices, which bring both texts. An
    // item that reaches the last branch below needs a row, because the name list is read from it.
    for (const auto& k : OtherKinds()) {
      if (k.kind == item.kind) kind = &k;
    }
    Words name{};
    Words about = kind ? kind->about : Words{"", ""};
    if (const auto device = FitDeviceNames().find(n); device != FitDeviceNames().end()) {
      name = device->second.name;
      about = device->second.about;
    } else if (const Words* explosive = ExplosiveName(item); explosive != nullptr) {
      name = *explosive;
    } else {
      // The counter is per kind and wraps round the list. With three leggings names, the fourth
      // pair has counter 3, and 3 % 3 = 0 gives "Padded Leggings" again, later numbered 2.
      const Named& named = kind->names[static_cast<std::size_t>(counter_[item.kind]++) % kind->names.size()];
      name = named.name;
      // Null means the table gave no sentence for this name, as with the helmets, so the one
      // shared by the kind stays.
      if (named.about.en != nullptr) about = named.about;
    }
    item.short_name = item.long_name = Say(name);
    // A range test on the enum: it relies on the explosive kinds standing together in ItemKind,
    // from kHandGrenade to kCharge. A kind inserted between them would get the explosive remarks.
    const bool explosive = item.kind >= K::kHandGrenade && item.kind <= K::kCharge;
    Finish(item, Say(about), Say(explosive ? rng_.Pick(kExplosiveTraits) : rng_.Pick(kPlainTraits)),
           Say(rng_.Pick(kShopTraits)));
  }

  // Repeated names get a number, as a game's item list numbers its variants.
  void MakeUnique(CatalogItem& item) {
    // operator[] starts a new name at 0, and the key is the name before any suffix. The first
    // "Key" therefore stays bare, the second becomes "Key 2" and the third, with seen at 2, "Key
    // 3".
    const int seen = seen_[item.short_name]++;
    if (seen == 0) return;
    const std::string suffix = " " + std::to_string(seen + 1);
    item.short_name += suffix;
    item.long_name += suffix;
    item.shop_name += suffix;
  }

  // Converts the five texts in place and must run once per item: a second pass over Russian text
  // would read Windows-1251 bytes as UTF-8.
  void Encode(CatalogItem& item) const {
    for (std::string* text : {&item.short_name, &item.long_name, &item.description, &item.shop_name,
                              &item.shop_description}) {
      *text = Bytes8(*text);
    }
  }

 private:
  static const Words& BladeName(ItemKind kind) {
    // The cases are positions in kBladeNames, so reordering that list would give a machete or the
    // knuckles another name. A plain knife takes the default.
    switch (kind) {
      case K::kThrowingKnife: return kBladeNames[3];
      case K::kMachete: return kBladeNames[5];
      case K::kKnuckles: return kBladeNames[6];
      default: return kBladeNames[0];
    }
  }

  // Returns null for a kind that is not explosive, which sends Other on to the kind's list.
  // Grenades and mines go by variant, so the name matches the effect; rockets and charges go by
  // turn.
  const Words* ExplosiveName(const CatalogItem& item) {
    // The cast to an unsigned type keeps the remainder from being negative, so each lookup by
    // variant stays inside its table.
    const auto v = static_cast<std::size_t>(item.variant);
    switch (item.kind) {
      case K::kHandGrenade: return &kHandGrenades[v % kHandGrenades.size()];
      case K::kLauncherGrenade: return &kLauncherGrenades[v % kLauncherGrenades.size()];
      // Shares counter_ with Other, but the two do not clash: a rocket or charge is named here and
      // does not reach the count there.
      case K::kRocket: return &kRockets[static_cast<std::size_t>(counter_[item.kind]++) % kRockets.size()];
      case K::kMine: return &kMines[v % kMines.size()];
      case K::kCharge: return &kCharges[static_cast<std::size_t>(counter_[item.kind]++) % kCharges.size()];
      default: return nullptr;
    }
  }

  // long_name must be set before this call, as the shop name is copied from it. The shop
  // description is the full item description with one more sentence, so the two files share their
  // opening text.
  void Finish(CatalogItem& item, const std::string& first, const std::string& second, const std::string& shop) const {
    // An empty second sentence leaves no trailing space.
    item.description = second.empty() ? first : first + " " + second;
    item.shop_name = item.long_name;
    item.shop_description = item.description + " " + shop;
  }

  // Fixed for the whole run: it selects the column of the tables, the word order of the names and
  // the conversion in Bytes8.
  bool russian_;
  SyntheticRandom rng_;
  // Names handed out so far per kind. A missing kind starts at 0 through operator[].
  std::map<ItemKind, int> counter_;
  // How often each unnumbered short name has come up, across all kinds, so two kinds that share a
  // name are numbered together.
  std::map<std::string, int> seen_;
};

}  // namespace

// Fills in the texts of a catalog whose language, item kinds, calibres, variants and round counts
// are already set. ammo_types has to reach the highest calibre in use, because the weapon and
// magazine texts look their calibre up in the list built here.
void FillItemTexts(SyntheticCatalog& catalog, int ammo_types, std::uint32_t seed) {
  TextMaker maker(catalog.russian, seed);
  // Clearing first keeps a repeated call from appending a second set of names behind the old one.
  catalog.ammo_long_names.clear();
  catalog.ammo_short_names.clear();
  for (int k = 0; k < ammo_types; ++k) {
    // Past 20 types the names start over, so type 20 is "9mm" again, in the long and the short
    // list alike.
    const auto i = static_cast<std::size_t>(k) % kAmmoLong.size();
    catalog.ammo_long_names.push_back(maker.Say(kAmmoLong[i]));
    catalog.ammo_short_names.push_back(maker.Say(kAmmoShort[i]));
  }
  // The order of the items is part of the result: the random draws, the turns through the name
  // lists and the number suffixes all follow it.
  for (int n = 0; n < kSyntheticItemCount; ++n) {
    CatalogItem& item = catalog.items[static_cast<std::size_t>(n)];
    if (IsWeaponKind(item.kind)) {
      maker.Weapon(item, catalog);
    } else if (item.kind == K::kMagazine) {
      maker.Magazine(item, catalog);
    } else {
      maker.Other(item, n);
    }
    // Numbering comes before encoding, so the names are compared and extended as UTF-8 and the
    // suffix is converted along with the rest.
    maker.MakeUnique(item);
    maker.Encode(item);
  }
  // The calibre names are converted last because the items' texts were composed from them.
  // Converted before the loop, Russian names would go through Cp1251FromUtf8 twice, the second
  // time as part of an item's text.
  for (auto& name : catalog.ammo_long_names) name = maker.Bytes8(name);
  for (auto& name : catalog.ammo_short_names) name = maker.Bytes8(name);
}

}  // namespace tarvex::synthetic
