<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>ChangeTexts</name>
    <message>
        <source>Екзешник</source>
        <translation>Executable</translation>
    </message>
    <message>
        <source>Байты с 0x%1 (%2)</source>
        <translation>Bytes from 0x%1 (%2)</translation>
    </message>
    <message>
        <source>Большая картинка</source>
        <translation>Big picture</translation>
    </message>
    <message>
        <source>Маленькие картинки</source>
        <translation>Small pictures</translation>
    </message>
    <message>
        <source>заменена</source>
        <translation>replaced</translation>
    </message>
    <message>
        <source>из файлов игры</source>
        <translation>from the game&apos;s files</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>неизвестный параметр «%1»</source>
        <translation>unknown option &quot;%1&quot;</translation>
    </message>
    <message>
        <source>неизвестный язык «%1»: --lang ru или --lang en</source>
        <translation>unknown language &quot;%1&quot;: --lang ru or --lang en</translation>
    </message>
    <message>
        <source>можно открыть только один файл, а указано %1</source>
        <translation>only one file can be opened, but %1 were given</translation>
    </message>
    <message>
        <source>Использование: %1 [параметры] [исполняемый файл игры]

%2 — редактор предметов игры Kordale, записанных в её исполняемом файле.
Исполняемый файл игры, если он указан, открывается сразу после запуска.

Параметры:
  -h, --help     показать эту справку и выйти
  -v, --version  показать версию и выйти
  --lang ru|en   язык окна на этот запуск (русский или английский)

Принимаются и стандартные параметры Qt (-style, -platform и другие).
</source>
        <translation>Usage: %1 [options] [game executable]

%2 is an editor of the items that the game Kordale keeps in its executable.
The game executable, when given, is opened right after the start.

Options:
  -h, --help     show this help and exit
  -v, --version  show the version and exit
  --lang ru|en   the window&apos;s language for this run (Russian or English)

Qt&apos;s standard options (-style, -platform and others) are accepted too.
</translation>
    </message>
    <message>
        <source>Использование: %1 [параметры] [исполняемый файл игры]
Подробнее: %1 --help
</source>
        <translation>Usage: %1 [options] [game executable]
More: %1 --help
</translation>
    </message>
</context>
<context>
    <name>DeviceFits</name>
    <message>
        <source>Нет</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Да</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Интегрирован</source>
        <translation>Built-in</translation>
    </message>
    <message>
        <source>нет</source>
        <translation>no</translation>
    </message>
    <message>
        <source>да</source>
        <translation>yes</translation>
    </message>
    <message>
        <source>Глушак</source>
        <translation>Silencer</translation>
    </message>
    <message>
        <source>Лазерный ЦУ</source>
        <translation>Laser sight</translation>
    </message>
    <message>
        <source>Оптика</source>
        <translation>Sniper scope</translation>
    </message>
    <message>
        <source>Сошка</source>
        <translation>Bipod</translation>
    </message>
    <message>
        <source>Подствольник</source>
        <translation>Underbarrel GL</translation>
    </message>
    <message>
        <source>&quot;Утконос&quot;</source>
        <translation>&quot;Duckbill&quot;</translation>
    </message>
    <message>
        <source>Прут с пружиной</source>
        <translation>Rod &amp; spring</translation>
    </message>
    <message>
        <source>Удлинитель ствола</source>
        <translation>Barrel extender</translation>
    </message>
</context>
<context>
    <name>ItemEditRules</name>
    <message>
        <source>%1: %2 не помещается в поле, записано %3</source>
        <translation>%1: %2 does not fit the field, %3 written</translation>
    </message>
