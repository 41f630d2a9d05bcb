// SPDX-License-Identifier: GPL-3.0-or-later
#include "mods/game_tables.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <ostream>

#include "mods/data_error.h"
#include "mods/input_text.h"
#include "core/attach/attach_matrix.h"
#include "core/attach/integration_patch.h"
#include "core/attach/relation_tables.h"
#include "core/base/cp1251.h"
#include "core/base/parse_int.h"
#include "core/exe/list_entries.h"

namespace tarvex::mods {

namespace {

// TableOf indexes this array by the number of the TableId, so the rows must keep the enum's order.
// A row with a relation is a table of numbered slots; NumberTableOf relies on it being set there.
constexpr TableDef kTables[] = {
    {TableId::kItems, "items", "item", false, {}},
    {TableId::kSounds, "sounds", "sound", false, {}},
    {TableId::kBurstSounds, "burst_sounds", "burst_sound", false, {}},
    {TableId::kAmmoTypes, "ammo_types", "ammo_type", false, {}},
    {TableId::kAttach, "attach", "attach", false, RelationTable::kAttach},
    {TableId::kAmmoAttach, "ammo_attach", "ammo_attach", false, RelationTable::kAmmoAttach},
    {TableId::kExclude, "exclude", "exclude", false, RelationTable::kExclude},
    {TableId::kCombine2, "combine2", "combine2", false, RelationTable::kCombine2},
    {TableId::kCombine3, "combine3", "combine3", false, RelationTable::kCombine3},
    {TableId::kFits, "fits", "weapon", true, {}, "fits"},
    {TableId::kIntegrated, "integrated", "weapon", true, {}, "integrated"},
};

RelationTable NumberTableOf(TableId t) { return *TableOf(t).relation; }

struct Range {
  std::int64_t low, high;
};

// What a stored value of each type can hold; both shown numbers and raw stored values are checked
// against it before they are narrowed to the field's width.
Range RangeOf(FieldType t) {
  switch (t) {
    case FieldType::kU8: return {0, 255};
    case FieldType::kI8: return {-128, 127};
    case FieldType::kU16: return {0, 65535};
    case FieldType::kI16: return {-32768, 32767};
    case FieldType::kU32: return {0, std::numeric_limits<std::uint32_t>::max()};
  }
  return {0, 0};
}

// The rate-of-fire box takes two typed characters; fewer action points than 0 mean nothing.
constexpr Range kActionPointsRange = {0, 99};

// The JSON dump adds the quotes and escapes. It throws on broken UTF-8 here, so a shortened text
// must be cut between characters, as ShortPrefix does.
std::string Quoted(std::string_view s) { return Json(std::string(s)).dump(-1, ' ', false); }

// An integer given as a JSON number or as text the window's boxes would take.
std::int64_t IntegerOf(const Json& value) {
  // Asked before is_number_integer, which is true for unsigned numbers as well and would let a
  // large one through to the signed conversion.
  if (value.is_number_unsigned()) {
    // 2^63 and above would wrap to a negative number.
    const std::uint64_t n = value.get<std::uint64_t>();
    if (n > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
      throw DataError(std::to_string(n) + " does not fit the field");
    return static_cast<std::int64_t>(n);
  }
  if (value.is_number_integer()) return value.get<std::int64_t>();
  if (value.is_string()) {
    const std::string text = value.get<std::string>();
    if (const auto n = ParseInt32(text)) return *n;
    throw DataError("'" + ShortPrefix(text) + "' is not a valid integer value");
  }
  // The replacing handler keeps a value with broken UTF-8 from raising the JSON library's own
  // exception in place of this DataError.
  throw DataError("not an integer: " + ShortPrefix(value.dump(-1, ' ', false, Json::error_handler_t::replace)));
}

// The check is made on 64 bits, before any narrowing: -1 for an unsigned byte is refused, where a
// plain cast would have stored 255, and 300 is refused rather than stored as 44.
std::int64_t InRange(const Json& value, Range r) {
  const std::int64_t n = IntegerOf(value);
  if (n < r.low || n > r.high) {
    throw DataError(std::to_string(n) + " does not fit the field (" + std::to_string(r.low) +
                   ".." + std::to_string(r.high) + ")");
  }
  return n;
}

// Strict on purpose of the error text: 2, 1.0, "True" and "yes" are all refused, even though
// change lines show a set flag as yes.
bool FlagOf(const Json& value) {
  if (value.is_boolean()) return value.get<bool>();
  if (value.is_number_integer() && (value == 0 || value == 1)) return value == 1;
  if (value.is_string()) {
    const std::string s = value.get<std::string>();
    if (s == "1" || s == "true") return true;
    if (s == "0" || s == "false") return false;
  }
  throw DataError("a flag is true or false (1 or 0), not " +
                 ShortPrefix(value.dump(-1, ' ', false, Json::error_handler_t::replace)));
}

// UTF-8 text -> Windows-1251 bytes.
std::string TextBytesOf(const Json& value) {
  if (!value.is_string()) {
    throw DataError("a text is expected, not " +
                   ShortPrefix(value.dump(-1, ' ', false, Json::error_handler_t::replace)));
  }
  const std::string utf8 = value.get<std::string>();
  std::size_t bad = 0;
  std::optional<std::string> bytes = Utf8ToCp1251(utf8, &bad);
  if (!bytes) {
    throw DataError("text " + Quoted(ShortPrefix(utf8)) + " holds a character Windows-1251 cannot hold (at byte " +
                   std::to_string(bad) + ")");
  }
  return *bytes;
}

// The window's memos give their line breaks as CR LF.
std::string WithWindowsLineBreaks(std::string_view text) {
  // The look back is at the source text, not at the output, so "a\n\nb" becomes "a\r\n\r\nb" while
  // an existing CR LF is kept as it is. A lone CR also stays.
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out.push_back('\r');
    out.push_back(text[i]);
  }
  return out;
}

std::string Trimmed(std::string_view s) {
  const auto first = s.find_first_not_of(' ');
  // A text of blanks only has no first character to start from, and substr would throw on npos.
  if (first == std::string_view::npos) return {};
  return std::string(s.substr(first, s.find_last_not_of(' ') - first + 1));
}

// Finds the place by pointer distance, so the argument must be an element of ItemFields() itself;
// a copy of a field would give a meaningless index.
std::size_t FieldIndex(const ItemField& f) {
  return static_cast<std::size_t>(&f - ItemFields().data());
}

}  // namespace

std::span<const TableDef> Tables() { return kTables; }

// Matches the plural table name exactly ("items", not the row key "item"), and answers null for an
// unknown one.
const TableDef* FindTable(std::string_view name) {
  for (const TableDef& t : kTables)
    if (name == t.name) return &t;
  return nullptr;
}

const TableDef& TableOf(TableId id) { return kTables[static_cast<int>(id)]; }

// The pair tables share the key "weapon", so their table name is put in front ("fits weapon 12")
// to tell them apart; other tables read as "item 3". ChangePieces spells the same places and must
// agree with this.
std::string Change::Where() const {
  if (!table) return "executable";
  const TableDef& def = TableOf(*table);
  return def.pairs ? std::string(def.name) + " weapon " + std::to_string(row)
                   : GameView::Where(*table, row);
}

namespace {

// Whether a text holds no control character, quote or backslash, eight bytes at a time (a
// list of changes prints megabytes of hexadecimal bytes). Bytes from 0x80 up pass.
bool NothingToEscape(std::string_view text) {
  // Subtracting n sets a byte's high bit when the byte is smaller: 0x0A - 0x20 gives 0xEA, while
  // 0x41 - 0x20 gives 0x21. Masking with ~x drops bytes that had the high bit already, such as
  // 0xC3. A borrow can disturb the next byte only after a byte that truly is below n, so the
  // answer for the whole word holds.
  constexpr std::uint64_t kOnes = 0x0101010101010101u, kHigh = 0x8080808080808080u;
  // Whether any byte of `x` is below `n` (n at most 0x80), or equals `c`.
  const auto below = [](std::uint64_t x, std::uint64_t n) { return ((x - kOnes * n) & ~x & kHigh) != 0; };
  // XOR turns each byte equal to c into zero, and zero is the only byte below 1.
  const auto holds = [&](std::uint64_t x, std::uint64_t c) { return below(x ^ (kOnes * c), 1); };
  std::size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    std::uint64_t x;
    // Copied rather than read through a pointer, as the text need not be aligned for 64-bit reads.
    // Byte order is of no matter: the question is whether any byte matches.
    std::memcpy(&x, text.data() + i, sizeof x);
    if (below(x, 0x20) || holds(x, '"') || holds(x, '\\')) return false;
  }
  // The last bytes, at most seven, go one by one. The cast matters where char is signed: a byte
  // from 0x80 up would be negative and count as a control character.
  return std::none_of(text.begin() + static_cast<std::ptrdiff_t>(i), text.end(), [](char ch) {
    return static_cast<unsigned char>(ch) < 0x20 || ch == '"' || ch == '\\';
  });
}

}  // namespace

