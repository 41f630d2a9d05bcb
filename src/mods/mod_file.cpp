// SPDX-License-Identifier: GPL-3.0-or-later
#include "mods/mod_file.h"

#include <algorithm>

#include "mods/data_error.h"
#include "mods/input_text.h"
#include "core/base/file_io.h"

namespace tarvex::mods {

namespace {

// Turns a list of changes into the text of a mod file and reads such text back into a ModFile.
// Writing makes one Json object of each change it keeps and joins the lines by hand. Reading is
// driven by ReadJsonRows, which calls a ModReader in the order of the file: a row becomes a
// ModEntry as soon as it ends. Finish comes after the reading and makes the checks that need the
// whole file. Both directions take the names of tables from RowKey, so the reader knows the keys
// the writer gives. Faults in the text are thrown as DataError.
constexpr const char* kChanges = "changes";
constexpr const char* kFormatKey = "format";
constexpr const char* kBytesKey = "executable";

// The key that names an entry's row: the key column of a numbered table, a pair table's name.
const char* RowKey(TableId t) {
  const TableDef& def = TableOf(t);
  return def.pairs ? def.name : def.key;
}

// {"item": 3, "field": "Weight", "from": 12, "to": 14}: a mod file holds one change a line,
// to be read, searched and compared line by line.
std::string OneLine(const Json& object) {
  std::string line = "{";
  for (const auto& [key, value] : object.items()) {
    // Before the first member the line is just "{", so a size above 1 means that a comma is due.
    if (line.size() > 1) line += ", ";
    // A value with bytes that are not UTF-8 is written with replacement characters; the default
    // handling of dump would throw.
    line += Json(key).dump() + ": " + value.dump(-1, ' ', false, Json::error_handler_t::replace);
  }
  return line + "}";
}

}  // namespace

// Borrows the wording of Change::Where through a temporary Change that has just its table and row
// set.
std::string ModEntry::Describe() const {
  Change c;
  c.table = table;
  c.row = row;
  return c.Where() + " " + field;
}

std::string ModFile::Where(const ModEntry& e) const { return file + " changes[" + std::to_string(e.index) + "]"; }

std::string ModFileJson(const GameDocument& a, const std::vector<Change>& changes) {
  std::vector<Json> list;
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
    // Written as a pair or not at all: EntryOf refuses one without the other.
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
  const Json build = {{"row", a.BuildIndex}, {"name", a.Build().name}};
  // The outer object is put together as text because dump would either put everything on one line
  // or spread each change over several.
  std::string text = std::string("{\n  \"") + kFormatKey + "\": " + Json(kModFormat).dump() + ",\n  \"build\": " +
                     OneLine(build) + ",\n  \"" + kChanges + "\": [";
  // The separator goes before each entry, so none is left after the last. With no entries the text
  // reads "changes": [] on one line.
  for (std::size_t i = 0; i < list.size(); ++i) text += (i == 0 ? "\n    " : ",\n    ") + OneLine(list[i]);
  text += list.empty() ? "]\n}\n" : "\n  ]\n}\n";
  return text;
}

namespace {

// A mod file's members as they are read; each change is checked and kept as a ModEntry the
// moment it ends, so that a fault in the first is told before the rest is read.
class ModReader : public JsonRows {
 public:
  explicit ModReader(const std::string& file) : mod_{file, std::nullopt, {}} {}

  void Member(const std::string& key, Json value) override {
    if (key == kBuildKey) {
      // BuildOfJson is given a top object, so the value is put back under its key first.
      Json top = Json::object();
      top[kBuildKey] = std::move(value);
      mod_.build = BuildOfJson(mod_.file, top);
    } else if (key == kFormatKey) {
      CheckFormat(mod_.file, value);
    } else if (key == kChanges) {
      // An array never gets here, since ReadJsonRows announces it through ArrayStart; this is
      // "changes" holding an object, a number or the like.
      throw DataError(mod_.file + ": not a mod file: \"changes\" is not an array");
    } else {
      Unknown(key);
    }
  }
  // Sets the flag even when the array turns out empty, so a file without any changes is still
  // accepted. An array under another key, "build" included, is refused.
  void ArrayStart(const std::string& key) override {
    if (key != kChanges) Unknown(key);
    changes_ = true;
  }
  // A change is an object: its members come to Row; anything else is refused here.
  void Element(const std::string&, std::size_t index, Json) override {
    throw DataError(mod_.file + " changes[" + std::to_string(index) + "]: a change is an object");
  }
  bool TakesRowMembers() const override { return true; }
  void Row(const std::string&, std::size_t index, std::vector<RowMember>& members) override {
    mod_.entries.push_back(EntryOf(index, members));
  }

  // Moves the result out, so it is called once. "build" is looked for here and not in Row, because
  // it may stand after "changes" in the file.
  ModFile Finish() {
    if (!changes_) throw DataError(mod_.file + ": not a mod file: an object with a \"changes\" array is expected");
    if (!mod_.build) {
      throw DataError(mod_.file + ": no \"build\": a mod file names the build it was made for "
                      "({\"build\": {\"row\": 2, \"name\": \"V1.12 Rus\"}})");
    }
    return std::move(mod_);
  }