</context>
<context>
    <name>ItemPages</name>
    <message>
        <source>Общие для всех предметов в Игре параметры</source>
        <translation>Properties common to all items in the game</translation>
    </message>
    <message>
        <source>Дополнительные свойства предмета</source>
        <translation>Additional item properties</translation>
    </message>
    <message>
        <source>Основные параметры оружия</source>
        <translation>Main weapon properties</translation>
    </message>
    <message>
        <source>Прочие параметры оружия</source>
        <translation>Other weapon properties</translation>
    </message>
    <message>
        <source>Параметры брони</source>
        <translation>Armour properties</translation>
    </message>
    <message>
        <source>Параметры взрывчатых в-в</source>
        <translation>Explosive properties</translation>
    </message>
    <message>
        <source>Возможность установки указанных устройств на выбранное оружие</source>
        <translation>Which of these devices fit the selected weapon</translation>
    </message>
    <message>
        <source>Параметры обойм и магазинов</source>
        <translation>Clip and magazine properties</translation>
    </message>
    <message>
        <source>Среднее количество экземпляров предмета, которое Мирандо держит в наличии. Не забудьте: маска доступности предмета должна позволять Мирандо его продавать</source>
        <translation>How many of the item Mirando keeps in stock on average. Remember: the item&apos;s availability mask must let Mirando sell it</translation>
    </message>
    <message>
        <source>Номер звука выстрела: он указывает на строку «Sound   N» с тем же номером в списке предметов, поэтому если изменить путь к файлу в этой строке, изменится и звук выстрела этого оружия</source>
        <translation>Number of the shot sound: it points to the row &quot;Sound   N&quot; with the same number in the item list, so changing the file path in that row changes the shot sound of this weapon</translation>
    </message>
    <message>
        <source>Вес</source>
        <translation>Weight</translation>
    </message>
    <message>
        <source>Вес, измеряется в десятых долях килограмма</source>
        <translation>Weight, in tenths of a kilogram</translation>
    </message>
    <message>
        <source>Размер</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>0 = Большой предмет, иначе это максимальное количество предметов в большом слоте (в маленьком слоте большой предмет не помещается; количество предметов в маленьком слоте в два раза меньше чем в большом)</source>
        <translation>0 = a big item; otherwise the most items that stack in a big slot (a big item does not fit a small slot; a small slot holds half as many as a big one)</translation>
    </message>
    <message>
        <source>Цена</source>
        <translation>Price</translation>
    </message>
    <message>
        <source>Базовая стоимость, без учета модификаций</source>
        <translation>Base price, without modifiers</translation>
    </message>
    <message>
        <source>Наличие у Мирандо</source>
        <translation>Mirando stock</translation>
    </message>
    <message>
        <source>Наличие у Мирандо в б/у</source>
        <translation>Mirando used stock</translation>
    </message>
    <message>
        <source>Может ли Мирандо продать использованную версию предмета</source>
        <translation>Whether Mirando may sell a used one of the item</translation>
    </message>
    <message>
        <source>Прогресс</source>
        <translation>Progress</translation>
    </message>
    <message>
        <source>От 1 до 10. Чем выше число, тем дальше Вы будете должны пройти прежде, чем предмет начинает появляться у Мирандо</source>
        <translation>From 1 to 10. The higher the number, the further you must get before the item turns up at Mirando&apos;s</translation>
    </message>
    <message>
        <source>Это связывает вместе стандартную информацию о предмете (которая применяется ко всем предметам в KDL) с соответствующей дополнительной информацией, которая хранится отдельно. Имеются 5 видов дополнительной информации: Оружие, Боеприпасы, Броня, Взрывчатые </source>
        <translation>This links the standard item data (which every item in KDL has) with the matching additional data, which is kept apart. There are 5 kinds of additional data: Weapons, Ammo, Armour, Explosives </translation>
    </message>
    <message>
        <source>Группа</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>Определяет, к какой группе относится предмет (оружие, предмет, и т. д...)</source>
        <translation>Which group the item belongs to (weapon, item, etc...)</translation>
    </message>
    <message>
        <source>Изображение</source>
        <translation>Picture</translation>
    </message>
    <message>
        <source>номер рисунка в группе</source>
        <translation>number of the picture in its group</translation>
    </message>
    <message>
        <source>Надёжность</source>
        <translation>Reliability</translation>
    </message>
    <message>
        <source>Как быстро оружие испортится</source>
        <translation>How fast the weapon wears out</translation>
    </message>
    <message>
        <source>Сложность ремонта</source>
        <translation>Repair ease</translation>
    </message>
    <message>
        <source>Как трудно ремонтировать предмет</source>
        <translation>How hard the item is to repair</translation>
    </message>
    <message>
        <source>Урон</source>
        <translation>Damage</translation>
    </message>
    <message>
        <source>Дальность</source>
        <translation>Range</translation>
    </message>
    <message>
        <source>АР на выстрел</source>
        <translation>AP per shot</translation>
    </message>
    <message>
        <source>Затраты АР на выстрел из данного ствола</source>
        <translation>Action points a shot of this weapon costs</translation>
    </message>
    <message>
        <source>Штраф/выстрел</source>
        <translation>AP to ready</translation>
    </message>
    <message>
        <source>Штрафные АР для первого выстрела.  Обратите внимание на соответствующую статью в Мануале.</source>
        <translation>Extra action points for the first shot.  See the article on it in the Manual.</translation>
    </message>
    <message>
        <source>Длина очереди</source>
        <translation>Burst size</translation>
    </message>
    <message>
        <source>Количество пуль в очереди. Максимум 6</source>
        <translation>Bullets in a burst. At most 6</translation>
    </message>
    <message>
        <source>Разброс очереди</source>
        <translation>Burst penalty</translation>
    </message>
    <message>
        <source>Штраф к попаданиям для пуль выпущенных очередью</source>
        <translation>To-hit penalty for bullets fired in a burst</translation>
    </message>
    <message>
        <source>Кол-во патронов</source>
        <translation>Magazine size</translation>
    </message>
    <message>
        <source>Максимальное количество пуль в обойме данного оружия</source>
        <translation>Most bullets a magazine of this weapon holds</translation>
    </message>
    <message>
        <source>Уровень шума</source>
        <translation>Loudness</translation>
    </message>
    <message>
        <source>Дистанция в тайлах на которой будет слышен звук выстрела</source>
        <translation>Distance in tiles at which the shot is heard</translation>
    </message>
    <message>
        <source>Престиж</source>
        <translation>Prestige</translation>
    </message>
    <message>
        <source>Описывает как ценят вражеские солдаты и милиция данное оружие. Так же влияет на отношение NPC к мерку, который держит это оружие</source>
        <translation>How much enemy soldiers and militia value this weapon. Also sways how NPCs treat a merc who carries it</translation>
    </message>
    <message>
        <source>Скорострельность у Мирандо</source>
        <translation>Mirando rate of fire</translation>
    </message>
    <message>
        <source>Указанный у Mirando’s темп стрельбы</source>
        <translation>Rate of fire as Mirando&apos;s lists it</translation>
    </message>
    <message>
        <source>Скорость полета пули</source>
        <translation>Bullet speed</translation>
    </message>
    <message>
        <source>Штрафы/бонусы к точность</source>
        <translation>Accuracy bonus</translation>
    </message>
    <message>
        <source>Стоимость перезарядки</source>
        <translation>Reload AP</translation>
    </message>
    <message>
        <source>Громкость удара пули</source>
        <translation>Hit volume</translation>
    </message>
    <message>
        <source>Озвучка (№)</source>
        <translation>Sound (#)</translation>
    </message>
    <message>
        <source>Звук очереди (№)</source>
        <translation>Burst sound (#)</translation>
    </message>
    <message>
        <source>Прочность (Strength)</source>
        <translation>Protection</translation>
    </message>
    <message>
        <source>Надёжность (Durability)</source>
        <translation>Durability</translation>
    </message>
    <message>
        <source>&quot;дыхания&quot;</source>
        <translation>Breath damage</translation>
    </message>
    <message>
        <source>Радиус</source>
        <translation>Radius</translation>
    </message>
    <message>
        <source>Радиус слышимости взрыва</source>
        <translation>Noise radius</translation>
    </message>
    <message>
        <source>Стабильность</source>
        <translation>Stability</translation>
    </message>
    <message>
        <source>Анимация</source>
        <translation>Animation</translation>
    </message>
    <message>
        <source>Колличество патронов</source>
        <translation>Magazine size</translation>
    </message>
    <message>
        <source>Эта информация используется для описания оружия. К примеру: Глок 18 будет обозначен как «9мм автоматический пистолет».</source>
        <translation>Used to describe the weapon. For example: a Glock 18 is shown as &quot;9mm machine pistol&quot;.</translation>
    </message>
    <message>
        <source>Класс предмета</source>
        <translation>Item class</translation>
    </message>
    <message>
        <source>Вид курсора</source>
        <translation>Cursor</translation>
    </message>
    <message>
        <source>Класс оружия</source>
        <translation>Weapon class</translation>
    </message>
    <message>
        <source>Тип оружия</source>
        <translation>Weapon type</translation>
    </message>
    <message>
        <source>Тип боеприпасов</source>
        <translation>Calibre</translation>
    </message>
    <message>
        <source>Звук перезарядки</source>
        <translation>Reload sound</translation>
    </message>
    <message>
        <source>Тип брони</source>
        <translation>Armour type</translation>
    </message>
    <message>
        <source>Тип</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Тип патронов</source>
        <translation>Calibre</translation>
    </message>
    <message>
        <source>Разновидность патронов</source>
        <translation>Ammo type</translation>
    </message>
    <message>
        <source>Повреждаемый</source>
        <translation>Damageable</translation>
    </message>
    <message>
        <source>Ремонтируемый</source>
        <translation>Repairable</translation>
    </message>
    <message>
        <source>Портится в воде</source>
        <translation>Damaged by water</translation>
    </message>
    <message>
        <source>Показывать состояние предмета</source>
        <translation>Show status</translation>
    </message>
    <message>
        <source>Двуручный</source>
        <translation>Two-handed</translation>
    </message>
    <message>
        <source>Не продается</source>
        <translation>Not buyable</translation>
    </message>
    <message>
        <source>Присоединяемый (Аттач)</source>
        <translation>Attachment</translation>
    </message>
    <message>
        <source>Не доступен в редакторе карт</source>
        <translation>Not in map editor</translation>
    </message>
    <message>
        <source>Невыпадаемый по умолчанию</source>
        <translation>Undroppable by default</translation>
    </message>
    <message>
        <source>Невозможно метание</source>
        <translation>Cannot be thrown</translation>
    </message>
    <message>
        <source>Электронный девайс</source>
        <translation>Electronic</translation>
    </message>
    <message>
        <source>Неотделяемый аттач</source>
        <translation>Inseparable attachment</translation>
    </message>
</context>
<context>
    <name>ItemPictureView</name>
    <message>
        <source>она больше, чем можно показать (64 МиБ точек)</source>
        <translation>it is larger than can be shown (64 MiB pixels)</translation>
    </message>
    <message>
        <source>в файле нет картинки номер %1</source>
        <translation>the file has no picture number %1</translation>
    </message>
    <message>
        <source>файл повреждён или в другом формате</source>
        <translation>the file is damaged or in another format</translation>
    </message>
    <message>
        <source>в архиве нет такой записи</source>
        <translation>the archive has no such entry</translation>
    </message>
    <message>
        <source>файл слишком велик</source>
        <translation>the file is too large</translation>
    </message>
    <message>
        <source>файл не читается или повреждён</source>
        <translation>the file cannot be read or is damaged</translation>
    </message>
    <message>
        <source>у картинки нулевая ширина или высота</source>
        <translation>the picture has a width or height of zero</translation>
    </message>
    <message>
        <source>Большая картинка не показана: %1</source>
        <translation>Big picture not shown: %1</translation>
    </message>
    <message>
        <source>Маленькая картинка не показана: %1</source>
        <translation>Small picture not shown: %1</translation>
    </message>
</context>
<context>
    <name>ItemTable</name>
    <message>
        <source>Номер</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>«%1» (%2)</source>
        <translation>&quot;%1&quot; (%2)</translation>
    </message>
</context>
<context>
    <name>ListEntries</name>
    <message>
        <source>Удар</source>
        <translation>Punch</translation>
    </message>
    <message>
        <source>Перекрестие (прицел)</source>
        <translation>Crosshair (aim)</translation>
    </message>
    <message>
        <source>Нож</source>
        <translation>Knife</translation>
    </message>
    <message>
        <source>Перевязка</source>
        <translation>Bandage</translation>
    </message>
    <message>
        <source>Метательный предмет </source>
        <translation>Thrown item </translation>
    </message>
    <message>
        <source>Кусачки</source>
        <translation>Wire cutters</translation>
    </message>
    <message>
        <source>Перезарядка</source>
        <translation>Reload</translation>
    </message>
    <message>
        <source>Установить мину</source>
        <translation>Plant mine</translation>
    </message>
    <message>
        <source>Гаечный ключ</source>
        <translation>Wrench</translation>
    </message>
    <message>
        <source>Фляга</source>
        <translation>Canteen</translation>
    </message>
    <message>
        <source>Банка/ Верёвка</source>
        <translation>Can/ Rope</translation>
    </message>
    <message>
        <source>Канистра</source>
        <translation>Jerrycan</translation>
    </message>
    <message>
        <source>Пистолет-пулемет</source>
        <translation>SMG</translation>
    </message>
    <message>
        <source>Винтовка</source>
        <translation>Rifle</translation>
    </message>
    <message>
        <source>Пулемет</source>
        <translation>Machine gun</translation>
    </message>
    <message>
        <source>Дробовик</source>
        <translation>Shotgun</translation>
    </message>
    <message>
        <source>Пистолет</source>
        <translation>Pistol</translation>
    </message>
    <message>
        <source>Автом. пистолет</source>
        <translation>Machine pistol</translation>
    </message>
    <message>
        <source>Снайперская винтовка</source>
        <translation>Sniper rifle</translation>
    </message>
    <message>
        <source>Автомат</source>
        <translation>Assault rifle</translation>
    </message>
    <message>
        <source>Легкий пулемет</source>
        <translation>LMG</translation>
    </message>
    <message>
        <source>Каска</source>
        <translation>Helmet</translation>
    </message>
    <message>
        <source> Жилет</source>
        <translation> Vest</translation>
    </message>
    <message>
        <source>Поножи</source>
        <translation>Leggings</translation>
    </message>
    <message>
        <source>Обычная</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Шок</source>
        <translation>Stun</translation>
    </message>
    <message>
        <source>Слезоточивый газ</source>
        <translation>Tear gas</translation>
    </message>
    <message>
        <source>Горчичный газ</source>
        <translation>Mustard gas</translation>
    </message>
    <message>
        <source>Свет</source>
        <translation>Flare</translation>
    </message>
    <message>
        <source>Звук </source>
        <translation>Noise </translation>
    </message>
    <message>
        <source>Дым </source>
        <translation>Smoke </translation>
    </message>
    <message>
        <source>Газ Созданий</source>
        <translation>Creature gas</translation>
    </message>
    <message>
        <source>Обычные</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Экспансивные</source>
        <translation>Hollow point</translation>
    </message>
    <message>
        <source>Бронебойные</source>
        <translation>Armour piercing</translation>
    </message>
    <message>
        <source>Супербронебойные</source>
        <translation>Super AP</translation>
    </message>
    <message>
        <source>Картечь</source>
        <translation>Buckshot</translation>
    </message>
    <message>
        <source>НЕ</source>
        <translation>HE</translation>
    </message>
    <message>
        <source>НЕАР</source>
        <translation>HEAP</translation>
    </message>
    <message>
        <source>Транквилизатор</source>
        <translation>Tranquilizer</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Пути к файлам, содержащим картинки</source>
        <translation>Paths of the files holding the pictures</translation>
    </message>
    <message>
        <source>Предметы и звуки</source>
        <translation>Items and sounds</translation>
    </message>
    <message>
        <source>Аттачи, комбинации и патроны</source>
        <translation>Attachments, combos, ammo</translation>
    </message>
    <message>
        <source>Описание оружия/предмета</source>
        <translation>Weapon/item description</translation>
    </message>
    <message>
        <source>Описание оружия/предмета у Мирандо</source>
        <translation>Weapon/item description at Mirando&apos;s</translation>
    </message>
    <message>
        <source>Короткое имя</source>
        <translation>Short name</translation>
    </message>
    <message>
        <source>Длинное имя</source>
        <translation>Long name</translation>
    </message>
    <message>
        <source>Новый путь</source>
        <translation>New path</translation>
    </message>
    <message>
        <source>Имя от Мирандо</source>
        <translation>Mirando name</translation>
    </message>
    <message>
        <source>Общие для всех предметов в Игре параметры</source>
        <translation>Properties common to all items in the game</translation>
    </message>
    <message>
        <source>Свойтсва</source>
        <translation>Properties</translation>
    </message>
    <message>
        <source>Оружие</source>
        <translation>Weapon</translation>
    </message>
    <message>
        <source>Броня</source>
        <translation>Armour</translation>
    </message>
    <message>
        <source>Взрывчатка</source>
        <translation>Explosives</translation>
    </message>
    <message>
        <source>Аттачи?</source>
        <translation>Attachments?</translation>
    </message>
    <message>
        <source>Патроны</source>
        <translation>Ammo</translation>
    </message>
    <message>
        <source>&amp;Файл</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Открыть</source>
        <translation>&amp;Open</translation>
    </message>
    <message>
        <source>&amp;Сохранить</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>Сохранить правки как мод…</source>
        <translation>Save edits as mod…</translation>
    </message>
    <message>
        <source>Применить мод…</source>
        <translation>Apply mod…</translation>
    </message>
    <message>
        <source>Вы&amp;ход</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Вид</source>
        <translation>View</translation>
    </message>
    <message>
        <source>Таблица предметов</source>
        <translation>Item table</translation>
    </message>
    <message>
        <source>Инструментарий</source>
        <translation>Tools</translation>
    </message>
    <message>
        <source>&amp;SLF-менеджер</source>
        <translation>&amp;SLF manager</translation>
    </message>
    <message>
        <source>&amp;Редактор STI</source>
        <translation>STI &amp;editor</translation>
    </message>
    <message>
        <source>Редактор &amp;EDT</source>
        <translation>EDT e&amp;ditor</translation>
    </message>
    <message>
        <source>Установить интеграцию аттачей</source>
        <translation>Install attachment integration</translation>
    </message>
    <message>
        <source>Настройка</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>&amp;Опции</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <source>&amp;Прозрачный фон картинок</source>
        <translation>&amp;Transparent picture background</translation>
    </message>
    <message>
        <source>Справка</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>О программе</source>
        <translation>About</translation>
    </message>
    <message>
        <source>&amp;Мануал</source>
        <translation>&amp;Manual</translation>
    </message>
    <message>
        <source>Руководство пользователя</source>
        <translation>User&apos;s guide</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>Ошибочка!!!</source>
        <translation>Oops!!!</translation>
    </message>
    <message>
        <source>Ошибище!!!</source>
        <translation>Big error!!!</translation>
    </message>
    <message>
        <source>Не могу открыть файл %1</source>
        <translation>Cannot open file %1</translation>
    </message>
    <message>
        <source>Не могу открыть папку %1</source>
        <translation>Cannot open folder %1</translation>
    </message>
    <message>
        <source>Не могу записать файл %1</source>
        <translation>Cannot write file %1</translation>
    </message>
    <message>
        <source>Сохранение прервано: часть файлов уже заменена.

Заменены:
%1

Остались прежними:
%2</source>
        <translation>The save was cut short: some files are already replaced.

Replaced:
%1

Unchanged:
%2</translation>
    </message>
    <message>
        <source>Косячёк</source>
        <translation>Glitch</translation>
    </message>
    <message>
        <source>Прошлое сохранение оборвалось на полпути (программа была закрыта или упала).
Оно доведено до конца, теперь все файлы новые:
%1</source>
        <translation>The last save stopped half way (the program was closed or crashed).
It has been finished; all files are new now:
%1</translation>
    </message>
    <message>
        <source>Прошлое сохранение оборвалось на полпути, а его временный файл пропал или испорчен. Недописанное удалено.

Остались прежними:
%1</source>
        <translation>The last save stopped half way, and its temporary file is missing or damaged. What was half written has been removed.

Unchanged:
%1</translation>
    </message>
    <message>
        <source>

Уже были заменены:
%1</source>
        <translation>

Already replaced:
%1</translation>
    </message>
    <message>
        <source>Найдена запись оборванного сохранения, но по ней ничего нельзя сделать. Все файлы оставлены как есть.
%1
(%2)</source>
        <translation>Found the record of a save that stopped half way, but nothing can be done with it. All files are left as they are.
%1
(%2)</translation>
    </message>
    <message>
        <source>Удалены временные файлы, оставшиеся от оборванного сохранения:
%1</source>
        <translation>Removed the temporary files left by a save that stopped half way:
%1</translation>
    </message>
    <message>
        <source>Файл %1 изменён другой программой. Перезаписать?</source>
        <translation>File %1 was changed by another program. Overwrite it?</translation>
    </message>
    <message>
        <source>Неизвестная версия екзешника!</source>
        <translation>Unknown executable version!</translation>
    </message>
    <message>
        <source>Не могу выделить память под екзешник</source>
        <translation>Cannot allocate memory for the executable</translation>
    </message>
    <message>
        <source>Не мОгу выделить память под описания</source>
        <translation>Cannot allocate memory for the descriptions</translation>
    </message>
    <message>
        <source>Не мОгу выделить память под Мирандо</source>
        <translation>Cannot allocate memory for Mirando&apos;s texts</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Ты чё, в натуре хочешь выйти без сохранения?

      	     Сохранить?</source>
        <translation>Seriously, quit without saving?

      	     Save?</translation>
    </message>
    <message>
        <source>Ты навешал на стволы Лишку аттачей.
Максимально доступное число - см. Хелп.
          Лишние аттачи будут игнорированы.</source>
        <translation>You put too many attachments on the guns.
For the most allowed, see the Help.
          The extra attachments will be ignored.</translation>
    </message>
    <message>
        <source>Екзешник игры|kdl.exe;kdlub.exe;Wf*.exe|Все исполняемые файлы|*.exe</source>
        <translation>Game executable|kdl.exe;kdlub.exe;Wf*.exe|All executables|*.exe</translation>
    </message>
</context>
<context>
    <name>RefusalTexts</name>
    <message>
        <source>Это папка, а не файл.</source>
        <translation>This is a folder, not a file.</translation>
    </message>
    <message>
        <source>Это именованный канал, а не файл.</source>
        <translation>This is a named pipe, not a file.</translation>
    </message>
    <message>
        <source>Это устройство, а не файл.</source>
        <translation>This is a device, not a file.</translation>
    </message>
    <message>
        <source>Это сокет, а не файл.</source>
        <translation>This is a socket, not a file.</translation>
    </message>
    <message>
        <source>Это символическая ссылка, замкнутая в петлю.</source>
        <translation>This is a symbolic link that loops back on itself.</translation>
    </message>
    <message>
        <source>Это символическая ссылка на несуществующий файл.</source>
        <translation>This is a symbolic link to a file that does not exist.</translation>
    </message>
    <message>
        <source>Это не обычный файл.</source>
        <translation>This is not a regular file.</translation>
    </message>
    <message>
        <source>Запись «%1» в архиве повреждена: её данные выходят за конец архива или не читаются.</source>
        <translation>The archive entry &quot;%1&quot; is damaged: its data run past the end of the archive or cannot be read.</translation>
    </message>
    <message>
        <source>Запись «%1» в архиве слишком велика для такого файла.</source>
        <translation>The archive entry &quot;%1&quot; is too large for such a file.</translation>
    </message>
</context>
<context>
    <name>ShellOpen</name>
    <message>
        <source>нет программы xdg-open (пакет xdg-utils), которая открывает файлы и адреса</source>
        <translation>there is no xdg-open program (package xdg-utils), which opens files and addresses</translation>
    </message>
    <message>
        <source>xdg-open не понял командной строки</source>
        <translation>xdg-open did not understand its command line</translation>
    </message>
    <message>
        <source>xdg-open не нашёл файла</source>
        <translation>xdg-open did not find the file</translation>
    </message>
    <message>
        <source>xdg-open не нашёл программы, которая его открывает</source>
        <translation>xdg-open found no program that opens it</translation>
    </message>
    <message>
        <source>программа, которой xdg-open его открывал, не справилась</source>
        <translation>the program xdg-open opened it with failed</translation>
    </message>
    <message>
        <source>xdg-open завершился с ошибкой (код %1)</source>
        <translation>xdg-open failed (code %1)</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Файл %1 больше 64 МиБ: картинку из него не беру.</source>
        <translation>File %1 is larger than 64 MiB: no picture is taken from it.</translation>
    </message>
    <message>
        <source>Картинка в файле %1 размером %2 x %3 точек: нужна от 1 до 16384 точек по каждой стороне.</source>
        <translation>The picture in file %1 is %2 x %3 pixels: it needs 1 to 16384 pixels each way.</translation>
    </message>
    <message>
        <source>Не могу прочитать картинку из файла %1 (%2).</source>
        <translation>Cannot read a picture from file %1 (%2).</translation>
    </message>
</context>
<context>
    <name>WriterMessages</name>
    <message>
        <source>Эту игру сейчас записывает другая программа (%1).
Ничего не записано, все правки на месте: сохраните ещё раз, когда она закончит.</source>
        <translation>Another program is writing this game right now (%1).
Nothing was written, all edits are kept: save again when it has finished.</translation>
    </message>
    <message>
        <source>Сохранение не закончено: часть файлов уже заменена, остальные лежат рядом готовыми и будут заменены при следующем открытии игры или при следующем сохранении.

Заменены:
%1

Ещё не заменены:
%2</source>
        <translation>The save is not finished: some files are already replaced, the rest lie ready beside them and will be replaced at the next open of the game or the next save.

Replaced:
%1

Not replaced yet:
%2</translation>
    </message>
    <message>
        <source>Файлы записаны, но папку %1 не удалось сбросить на диск (%2): при отключении питания сохранение может пропасть.</source>
        <translation>The files are written, but folder %1 could not be flushed to disk (%2): a power cut may lose the save.</translation>
    </message>
    <message>
        <source>Эту игру сейчас записывает другая программа (%1); её файлы не тронуты.</source>
        <translation>Another program is writing this game right now (%1); its files are untouched.</translation>
    </message>
    <message>
        <source>Найдены файлы оборванного сохранения, но папку игры не удалось заблокировать (%1: %2). Все файлы оставлены как есть.</source>
        <translation>Found the files of a save that stopped half way, but the game&apos;s folder could not be locked (%1: %2). All files are left as they are.</translation>
    </message>
</context>
<context>
    <name>tarvex::ChangeListModel</name>
    <message>
        <source>Предмет</source>
        <translation>Item</translation>
    </message>
    <message>
        <source>Поле</source>
        <translation>Field</translation>
    </message>
    <message>
        <source>Было</source>
        <translation>Before</translation>
    </message>
    <message>
        <source>Стало</source>
        <translation>After</translation>
    </message>
</context>
<context>
    <name>tarvex::ChangeListWindow</name>
    <message>
        <source>Изменения</source>
        <translation>Changes</translation>
    </message>
    <message>
        <source>Файл не открыт</source>
        <translation>No file open</translation>
    </message>
    <message>
        <source>Изменений нет: файлы игры совпадают с тем, что в памяти</source>
        <translation>No changes: the game files match what is in memory</translation>
    </message>
    <message>
        <source>Изменённых полей: %1 (их запишет сохранение)</source>
        <translation>Changed fields: %1 (a save writes them)</translation>
    </message>
</context>
<context>
    <name>tarvex::EditMenu</name>
    <message>
        <source>&amp;Правка</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>Отменить</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Повторить</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Найти…</source>
        <translation>Find…</translation>
    </message>
    <message>
        <source>Найти далее</source>
        <translation>Find next</translation>
    </message>
    <message>
        <source>Изменения…</source>
        <translation>Changes…</translation>
    </message>
    <message>
        <source>Резервные копии…</source>
        <translation>Backups…</translation>
    </message>
</context>
<context>
    <name>tarvex::FindBox</name>
    <message>
        <source>Найти</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>Номер или часть имени:</source>
        <translation>Number or part of a name:</translation>
    </message>
    <message>
        <source>Найти далее</source>
        <translation>Find next</translation>
    </message>
    <message>
        <source>Не найдено: %1</source>
        <translation>Not found: %1</translation>
    </message>
    <message>
        <source>Поиск продолжен с начала списка</source>
        <translation>Search went on from the top of the list</translation>
    </message>
</context>
<context>
    <name>tarvex::ItemTableModel</name>
    <message>
        <source>ячейка только для чтения</source>
        <translation>the cell is read-only</translation>
    </message>
    <message>
        <source>у этого предмета нет такого поля, ячейка только для чтения</source>
        <translation>this item has no such field, the cell is read-only</translation>
    </message>
    <message>
        <source>%1 не помещается в поле (%2..%3)</source>
        <translation>%1 does not fit the field (%2..%3)</translation>
    </message>
    <message>
        <source>в списке нет значения %1</source>
        <translation>the list has no entry %1</translation>
    </message>
    <message>
        <source>флаг бывает 1 или 0, а не %1</source>
        <translation>a flag is 1 or 0, not %1</translation>
    </message>
    <message>
        <source>Было: %1</source>
        <translation>Before: %1</translation>
    </message>
    <message>
        <source>в тексте есть символ NUL</source>
        <translation>the text holds a NUL character</translation>
    </message>
</context>
<context>
    <name>tarvex::ItemTableWindow</name>
    <message>
        <source>значение %1 в строке %2 вставки приходится за последним столбцом таблицы</source>
        <translation>value %1 in line %2 of the paste falls past the last column of the table</translation>
    </message>
    <message>
        <source>столбец %1, значение %2: за последней строкой таблицы</source>
        <translation>column %1, value %2: past the last row of the table</translation>
    </message>
    <message>
        <source>Все</source>
        <translation>All</translation>
    </message>
    <message>
        <source>Оружие</source>
        <translation>Weapons</translation>
    </message>
    <message>
        <source>Патроны</source>
        <translation>Ammo</translation>
    </message>
    <message>
        <source>Взрывчатка</source>
        <translation>Explosives</translation>
    </message>
    <message>
        <source>Броня</source>
        <translation>Armour</translation>
    </message>
    <message>
        <source>Прочее</source>
        <translation>Other</translation>
    </message>
    <message>
        <source>Таблица предметов</source>
        <translation>Item table</translation>
    </message>
    <message>
        <source>часть имени предмета</source>
        <translation>part of an item name</translation>
    </message>
    <message>
        <source>Класс:</source>
        <translation>Class:</translation>
    </message>
    <message>
        <source>Имя:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Ничего не вставлено: %1</source>
        <translation>Nothing pasted: %1</translation>
    </message>
    <message>
        <source>Ничего не изменено: </source>
        <translation>Nothing changed: </translation>
    </message>
    <message numerus="yes">
        <source>Вставлено, изменено ячеек: %n</source>
        <translation>
            <numerusform>Pasted, cells changed: %n</numerusform>
            <numerusform>Pasted, cells changed: %n</numerusform>
        </translation>
    </message>
    <message>
        <source>предмет %1, столбец %2, значение %3: %4</source>
        <translation>item %1, column %2, value %3: %4</translation>
    </message>
</context>
<context>
    <name>tarvex::ModConflictDialog</name>
    <message>
        <source>да</source>
        <translation>yes</translation>
    </message>
    <message>
        <source>нет</source>
        <translation>no</translation>
    </message>
    <message>
        <source>Конфликты модов</source>
        <translation>Mod conflicts</translation>
    </message>
    <message>
        <source>Моды расходятся с игрой или друг с другом. Конфликтов: %1. Выберите для каждого, чьё значение применить; Отмена не меняет ничего.</source>
        <translation>The mods disagree with the game or with each other. Conflicts: %1. Choose for each whose value to apply; Cancel changes nothing.</translation>
    </message>
    <message>
        <source>Где</source>
        <translation>Where</translation>
    </message>
    <message>
        <source>Поле</source>
        <translation>Field</translation>
    </message>
    <message>
        <source>Игра</source>
        <translation>Game</translation>
    </message>
    <message>
        <source>Всё из игры</source>
        <translation>All from the game</translation>
    </message>
    <message>
        <source>Всё из %1</source>
        <translation>All from %1</translation>
    </message>
    <message>
        <source>Применить</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>tarvex::ModFileCommands</name>
    <message>
        <source>Сохранить правки как мод</source>
        <translation>Save edits as mod</translation>
    </message>
    <message>
        <source>Применить мод</source>
        <translation>Apply mod</translation>
    </message>
    <message>
        <source>Мод|*.json|Все файлы|*</source>
        <translation>Mod|*.json|All files|*</translation>
    </message>
    <message>
        <source>«%1» (строка %2)</source>
        <translation>&quot;%1&quot; (row %2)</translation>
    </message>
    <message>
        <source>С открытия или последнего сохранения игры правок нет: мод не записан.</source>
        <translation>No edits since the game was opened or last saved: no mod written.</translation>
    </message>
    <message>
        <source>Мод не применён, игра не изменена.

</source>
        <translation>The mod was not applied, the game is unchanged.

</translation>
    </message>
    <message>
        <source>Игра уже такова, какой её делает мод: ничего не изменилось.</source>
        <translation>The game already is as the mod makes it: nothing changed.</translation>
    </message>
    <message>
        <source>Исполняемый файл, байт %1</source>
        <translation>Executable, byte %1</translation>
    </message>
    <message>
        <source>Предмет %1</source>
        <translation>Item %1</translation>
    </message>
    <message>
        <source>Предмет %1 «%2»</source>
        <translation>Item %1 &quot;%2&quot;</translation>
    </message>
    <message>
        <source>Таблица %1, строка %2</source>
        <translation>Table %1, row %2</translation>
    </message>
    <message numerus="yes">
        <source>Мод применён, правок: %n</source>
        <translation>
            <numerusform>Mod applied, edits: %n</numerusform>
            <numerusform>Mod applied, edits: %n</numerusform>
        </translation>
    </message>
    <message>
        <source>Мод записан: %1</source>
        <translation>Mod written: %1</translation>
    </message>
    <message>
        <source>Мод %1 сделан для версии игры %2, а открыта версия %3.

Применить его по именам полей и номерам предметов?</source>
        <translation>Mod %1 was made for game version %2, but version %3 is open.

Apply it by field names and item numbers?</translation>
    </message>
</context>
<context>
    <name>tarvex::PatchCommand</name>
    <message>
        <source>Данный патч уже установлен</source>
        <translation>This patch is already installed</translation>
    </message>
    <message>
        <source>Подтверждение</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>Вы дествительно хотите установить поддержку интегрированных аттачей?</source>
        <translation>Do you really want to install support for built-in attachments?</translation>
    </message>
    <message>
        <source>Патч успешно установлен</source>
        <translation>The patch is installed</translation>
    </message>
    <message>
        <source>Ошибка</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Не удалось установить патч</source>
        <translation>The patch could not be installed</translation>
    </message>
</context>
<context>
    <name>tarvex::SaveFlow</name>
    <message>
        <source>нет папки для данных пользователя</source>
        <translation>no folder for the user&apos;s data</translation>
    </message>
    <message>
        <source>Не могу сделать резервную копию: %1
Сохранение отменено, файлы игры не тронуты.</source>
        <translation>Cannot make a backup: %1
The save was cancelled, the game files are untouched.</translation>
    </message>
    <message>
        <source>Сохранено: %1</source>
        <translation>Saved: %1</translation>
    </message>
</context>
<context>
    <name>tarvex::SecondView</name>
    <message>
        <source>Определяет то, что напоминает предмет. Graphic1 - группа (оружие, предмет, и т. д...) № рисунка – номер</source>
        <translation>What the item looks like. Graphic1 - group (weapon, item, etc...) picture no. - number</translation>
    </message>
</context>
<context>
    <name>tarvex::TAboutBox</name>
    <message>
        <source>Команда Tarvex</source>
        <translation>The Tarvex team</translation>
    </message>
    <message>
        <source>О программе</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Версия   %1</source>
        <translation>Version   %1</translation>
    </message>
</context>
<context>
    <name>tarvex::TForm1</name>
    <message>
        <source>Смещение</source>
        <translation>Offset</translation>
    </message>
    <message>
        <source> Короткое Имя</source>
        <translation> Short Name</translation>
    </message>
    <message>
        <source> Смещение</source>
        <translation> Offset</translation>
    </message>
    <message>
        <source>Сохранить картинку как…</source>
        <translation>Save picture as…</translation>
    </message>
    <message>
        <source>Заменить картинку…</source>
        <translation>Replace picture…</translation>
    </message>
    <message>
        <source>Картинки нет: %1</source>
        <translation>No picture: %1</translation>
    </message>
    <message>
        <source>Картинки PNG (*.png)</source>
        <translation>PNG pictures (*.png)</translation>
    </message>
    <message>
        <source>Не могу записать файл %1</source>
        <translation>Cannot write file %1</translation>
    </message>
    <message>
        <source>Картинки (*.png *.bmp *.gif *.jpg *.jpeg);;Все файлы (*)</source>
        <translation>Pictures (*.png *.bmp *.gif *.jpg *.jpeg);;All files (*)</translation>
    </message>
    <message>
        <source>Картинка в файле %1 размером %2 x %3 точек намного больше картинок игры (не больше %4 x %4).</source>
        <translation>The picture in file %1 is %2 x %3 pixels, much larger than the game&apos;s pictures (at most %4 x %4).</translation>
    </message>
    <message>
        <source>Не могу заменить картинку файлом %1: %2 (%3)</source>
        <translation>Cannot replace the picture with file %1: %2 (%3)</translation>
    </message>
</context>
<context>
    <name>tarvex::TTunToolsDlg</name>
    <message>
        <source>Путь к SLF - менеджеру</source>
        <translation>Path of the SLF manager</translation>
    </message>
    <message>
        <source>Путь к STI - редактору</source>
        <translation>Path of the STI editor</translation>
    </message>
    <message>
        <source>Путь к EDT - редактору</source>
        <translation>Path of the EDT editor</translation>
    </message>
    <message>
        <source>Исполняемые файлы|*.exe|Все файлы|*</source>
        <translation>Executables|*.exe|All files|*</translation>
    </message>
    <message>
        <source>Настройка инструментария</source>
        <translation>Tool settings</translation>
    </message>
    <message>
        <source>Обзор...</source>
        <translation>Browse...</translation>
    </message>
</context>
<context>
    <name>tarvex::ToolsMenu</name>
    <message>
        <source>Ошибочка!</source>
        <translation>Oops!</translation>
    </message>
    <message>
        <source>Не нашёл файла Manual.chm</source>
        <translation>Could not find the file Manual.chm</translation>
    </message>
    <message>
        <source>Не нашёл руководства пользователя:
%1</source>
        <translation>Could not find the user&apos;s guide:
%1</translation>
    </message>
</context>
</TS>