namespace {

template <typename Put>
void PutNumber(std::int64_t n, Put put) {
  // The longest 64-bit number takes 20 characters with its sign, so to_chars has room for every
  // value.
  char text[24];
  const auto end = std::to_chars(text, text + sizeof text, n).ptr;
  put(std::string_view(text, static_cast<std::size_t>(end - text)));
}

// A value as a change's line shows it. A text with nothing to escape goes as it is (a list of
// every change prints thousands, and bytes of the executable megabytes): no copy of it but
// where the line goes.
template <typename Put>
void PutValue(const Json& v, Put put) {
  if (v.is_boolean()) return put(v.get<bool>() ? "yes" : "no");
  if (v.is_null()) return put("-");
  // Before the signed case, which would also accept unsigned numbers and show those from 2^63 up
  // as negative.
  if (v.is_number_unsigned()) return put(std::to_string(v.get<std::uint64_t>()));
  if (v.is_number_integer()) return PutNumber(v.get<std::int64_t>(), put);
  if (v.is_string()) {
    const std::string& text = v.get_ref<const std::string&>();
    // Both conditions are needed for the raw path: quotes and control characters would break the
    // line, and broken UTF-8 has to go through the dump below, which replaces it.
    if (NothingToEscape(text) && !FirstInvalidUtf8(text)) {
      put("\"");
      put(text);
      return put("\"");
    }
  }
  put(v.dump(-1, ' ', false, Json::error_handler_t::replace));
}

// The pieces of a change's line in order, each handed to `put`.
template <typename Put>
void ChangePieces(const Change& c, Put put) {
  if (!c.table) {
    put("executable");
  } else {
    const TableDef& def = TableOf(*c.table);
    put(def.pairs ? def.name : def.key);
    put(def.pairs ? " weapon " : " ");
    PutNumber(c.row, put);
  }
  put(" ");
  put(c.field);
  put(": ");
  // ChangesBetween tells the fit table's bytes this way: a sentence in `before` and null in
  // `after`. It is printed without quotes or arrow.
  if (c.after.is_null() && c.before.is_string()) {
    put(c.before.get_ref<const std::string&>());  // a note, not a value
    return;
  }
  if (c.stored_before && c.stored_after) {
    // Both sides are gathered first because they must be compared. Stored values 3 and 7 that both
    // show as "X" print as "X" (3) → "X" (7); when the shown values differ, the stored ones are
    // left out.
    std::string before, after;
    PutValue(c.before, [&](std::string_view p) { before += p; });
    PutValue(c.after, [&](std::string_view p) { after += p; });
    if (before == after) {
      // The same shown for different stored values: the stored ones tell them apart.
      before += " (" + std::to_string(*c.stored_before) + ")";
      after += " (" + std::to_string(*c.stored_after) + ")";
    }
    put(before);
    put(" \u2192 ");
    put(after);
    return;
  }
  PutValue(c.before, put);
  put(" \u2192 ");
  PutValue(c.after, put);
}

}  // namespace

