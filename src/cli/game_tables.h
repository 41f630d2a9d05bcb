// The item data of an open game as tables of named cells, the way the command line shows,
// compares and edits it. Item fields are the core's shared table (item_fields.h), named as
// the window names its controls; every write goes through the rules the window's edit
// handlers use. Values are JSON values: numbers, list entries by name (or the stored value
// when no single entry shows it), flags as booleans, texts as UTF-8.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/exe/item_fields.h"
#include "core/game/document.h"
#include "core/gamedata/item_texts.h"

namespace tarvex::cli {

using Json = nlohmann::ordered_json;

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

// A field that changed (import) or differs (diff): where ("item 12"), the field, and the
// values before and after as they are shown.
struct Change {
  std::string where;
  std::string field;
  Json before, after;
};
std::string FormatChange(const Change& c);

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

  // Applies `value` to a cell as the window's edit rule does. A value equal to the one shown
  // changes nothing. Throws CliError (the detail only; the caller adds where) for a value of
  // the wrong kind, one that does not fit the field, or a list entry that does not exist.
  std::optional<Change> Write(TableId t, int row, const Column& c, const Json& value);

  // Compares the values an import gives with `start`'s (the game as it was opened) rather than
  // with this view's current ones: some tables overlap in the executable (a record of one
  // table is a record of another), and a value an export gave for one must not undo an edit
  // made through the other.
  void CompareWith(const GameView* start) { start_ = start; }  // null: the current values

  std::vector<DevicePair> ReadPairs(TableId t) const;
  // Makes the set of pairs the given one; the changes are the pairs added and removed.
  std::vector<Change> WritePairs(TableId t, std::vector<DevicePair> pairs);
  // A device named by its combo name or its item number; the row in FitDevices.
  static std::optional<int> DeviceRow(const Json& value);
  static Json DeviceName(int row);

  std::string Where(TableId t, int row) const;

 private:
  struct ListView {
    std::vector<std::string> texts;
    std::vector<bool> usable;  // non-empty and unique: the entry can be named
  };
  const ListView& ListOf(const ItemField& f) const;
  void RefreshAmmoLists();
  Json ListCell(const ItemField& f, std::int64_t stored) const;

  GameDocument& doc_;
  const GameView* start_ = nullptr;
  std::vector<ListView> lists_;  // indexed like ItemFields()
};

}  // namespace tarvex::cli