 private:
  [[noreturn]] void Unknown(const std::string& key) const {
    throw DataError(mod_.file + ": unknown member \"" + ShortPrefix(key) + "\"");
  }

  // Files written before the member existed are of the first format.
  void CheckFormat(const std::string& file, const Json& format) const {
    // Compared as Json, so a format that is not text, such as 1, is refused as well.
    if (format != kModFormat) {
      throw DataError(file + ": format " + ShortPrefix(format.dump(-1, ' ', false, Json::error_handler_t::replace)) +
                      " is not one this program reads (it reads \"" + kModFormat + "\")");
    }
  }

  // Takes the members in whatever order they come, and leaves the checks that need the whole row
  // until after the loop. Texts and values are moved out of `members`, which the reader clears
  // before the next row.
  ModEntry EntryOf(std::size_t i, std::vector<RowMember>& members) const {
    const auto where = [&] { return mod_.file + " changes[" + std::to_string(i) + "]"; };
    ModEntry entry;
    entry.index = i;
    int keys = 0;
    std::optional<std::int64_t> row;
    bool has_from = false, has_to = false;
    std::optional<std::string> from_bytes, to_bytes;
    const auto number = [&](std::string_view key, const Json& v) -> std::int64_t {
      // From 0 to 1073741824, so the later cast to int cannot overflow; -1, 3.0 and "3" are
      // refused.
      const bool fits = v.is_number_unsigned() ? v.get<std::uint64_t>() <= (1u << 30)
                        : v.is_number_integer()  ? v.get<std::int64_t>() >= 0 && v.get<std::int64_t>() <= (1 << 30)
                                                 : false;
      if (!fits) {
        throw DataError(where() + ": " + std::string(key) + ": a row number is expected, not " +
                       ShortPrefix(v.dump(-1, ' ', false, Json::error_handler_t::replace)));
      }
      return v.get<std::int64_t>();
    };
    for (auto& [key, value] : members) {
      if (key == "field") {
        if (!value.is_string()) throw DataError(where() + ": no \"field\"");
        entry.field = std::move(value.get_ref<std::string&>());
      } else if (key == "from" || key == "to") {
        if (value.is_structured())
          throw DataError(where() + ": " + std::string(key) + ": a number, text or true/false is expected");
        (key == "from" ? has_from : has_to) = true;
        (key == "from" ? entry.from : entry.to) = std::move(value);
      } else if (key == "from_stored" || key == "to_stored") {
        // The reader hands over numbers without a minus sign as unsigned, so the upper limit of
        // 4294967295 is tested on those.
        if (!value.is_number_integer() || (value.is_number_unsigned() && value.get<std::uint64_t>() > 0xFFFFFFFFu))
          throw DataError(where() + ": " + std::string(key) + ": a stored number is expected");
        (key == "from_stored" ? entry.from_stored : entry.to_stored) = value.get<std::int64_t>();
      } else if (key == "from_bytes" || key == "to_bytes") {
        if (!value.is_string()) throw DataError(where() + ": " + std::string(key) + ": hexadecimal bytes are expected");
        (key == "from_bytes" ? from_bytes : to_bytes) = std::move(value.get_ref<std::string&>());
      } else if (key == kBytesKey) {
        // The table stays unset, which is what marks the entry as bytes of the executable.
        ++keys;
        row = number(key, value);
      } else {
        const auto t = std::find_if(Tables().begin(), Tables().end(),
                                    [&k = key](const TableDef& d) { return k == RowKey(d.id); });
        if (t == Tables().end()) throw DataError(where() + ": unknown member \"" + ShortPrefix(key) + "\"");
        ++keys;
        entry.table = t->id;
        row = number(key, value);
      }
    }
    // {"item": 3, "fits": 5} counts 2 and a change with no row counts 0. A count of 1 also means
    // that `row` is set, which the next line relies on.
    if (keys != 1) throw DataError(where() + ": a change names one row (\"item\", \"sound\", ..., \"fits\")");
    entry.row = static_cast<int>(*row);
    if (entry.table && entry.field.empty()) throw DataError(where() + ": no \"field\"");
    if (!has_from || !has_to) throw DataError(where() + ": \"from\" and \"to\" are needed");
    if (entry.from_stored.has_value() != entry.to_stored.has_value() || from_bytes.has_value() != to_bytes.has_value())
      throw DataError(where() + ": \"from_stored\" and \"to_stored\" (\"from_bytes\" and \"to_bytes\") go together");
    // Testing one is enough, as the check above made sure that both are there or neither.
    if (from_bytes) entry.bytes = std::make_shared<const TextBytes>(TextBytes{std::move(*from_bytes), std::move(*to_bytes)});
    return entry;
  }

  ModFile mod_;
  bool changes_ = false;
};

}  // namespace

ModFile ParseModFile(const std::string& file, std::string_view content) {
  ModReader reader(file);
  ReadJsonRows(file, content, reader, "not a mod file: an object with a \"changes\" array is expected");
  return reader.Finish();
}

ModFile ReadModFile(const std::filesystem::path& path) {
  // The text is a temporary that lives until ParseModFile returns; the entries own their strings,
  // so nothing in the result points into it.
  return ParseModFile(PathText(path), ReadInputFile(path));
}

}  // namespace tarvex::mods