void PrintChanges(std::ostream& out, std::span<const Change> changes) {
  // Short pieces gather in a buffer written now and then; long ones (bytes of the executable
  // run to megabytes of hexadecimal) go straight out, never copied.
  constexpr std::size_t kLong = 4096;
  std::string buffer;
  const auto flush = [&] {
    out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    buffer.clear();
  };
  const auto put = [&](std::string_view piece) {
    if (piece.size() >= kLong) {
      // What is buffered comes earlier in the output, so it has to go out before the long piece is
      // written directly.
      flush();
      out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
      return;
    }
    buffer.append(piece);
    // Written out from 65536 bytes on. Pieces are copied into the buffer, so a temporary string
    // handed to `put` need not outlive the call.
    if (buffer.size() >= 16 * kLong) flush();
  };
  for (const Change& c : changes) {
    ChangePieces(c, put);
    put("\n");
  }
  // Without this last flush, whatever is still below the threshold would be lost.
  flush();
}

// One list slot is kept for every item field, so FieldIndex can address them directly; fields that
// are no lists keep an empty one. RefreshAmmoLists must run after the fixed texts are in, since it
// also works out which entries of every list are usable.
GameView::GameView(GameDocument& doc) : doc_(doc), lists_(ItemFields().size()) {
  for (const ItemField& f : ItemFields()) {
    if (KindOf(f.rule) != FieldKind::kList) continue;
    ListView& view = lists_[FieldIndex(f)];
    for (const char* text : ListEntriesOf(f.name).texts) view.texts.emplace_back(text);
  }
  RefreshAmmoLists();
}

// Description texts count as present only at the file's exact full size; Columns leaves out the
// text columns otherwise.
bool GameView::HasItemTexts() const { return doc_.ItemDescBuffer.size() == kDescFileSize; }

bool GameView::HasShopTexts() const {
  return !doc_.NoShopTexts && doc_.ShopDescBuffer.size() == kDescFileSize;
}

