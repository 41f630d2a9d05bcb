// SPDX-License-Identifier: GPL-3.0-or-later
// The item data of an open game as tables of named cells, the way the command line and mod
// files show, compare and edit it. Item fields are the core's shared table (item_fields.h), named as
// the window names its controls; every write goes through the rules the window's edit
// handlers use. Values are JSON values: numbers, list entries by name (or the stored value
// when no single entry shows it), flags as booleans, texts as UTF-8.
#pragma once

#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/attach/relation_tables.h"
#include "core/exe/item_fields.h"
#include "core/game/document.h"
#include "core/game/document_bytes.h"
#include "core/gamedata/item_texts.h"

namespace tarvex::mods {

using Json = nlohmann::ordered_json;

// The tables of the export, in export order. The five tables of 16-bit numbers are the
// core's relation tables (TableDef::relation); the position in kTables is the id.
enum class TableId {
  kItems,
  kSounds,
  kBurstSounds,
  kAmmoTypes,
  kAttach,
  kAmmoAttach,
  kExclude,
  kCombine2,
  kCombine3,
  kFits,        // device-fit pairs of the pending matrix
  kIntegrated,  // devices built into a weapon (IntegratedMask)
};

struct TableDef {
  TableId id;
  const char* name;  // as --only and the JSON export name it
  const char* key;   // the first column: the row's number (the weapon for pair tables)
  bool pairs;        // a set of (weapon, device) pairs rather than numbered rows
  std::optional<RelationTable> relation;  // the core's table of 16-bit numbers it shows
  const char* presence = nullptr;  // pair tables: the optional yes/no column of a pair
};

// In export order.
std::span<const TableDef> Tables();
const TableDef* FindTable(std::string_view name);
const TableDef& TableOf(TableId id);

enum class ColumnKind { kKey, kText, kNumber, kList, kFlag, kSlot, kDevice };

struct Column {
  std::string name;
  ColumnKind kind;
  const ItemField* field = nullptr;     // kNumber, kList, kFlag
  ItemText text = ItemText::kShortName;  // kText of the items table
  int slot = 0;  // kSlot: the 16-bit number of the entry (0..3); kText elsewhere: 0 short, 1 long
};

// A field that changed (import, apply) or differs (diff), as the core's comparison of the
// two states' bytes finds it: the table and row ("item 12", "fits weapon 5"), the column
// (the device for pair tables), and the values before and after as the export shows them.
// Where the shown values do not give the stored ones (both show the same, or the stored value
// is not the one the shown value stores), the stored values are given too; where a text's
// bytes are not what writing the text gives (bytes left past its end by a longer text), its
// bytes. Bytes no field explains have no table and their offset as the row.
struct Change {
  std::optional<TableId> table;  // none: bytes of the executable no field explains
  int row = 0;                   // the row, weapon, or the bytes' offset
  std::string field;
  Json before, after;
  std::optional<std::int64_t> stored_before, stored_after;
  std::optional<std::string> bytes_before, bytes_after;  // hexadecimal
  std::string Where() const;
};
// Their lines, each with its end, written to `out` in few pieces.
void PrintChanges(std::ostream& out, std::span<const Change> changes);

// Where the bytes of a cell lie and which bits of them it sets (an empty mask: all).
struct CellBytes {
  DocBuffer buffer;
  std::size_t offset, size;
  Bytes mask;
};

struct DevicePair {
  int weapon;
  int device;  // row of FitDevices
  bool operator==(const DevicePair&) const = default;
  auto operator<=>(const DevicePair&) const = default;
};

class GameView {
 public:
  explicit GameView(GameDocument& doc);

  GameDocument& doc() { return doc_; }
  const GameDocument& doc() const { return doc_; }
  // Whether the item (and shop) description buffers are loaded.
  bool HasItemTexts() const;
  bool HasShopTexts() const;

  // The table's columns, key first; the items table leaves out texts that are not loaded.
  std::vector<Column> Columns(TableId t) const;
  // Numbered rows: 351 items, 291 sounds, 17 burst sounds, the build's table sizes.
  int RowCount(TableId t) const;

  // The cell of a numbered row; null when the row has no such field (a class record of
  // another band).
  Json Read(TableId t, int row, const Column& c) const;
  // The stored bytes' value of an item field (for comparing games); nullopt when none.
  std::optional<std::int64_t> Stored(const Column& c, int item) const;
  // An item field's cell as Read gives it, from its stored value (null when none).
  Json Shown(const Column& c, std::optional<std::int64_t> stored) const;

  // Applies `value` to a cell as the window's edit rule does. A value equal to the one shown
  // changes nothing (a list entry: the value the entry stores). Throws DataError (the detail only; the caller adds where) for a value of
  // the wrong kind, one that does not fit the field, or a list entry that does not exist.
  // `shown_before`, when given, receives the cell's value before the write (as Read gives it).
  void Write(TableId t, int row, const Column& c, const Json& value, Json* shown_before = nullptr);
  // What writes since the last call cut (a text longer than its box or field), each a
  // detail for the caller to place.
  std::vector<std::string> TakeWarnings() { return std::exchange(warnings_, {}); }
  // Stores an item field's value as it is (a value shown the same as others).
  void WriteStored(int item, const Column& c, std::int64_t stored);
  // The bytes a cell's write may change; nullopt for a row that has no such field.
  std::optional<CellBytes> BytesOf(TableId t, int row, const Column& c) const;

  std::vector<DevicePair> ReadPairs(TableId t) const;
  bool HasPair(TableId t, DevicePair p) const;
  // Adds or removes one pair. Throws DataError for a weapon the table cannot hold or a
  // device that cannot be built in.
  void WritePair(TableId t, DevicePair p, bool present);
  // Where a pair is held: its matrix entry, or its bit of the weapon's IntegratedMask.
  CellBytes PairBytes(TableId t, DevicePair p) const;
  // A device named by its combo name or its item number; the row in FitDevices.
  static std::optional<int> DeviceRow(const Json& value);
  static Json DeviceName(int row);

  // The long name an ammunition type takes in the file being applied: a calibre list cell
  // may name the type so (an export made from a game whose types are named so).
  void NoteRenamedAmmoType(int k, std::string name) { renamed_ammo_.emplace_back(k, std::move(name)); }

  static std::string Where(TableId t, int row);
  // Re-reads the ammunition-type names the calibre lists show.
  void RefreshAmmoLists();

 private:
  struct ListView {
    std::vector<std::string> texts;
    std::vector<bool> usable;  // non-empty and unique: the entry can be named
  };
  const ListView& ListOf(const ItemField& f) const;
  Json ListCell(const ItemField& f, std::int64_t stored) const;

  GameDocument& doc_;
  std::vector<ListView> lists_;
  std::vector<std::pair<int, std::string>> renamed_ammo_;  // indexed like ItemFields()
  std::vector<std::string> warnings_;
};

}  // namespace tarvex::mods
