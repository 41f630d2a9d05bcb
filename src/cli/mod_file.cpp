/*
 * Turns a list of changes into the JSON text of a mod file and reads such a file back into
 * entries. An entry's table is not spelled out: the name of its row key tells it, and RowKey
 * supplies that name to both the writer and the parser, so the two stay in step. ParseModFile
 * checks the shape of the whole file and throws at the first entry that breaks it, so a caller
 * gets a complete ModFile or none. Values are not compared with a game here.
 */
#include "cli/mod_file.h"

#include "cli/cli_error.h"
#include "cli/input_text.h"
#include "core/base/file_io.h"

namespace tarvex::cli {

namespace {

constexpr const char* kChanges = "changes";
// Takes the place of a table's row key in an entry that belongs to no table.
constexpr const char* kBytesKey = "executable";

// The key that names an entry's row: the key column of a numbered table, a pair table's name.
const char* RowKey(TableId t) {
  // The key column of a pair table is the weapon, which would not tell one pair table from
  // another, so the table's own name is used.
  const TableDef& def = TableOf(t);
  return def.pairs ? def.name : def.key;
}

}  // namespace

std::string ModEntry::Describe() const {
  // Borrows Change::Where so that an entry is worded like the change it came from; the values stay
  // null because only the place is wanted.
  return Change{table, row, field, nullptr, nullptr, {}, {}}.Where() + " " + field;
}

std::string ModFileJson(const GameDocument& a, const std::vector<Change>& changes) {
  Json out = Json::object();
  out["build"] = {{"row", a.BuildIndex}, {"name", a.Build().name}};
  Json list = Json::array();
  for (const Change& c : changes) {
    // The fit table follows the pairs: a save writes it from them.
    if (!c.table && c.after.is_null()) continue;
    Json e = Json::object();
    if (c.table) {
      e[RowKey(*c.table)] = c.row;
      e["field"] = c.field;
    } else {
      e[kBytesKey] = c.row;
    }
    e["from"] = c.before;
    e["to"] = c.after;
    // Stored numbers, like the bytes below, are written as a pair or not at all; ParseModFile
    // refuses one half without the other.
    if (c.stored_before && c.stored_after) {
      e["from_stored"] = *c.stored_before;
      e["to_stored"] = *c.stored_after;
    }
    if (c.bytes_before && c.bytes_after) {
      e["from_bytes"] = *c.bytes_before;
      e["to_bytes"] = *c.bytes_after;
    }
    list.push_back(std::move(e));
  }
  out[kChanges] = std::move(list);
  // Invalid UTF-8 in a text is replaced, where the default handler would throw.
  std::string text = out.dump(2, ' ', false, Json::error_handler_t::replace);
  text.push_back('\n');
  return text;
}

ModFile ParseModFile(const std::string& file, std::string_view content) {
  // Strict parsing has already refused repeated keys, so the member loops below meet each key once
  // per object.
  const Json doc = ParseJsonStrict(file, content);
  if (!doc.is_object() || !doc.contains(kChanges) || !doc[kChanges].is_array()) {
    throw CliError(file + ": not a mod file: an object with a \"changes\" array is expected");
  }
  for (const auto& [key, value] : doc.items()) {
    if (key != "build" && key != kChanges) throw CliError(file + ": unknown member \"" + ShortPrefix(key) + "\"");
  }
  ModFile mod{file, BuildOfJson(file, doc), {}};
  const Json& list = doc[kChanges];
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string where = file + " changes[" + std::to_string(i) + "]";
    const Json& e = list[i];
    if (!e.is_object()) throw CliError(where + ": a change is an object");
    ModEntry entry;
    entry.where = where;
    int keys = 0;
    std::optional<std::int64_t> row;
    // Accepts whole numbers from 0 to 1073741824 (1 << 30), which lets the later cast to int keep
    // the value. A number written as 3.0 is a floating-point value and is refused.
    const auto number = [&](const std::string& key, const Json& v) -> std::int64_t {
      if (!v.is_number_integer() || v.is_number_unsigned() && v.get<std::uint64_t>() > 1u << 30 ||
          v.get<std::int64_t>() < 0 || v.get<std::int64_t>() > (1 << 30)) {
        throw CliError(where + ": " + key + ": a row number is expected, not " +
                       ShortPrefix(v.dump(-1, ' ', false, Json::error_handler_t::replace)));
      }
      return v.get<std::int64_t>();
    };
    for (const auto& [key, value] : e.items()) {
      // These are read after the loop, when it is known whether the entry has a table and so needs
      // a field.
      if (key == "field" || key == "from" || key == "to") continue;
      if (key == "from_stored" || key == "to_stored") {
        if (!value.is_number_integer() || (value.is_number_unsigned() && value.get<std::uint64_t>() > 0xFFFFFFFFu))
          throw CliError(where + ": " + key + ": a stored number is expected");
        (key == "from_stored" ? entry.from_stored : entry.to_stored) = value.get<std::int64_t>();
        continue;
      }
      if (key == "from_bytes" || key == "to_bytes") {
        if (!value.is_string()) throw CliError(where + ": " + key + ": hexadecimal bytes are expected");
        (key == "from_bytes" ? entry.from_bytes : entry.to_bytes) = value.get<std::string>();
        continue;
      }
      // `entry.table` stays empty here, which is how the rest of the parser recognises an entry
      // outside the tables.
      if (key == kBytesKey) {
        ++keys;
        row = number(key, value);
        continue;
      }
      bool known = false;
      // The search does not stop at a match: if two tables shared a row key, the count would reach
      // 2 and the entry would be refused as ambiguous.
      for (const TableDef& t : Tables()) {
        if (key != RowKey(t.id)) continue;
        ++keys;
        known = true;
        entry.table = t.id;
        row = number(key, value);
      }
      if (!known) throw CliError(where + ": unknown member \"" + ShortPrefix(key) + "\"");
    }
    // Exactly one row key also guarantees that `row` holds a value before it is dereferenced
    // below; an entry with both "fits" and "executable" counts 2 and is refused.
    if (keys != 1) throw CliError(where + ": a change names one row (\"item\", \"sound\", ..., \"fits\")");
    entry.row = static_cast<int>(*row);
    if (entry.table) {
      if (!e.contains("field") || !e["field"].is_string())
        throw CliError(where + ": no \"field\"");
      entry.field = e["field"].get<std::string>();
    }
    // Presence is what counts: a member given as null passes and is kept as a null value.
    if (!e.contains("from") || !e.contains("to")) throw CliError(where + ": \"from\" and \"to\" are needed");
    if (entry.from_stored.has_value() != entry.to_stored.has_value() ||
        entry.from_bytes.has_value() != entry.to_bytes.has_value())
      throw CliError(where + ": \"from_stored\" and \"to_stored\" (\"from_bytes\" and \"to_bytes\") go together");
    entry.from = e["from"];
    entry.to = e["to"];
    mod.entries.push_back(std::move(entry));
  }
  return mod;
}

// The path's text becomes the file name at the head of the parser's messages.
ModFile ReadModFile(const std::filesystem::path& path) {
  return ParseModFile(PathText(path), ReadInputFile(path));
}

}  // namespace tarvex::cli