void GameView::RefreshAmmoLists() {
  // Entry 0 is the empty choice, so ammunition type k is entry k + 1 in the calibre lists. Write
  // uses the same shift for renamed types.
  std::vector<std::string> names{""};
  const int count = AmmoTypeCount(doc_.Build());
  for (int k = 0; k < count; ++k) {
    names.push_back(Cp1251ToUtf8(
        ReadAmmoTypeName(doc_.ExeImage, doc_.Build(), RelationTable::kAmmoTypeLongNames, k)));
  }
  for (const ItemField& f : ItemFields()) {
    ListView& view = lists_[FieldIndex(f)];
    if (KindOf(f.rule) == FieldKind::kList && ListEntriesOf(f.name).ammo_types) view.texts = names;
    // An entry is usable by name only if its text is not empty and occurs once: with "", "A", "B",
    // "A" only "B" is usable. ListCell exports the others as numbers, because Write could not tell
    // which one a name meant.
    view.usable.assign(view.texts.size(), false);
    for (std::size_t i = 0; i < view.texts.size(); ++i) {
      view.usable[i] = !view.texts[i].empty() &&
                       std::count(view.texts.begin(), view.texts.end(), view.texts[i]) == 1;
    }
  }
}

const GameView::ListView& GameView::ListOf(const ItemField& f) const {
  return lists_[FieldIndex(f)];
}

// The key comes first, and item texts appear only when their file is loaded. A column's position
// can therefore differ between two games, so columns of different games have to be matched by
// name.
std::vector<Column> GameView::Columns(TableId t) const {
  std::vector<Column> cols;
  cols.push_back({TableOf(t).key, ColumnKind::kKey});
  switch (t) {
    case TableId::kItems:
      for (int i = 0; i < kItemTextCount; ++i) {
        const auto which = static_cast<ItemText>(i);
        const bool loaded = InfoOf(which).shop_file ? HasShopTexts() : HasItemTexts();
        if (loaded) cols.push_back({InfoOf(which).control, ColumnKind::kText, nullptr, which});
      }
      for (const ItemField& f : ItemFields()) {
        const FieldKind kind = KindOf(f.rule);
        cols.push_back({f.name,
                        kind == FieldKind::kNumber ? ColumnKind::kNumber
                        : kind == FieldKind::kList ? ColumnKind::kList
                                                   : ColumnKind::kFlag,
                        &f});
      }
      break;
    case TableId::kSounds:
    case TableId::kBurstSounds:
      cols.push_back({"LongName", ColumnKind::kText, nullptr, ItemText::kLongName, 1});
      break;
    case TableId::kAmmoTypes:
      cols.push_back({"ShortName", ColumnKind::kText, nullptr, ItemText::kShortName, 0});
      cols.push_back({"LongName", ColumnKind::kText, nullptr, ItemText::kLongName, 1});
      break;
    case TableId::kFits:
      cols.push_back({"device", ColumnKind::kDevice});
      break;
    case TableId::kIntegrated:
      cols.push_back({"built_in", ColumnKind::kDevice});
      break;
    default: {
      // Each slot is a two-byte number: an entry of 6 bytes gives Other1 to Other3, with slots
      // counted from 0 and names from 1.
      const int slots = RelationTableSpan(doc_.Build(), NumberTableOf(t)).entry_size / 2;
      for (int s = 0; s < slots; ++s)
        cols.push_back({"Other" + std::to_string(s + 1), ColumnKind::kSlot, nullptr, {}, s});
      break;
    }
  }
  return cols;
}

int GameView::RowCount(TableId t) const {
  switch (t) {
    case TableId::kItems: return kItemCount;
    case TableId::kSounds: return kSoundCount;
    case TableId::kBurstSounds: return kBurstSoundCount;
    case TableId::kAmmoTypes: return AmmoTypeCount(doc_.Build());
    // Pair tables have no rows to walk; their contents come from ReadPairs.
    case TableId::kFits:
    case TableId::kIntegrated: return 0;
    default: return RelationTableSpan(doc_.Build(), NumberTableOf(t)).count;
  }
}

std::string GameView::Where(TableId t, int row) {
  return std::string(TableOf(t).key) + " " + std::to_string(row);
}

std::optional<std::int64_t> GameView::Stored(const Column& c, int item) const {
  // Nothing for a column without an item field, and nothing for an item that has no record in the
  // field's table. Shown turns this into null, which is how a cell that does not exist is told.
  if (c.field == nullptr || !ItemHasRecord(c.field->table, item)) return std::nullopt;
  return doc_.ReadField(c.field->table, item, c.field->offset, c.field->type);
}

Json GameView::ListCell(const ItemField& f, std::int64_t stored) const {
  const ListView& view = ListOf(f);
  const std::optional<std::int64_t> entry = ShownFromStored(f, stored);
  // The entry's text only where choosing that entry stores this very value ("Creature Hide"
  // shows every armour type from 3 up but stores 4): an export gives back the bytes it read.
  const std::int64_t mask = (std::int64_t{1} << (8 * FieldWidth(f.type))) - 1;
  // The bounds come before the indexing. The mask limits the comparison to the field's width: for
  // one byte it is 0xFF, so -1 and 255 count as the same stored value. Any failed test falls
  // through to the stored number, which Write takes back as it is.
  if (entry && *entry >= 0 && *entry < static_cast<std::int64_t>(view.texts.size()) &&
      view.usable[static_cast<std::size_t>(*entry)] && ((StoredFromShown(f, *entry, stored) ^ stored) & mask) == 0) {
    return view.texts[static_cast<std::size_t>(*entry)];
  }
  return stored;
}

Json GameView::Shown(const Column& c, std::optional<std::int64_t> stored) const {
  if (!stored || c.field == nullptr) return nullptr;
  if (c.kind == ColumnKind::kList) return ListCell(*c.field, *stored);
  const std::int64_t shown = ShownFromStored(*c.field, *stored).value_or(0);
  if (c.kind == ColumnKind::kFlag) return shown != 0;
  return shown;
}

// Null means that the row has no such cell, and Write refuses to go on from it. Texts are
// converted from Windows-1251, so callers see UTF-8 throughout.
Json GameView::Read(TableId t, int row, const Column& c) const {
  const GameBuild& build = doc_.Build();
  switch (c.kind) {
    case ColumnKind::kKey:
      return row;
    case ColumnKind::kText: {
      std::string bytes;
      if (t == TableId::kItems) {
        const bool shop = InfoOf(c.text).shop_file;
        bytes = ReadItemText(shop ? doc_.ShopDescBuffer : doc_.ItemDescBuffer, row, c.text);
      } else if (t == TableId::kSounds) {
        bytes = ReadSoundName(doc_.ExeImage, build, row);
      } else if (t == TableId::kBurstSounds) {
        bytes = ReadBurstSoundName(doc_.ExeImage, build, row);
      } else {
        bytes = ReadAmmoTypeName(doc_.ExeImage, build,
                                 c.slot == 0 ? RelationTable::kAmmoTypeShortNames
                                             : RelationTable::kAmmoTypeLongNames,
                                 row);
      }
      return Cp1251ToUtf8(bytes);
    }
    case ColumnKind::kNumber:
    case ColumnKind::kList:
    case ColumnKind::kFlag:
      return Shown(c, Stored(c, row));
    case ColumnKind::kSlot: {
      const TableSpan span = RelationTableSpan(build, NumberTableOf(t));
      std::uint16_t v = 0;
      // The row is checked before an offset is made of it; a row outside the table, or an entry
      // past the end of the image, reads as null.
      if (row < 0 || row >= span.count ||
          !ReadU16At(doc_.ExeImage, span.start + std::size_t(row) * span.entry_size + 2 * c.slot, v))
        return nullptr;
      return v;
    }
    case ColumnKind::kDevice:
      return nullptr;
  }
  return nullptr;
}

// Reads the cell first, checks the value, and returns without touching a byte when the value
// equals what is there. Text values may be cut to fit, which adds a warning; numbers, flags and
// list values that do not fit throw before anything is written.
void GameView::Write(TableId t, int row, const Column& c, const Json& value, Json* shown_before) {
  // A NUL would end a name early, or cut the message about a number.
  if (value.is_string() && value.get_ref<const std::string&>().find('\0') != std::string::npos)
    throw DataError("the value holds a NUL character");
  Json own;
  Json& before = shown_before ? *shown_before : own;
  // Filled before the value is checked, so the caller has the old value even when the new one is
  // refused.
  before = Read(t, row, c);
  // Also where a device column ends, as it reads as null. For number, flag and list columns,
  // passing this test means that stored_before holds a value, which the cases below dereference.
  if (before.is_null()) {
    throw DataError("has no such field (" + c.name + " belongs to another kind of item)");
  }
  const GameBuild& build = doc_.Build();
  const std::optional<std::int64_t> stored_before = Stored(c, row);
  const Json& start = before;
  const std::optional<std::int64_t>& stored_start = stored_before;

  switch (c.kind) {
    case ColumnKind::kKey:
    case ColumnKind::kDevice:
      return;
    case ColumnKind::kText: {
      std::string bytes = TextBytesOf(value);
      // Compared before the line breaks are converted, so a text given back as it was read leaves
      // the stored bytes alone, even if they hold bare line feeds.
      if (value == start) return;
      const bool memo = t == TableId::kItems && InfoOf(c.text).memo;
      if (memo) bytes = WithWindowsLineBreaks(bytes);
      // The control takes this many characters; the field's own writer cuts further.
      const std::size_t limit = memo ? kMemoMaxChars : kNameMaxChars;
      // Taken after the line breaks are converted but before the cut, so it can be compared below
      // with what the field kept.
      const std::string wanted = Cp1251ToUtf8(bytes);
      // One byte is one character in Windows-1251, so cutting bytes cannot split a character.
      if (bytes.size() > limit) bytes.resize(limit);
      if (t == TableId::kItems) {
        const bool shop = InfoOf(c.text).shop_file;
        WriteItemText(shop ? doc_.ShopDescBuffer : doc_.ItemDescBuffer, row, c.text, bytes);
      } else if (t == TableId::kSounds) {
        WriteSoundName(doc_.ExeImage, build, row, bytes);
      } else if (t == TableId::kBurstSounds) {
        WriteBurstSoundName(doc_.ExeImage, build, row, bytes);
      } else {
        WriteAmmoTypeName(doc_.ExeImage, build,
                          c.slot == 0 ? RelationTable::kAmmoTypeShortNames
                                      : RelationTable::kAmmoTypeLongNames,
                          row, bytes);
        // The calibre lists are built from these long names and would otherwise keep offering the
        // old one.
        if (c.slot == 1) RefreshAmmoLists();
      }
      // The box and then the field hold so many characters: what is cut is told, not lost unseen.
      const Json kept = Read(t, row, c);
      // Shorter alone would not prove a cut: the kept text must also be the beginning of the
      // wanted one.
      if (kept.is_string() && kept.get_ref<const std::string&>().size() < wanted.size() &&
          wanted.starts_with(kept.get_ref<const std::string&>())) {
        // Counts characters, not bytes, by skipping UTF-8 continuation bytes: two Cyrillic letters
        // are four bytes and count as 2.
        const auto chars = [](const std::string& s) {
          return std::count_if(s.begin(), s.end(), [](char ch) { return (static_cast<unsigned char>(ch) & 0xC0) != 0x80; });
        };
        warnings_.push_back("cut to " + std::to_string(chars(kept.get_ref<const std::string&>())) + " of its " +
                            std::to_string(chars(wanted)) + " characters (the field holds no more)");
      }
      break;
    }
    case ColumnKind::kNumber: {
      const ItemField& f = *c.field;
      // Action points are limited more tightly than their type; other numbers take the full range
      // of the stored type.
      const std::int64_t n =
          InRange(value, f.rule == FieldRule::kActionPoints ? kActionPointsRange : RangeOf(f.type));
      if (n == start.get<std::int64_t>()) return;
      // The conversion gets the old stored value as well as the new shown one, since one shown
      // value can stand for several stored ones.
      doc_.WriteField(f.table, row, f.offset, f.type, StoredFromShown(f, n, *stored_before));
      break;
    }
    case ColumnKind::kFlag: {
      const ItemField& f = *c.field;
      const bool ticked = FlagOf(value);
      // A flag owns one bit of its field, so the comparison is of the flag, not of the whole
      // stored number.
      if (ticked == start.get<bool>()) return;
      doc_.WriteField(f.table, row, f.offset, f.type, StoredFromShown(f, ticked, *stored_before));
      break;
    }
    case ColumnKind::kList: {
      const ItemField& f = *c.field;
      const ListView& view = ListOf(f);
      std::optional<int> entry;
      std::optional<std::int64_t> raw;
      if (value.is_string()) {
        const std::string name = value.get<std::string>();
        // The exact text first, then the text without its blanks at either end.
        for (int pass = 0; pass < 2 && !entry; ++pass) {
          // Counted afresh in each pass. "Alpha" matches an entry "Alpha" in the first pass even
          // if "Alpha " exists too; only when no exact text is found does the second pass ignore
          // blanks. Two matches within one pass are refused rather than guessed at.
          int found = 0;
          for (std::size_t i = 0; i < view.texts.size(); ++i) {
            const bool same = pass == 0 ? view.texts[i] == name
                                        : !name.empty() && Trimmed(view.texts[i]) == Trimmed(name);
            if (!same) continue;
            ++found;
            entry = static_cast<int>(i);
          }
          if (found > 1) {
            throw DataError("several entries of " + c.name + " read " + Quoted(ShortPrefix(name)) +
                           ": give the stored value instead");
          }
        }
        // A calibre named as the same file renames its ammunition type.
        if (!entry && ListEntriesOf(f.name).ammo_types) {
          // The planner puts the old names back after each plan, so the lists do not know the new
          // one; the renames it noted are searched here.
          for (const auto& [k, renamed] : renamed_ammo_)
            if (renamed == name) entry = k + 1;
        }
        if (!entry) {
          // A text that reads as a number is not an error: it falls through and is taken as a
          // stored value. An entry whose text is that number has been tried first and wins.
          if (!ParseInt32(name)) {
            std::string known;
            for (std::size_t i = 0; i < view.texts.size(); ++i) {
              // Entries that are empty or share their text are left out, since naming them would
              // not pick one.
              if (!view.usable[i]) continue;
              known += (known.empty() ? "" : ", ") + Quoted(view.texts[i]);
            }
            throw DataError("no entry " + Quoted(ShortPrefix(name)) + " in the list " + c.name +
                           " (entries: " + known + "; or a stored value)");
          }
        }
      }
      // A plain number is the value to store, not the place of an entry in the list.
      if (!entry) raw = InRange(value, RangeOf(f.type));
      // An entry means the value it stores: one shown the same for another stored value
      // ("Creature Hide" for an armour type of 7) takes the entry's own (4), as an export of
      // a game that stores it writes the entry and one that does not the number.
      if (entry) raw = StoredFromShown(f, *entry, *stored_before);
      // Only the bits the field can hold are compared, so a difference above its width does not
      // count as a change.
      const std::int64_t mask = (std::int64_t{1} << (8 * FieldWidth(f.type))) - 1;
      if (((*raw ^ *stored_start) & mask) == 0) return;
      doc_.WriteField(f.table, row, f.offset, f.type, *raw);
      break;
    }
    case ColumnKind::kSlot: {
      const std::int64_t n = InRange(value, {0, 65535});
      if (n == start.get<std::int64_t>()) return;
      const TableSpan span = RelationTableSpan(build, NumberTableOf(t));
      const std::size_t at = span.start + std::size_t(row) * span.entry_size + 2 * c.slot;
      // The place is known to lie inside the image, because the same slot was read at the start
      // and a failed read has already thrown.
      EncodeU16(doc_.ExeImage.data() + at, static_cast<std::uint16_t>(n));
      break;
    }
  }
}

// Puts the number in as it is, with no conversion from a shown value. On a flag column this
// replaces the whole field, not just the flag's bit.
void GameView::WriteStored(int item, const Column& c, std::int64_t stored) {
  if (c.field == nullptr || !Stored(c, item)) throw DataError("has no such field");
  const Range r = RangeOf(c.field->type);
  if (stored < r.low || stored > r.high) {
    throw DataError("stored value " + std::to_string(stored) + " does not fit the field (" +
                   std::to_string(r.low) + ".." + std::to_string(r.high) + ")");
  }
  doc_.WriteField(c.field->table, item, c.field->offset, c.field->type, stored);
}

// Says which bytes a write can touch, so that plans can be checked against each other. Only item
// fields are checked for a record here; for names and slots the row must already be one of the
// table's.
std::optional<CellBytes> GameView::BytesOf(TableId t, int row, const Column& c) const {
  const GameBuild& build = doc_.Build();
  switch (c.kind) {
    case ColumnKind::kKey:
    case ColumnKind::kDevice:
      return std::nullopt;
    case ColumnKind::kText: {
      std::size_t at = 0, size = 0;
      if (t == TableId::kItems) {
        // The whole field is claimed whatever the length of the text, so two different texts for
        // one field meet even if one is short.
        const BufferRange r = ItemTextBytes(row, static_cast<int>(c.text));
        return CellBytes{r.buffer, r.offset, r.size, {}};
      }
      if (t == TableId::kSounds) {
        at = build.sound_names + std::size_t(row) * kSoundNameSize, size = kSoundNameSize;
      } else if (t == TableId::kBurstSounds) {
        at = build.burst_sound_names + std::size_t(row) * kBurstSoundNameSize, size = kBurstSoundNameSize;
      } else {
        const TableSpan span = RelationTableSpan(
            build, c.slot == 0 ? RelationTable::kAmmoTypeShortNames : RelationTable::kAmmoTypeLongNames);
        at = span.start + std::size_t(row) * span.entry_size, size = std::size_t(span.entry_size);
      }
      return CellBytes{DocBuffer::kExe, at, size, {}};
    }
    case ColumnKind::kNumber:
    case ColumnKind::kList:
    case ColumnKind::kFlag: {
      const ItemField& f = *c.field;
      if (!ItemHasRecord(f.table, row)) return std::nullopt;
      const std::size_t record = RecordOffset(build, f.table, row);
      const auto width = static_cast<std::size_t>(FieldWidth(f.type));
      Bytes mask;
      // Flags can share a byte, so each claims its own bit only. Bit 10 of a two-byte field gives
      // mask[1] = 0x04 and mask[0] = 0, and a neighbouring flag can be set without the two
      // meeting.
      if (c.kind == ColumnKind::kFlag) {
        mask.assign(width, 0);
        mask[static_cast<std::size_t>(f.bit / 8)] = static_cast<std::uint8_t>(1u << (f.bit % 8));
      }
      return CellBytes{DocBuffer::kExe, record + static_cast<std::size_t>(f.offset), width, std::move(mask)};
    }
    case ColumnKind::kSlot: {
      const TableSpan span = RelationTableSpan(build, NumberTableOf(t));
      // With entries of 6 bytes, slot 2 of row 3 starts 3 * 6 + 2 * 2 = 22 bytes into the table.
      return CellBytes{DocBuffer::kExe, span.start + std::size_t(row) * span.entry_size + 2 * std::size_t(c.slot),
                       2, {}};
    }
  }
  return std::nullopt;
}

// Takes a device's name or its item number, as a number or as text, and answers its row in the
// device table. A number is never taken as the row itself.
std::optional<int> GameView::DeviceRow(const Json& value) {
  for (int r = 0; r < kFitDeviceCount; ++r) {
    if (value.is_string() && value.get<std::string>() == FitDevices[r].combo_name) return r;
  }
  std::optional<std::int64_t> item;
  if (value.is_number_integer()) item = value.get<std::int64_t>();
  if (value.is_string()) {
    if (const auto n = ParseInt32(value.get<std::string>())) item = *n;
  }
  // Checked before the cast to 16 bits, where 65537 would turn into item 1.
  if (item && *item >= 0 && *item <= 0xFFFF) {
    const int row = FitDeviceRow(static_cast<std::uint16_t>(*item));
    if (row >= 0) return row;
  }
  return std::nullopt;
}

Json GameView::DeviceName(int row) { return FitDevices[row].combo_name; }

// Both branches give pairs by weapon, then device. Fits come from the matrix, which is addressed
// with the device first; built-in devices come from one bit each in the weapon's record, and a
// device whose bit is 0 can never appear there.
std::vector<DevicePair> GameView::ReadPairs(TableId t) const {
  std::vector<DevicePair> pairs;
  if (t == TableId::kFits) {
    for (int w = 0; w < kItemCount; ++w) {
      for (int r = 0; r < kFitDeviceCount; ++r)
        if (doc_.AttachMatrix.At(r, w) != 0) pairs.push_back({w, r});
    }
  } else {
    for (int w = 0; w < kItemCount; ++w) {
      if (!ItemHasRecord(kWeaponsTable, w)) continue;
      const auto mask = doc_.ReadField(kWeaponsTable, w, kIntegratedMaskOffset, FieldType::kU8);
      for (int r = 0; mask && r < kFitDeviceCount; ++r) {
        if ((*mask & FitDevices[r].integrated_bit) != 0) pairs.push_back({w, r});
      }
    }
  }
  return pairs;
}

// Has to answer as ReadPairs does for the same pair; WritePair relies on it to recognise a write
// that changes nothing.
bool GameView::HasPair(TableId t, DevicePair p) const {
  if (t == TableId::kFits) return doc_.AttachMatrix.At(p.device, p.weapon) != 0;
  if (!ItemHasRecord(kWeaponsTable, p.weapon)) return false;
  const auto mask = doc_.ReadField(kWeaponsTable, p.weapon, kIntegratedMaskOffset, FieldType::kU8);
  return mask && (*mask & FitDevices[p.device].integrated_bit) != 0;
}

void GameView::WritePair(TableId t, DevicePair p, bool present) {
  if (t == TableId::kFits) {
    // The matrix has room for 1024 weapons; the pairs of items are those compared and shown.
    if (p.weapon < 0 || p.weapon >= kItemCount) {
      throw DataError("weapon " + std::to_string(p.weapon) + " is no item (items run 0.." +
                      std::to_string(kItemCount - 1) + ")");
    }
    if (present) {
      // Setting takes the device's item number, clearing takes its row in the device table, and
      // the two calls order their arguments differently.
      SetDeviceFit(doc_.AttachMatrix, static_cast<std::uint16_t>(p.weapon), FitDevices[p.device].item);
    } else {
      ClearDeviceFit(doc_.AttachMatrix, p.device, static_cast<std::uint16_t>(p.weapon));
    }
    return;
  }
  if (!ItemHasRecord(kWeaponsTable, p.weapon)) {
    throw DataError("item " + std::to_string(p.weapon) + " is no weapon (1..69)");
  }
  const std::uint8_t bit = FitDevices[p.device].integrated_bit;
  if (bit == 0) throw DataError(std::string(FitDevices[p.device].combo_name) + " cannot be built in");
  // Comes before the patch is looked for, so a game without it still accepts an entry that agrees
  // with what it has.
  if (HasPair(t, p) == present) return;
  if (!IsPatchInstalled(doc_.ExeImage, doc_.Build())) {
    throw DataError("built-in devices need the integration patch, which this game does not have");
  }
  const std::int64_t mask =
      doc_.ReadField(kWeaponsTable, p.weapon, kIntegratedMaskOffset, FieldType::kU8).value_or(0);
  // Only this device's bit moves: from 0x05, setting 0x02 gives 0x07, and clearing it again gives
  // 0x05.
  doc_.WriteField(kWeaponsTable, p.weapon, kIntegratedMaskOffset, FieldType::kU8,
                  present ? (mask | bit) : (mask & ~std::int64_t{bit}));
}

// A fit owns its whole four-byte matrix entry. Built-in devices of one weapon share a byte, so the
// mask narrows the claim to the device's bit and two of them can be changed independently.
CellBytes GameView::PairBytes(TableId t, DevicePair p) const {
  if (t == TableId::kFits) return {DocBuffer::kFitMatrix, FitEntryOffset(p.device, p.weapon), 4, {}};
  return {DocBuffer::kExe, RecordOffset(doc_.Build(), kWeaponsTable, p.weapon) + kIntegratedMaskOffset,
          1, Bytes{FitDevices[p.device].integrated_bit}};
}

}  // namespace tarvex::mods
