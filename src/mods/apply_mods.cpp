#include "mods/apply_mods.h"

#include <unordered_map>

#include "mods/cell_plans.h"
#include "mods/data_error.h"
#include "core/attach/attach_matrix.h"
#include "core/game/byte_claims.h"

namespace tarvex::mods {

namespace {

std::string Shown(const Json& v) {
  if (v.is_boolean()) return v.get<bool>() ? "yes" : "no";
  return ShortPrefix(v.dump(-1, ' ', false, Json::error_handler_t::replace));
}

Bytes HexBytes(const Json& v) {
  if (!v.is_string()) throw DataError("bytes are given as hexadecimal text (\"0A FF\")");
  Bytes out;
  const std::string& s = v.get_ref<const std::string&>();
  for (std::size_t i = 0; i < s.size();) {
    if (s[i] == ' ') { ++i; continue; }
    if (i + 1 >= s.size() || !std::isxdigit(static_cast<unsigned char>(s[i])) ||
        !std::isxdigit(static_cast<unsigned char>(s[i + 1])))
      throw DataError("bytes are given as hexadecimal text (\"0A FF\"), not " + Shown(v));
    out.push_back(static_cast<std::uint8_t>(std::stoi(s.substr(i, 2), nullptr, 16)));
    i += 2;
  }
  return out;
}

class Applier {
 public:
  explicit Applier(const GameDocument& doc) : planner_(doc) {
    for (const TableDef& t : Tables()) {
      columns_.push_back(planner_.View().Columns(t.id));
      auto& named = by_name_.emplace_back();
      for (std::size_t i = 1; i < columns_.back().size(); ++i) named.emplace(columns_.back()[i].name, i);
    }
  }

  void Entry(const ModFile& mod, const ModEntry& e) {
    try {
      Plan(mod, e);
    } catch (const DataError& error) {
      throw DataError(e.where + ": " + e.Describe() + ": " + error.what());
    }
  }

  ModConflicts& Conflicts() { return conflicts_; }
  void ApplyTo(GameDocument& doc) const { claims_.ApplyTo(doc); }

 private:
  struct Owner {
    const ModFile* mod;
    const ModEntry* entry;
  };

  const Column& ColumnOf(const ModEntry& e) const {
    const std::size_t t = static_cast<std::size_t>(*e.table);
    const auto it = by_name_[t].find(e.field);
    if (it == by_name_[t].end()) throw DataError("no such field in this game");
    return columns_[t][it->second];
  }

  // The game's value of the entry's field, as the export shows it.
  Json GameValue(const ModEntry& e) const {
    const GameView& view = planner_.View();
    if (!e.table) {
      Bytes now(view.doc().ExeImage.begin() + static_cast<std::ptrdiff_t>(e.row),
                view.doc().ExeImage.begin() + static_cast<std::ptrdiff_t>(e.row + HexBytes(e.to).size()));
      std::string hex;
      char part[4];
      for (std::uint8_t b : now) std::snprintf(part, sizeof part, hex.empty() ? "%02X" : " %02X", b), hex += part;
      return hex;
    }
    if (TableOf(*e.table).pairs) {
      return view.HasPair(*e.table, {e.row, *GameView::DeviceRow(e.field)});
    }
    return view.Read(*e.table, e.row, ColumnOf(e));
  }

  // The entry's "from" or "to" as a write.
  CellPlan PlanValue(const ModEntry& e, bool to_side) {
    const Json& value = to_side ? e.to : e.from;
    const std::optional<std::int64_t>& stored = to_side ? e.to_stored : e.from_stored;
    const std::optional<std::string>& bytes = to_side ? e.to_bytes : e.from_bytes;
    if (!e.table) return planner_.PlanBytes(DocBuffer::kExe, static_cast<std::size_t>(e.row), HexBytes(value));
    const TableId t = *e.table;
    if (TableOf(t).pairs) {
      const std::optional<int> device = GameView::DeviceRow(e.field);
      if (!device) throw DataError("no such device");
      if (!value.is_boolean()) throw DataError("a pair's value is true or false, not " + Shown(value));
      return planner_.PlanPair(t, {e.row, *device}, value.get<bool>());
    }
    const int rows = planner_.View().RowCount(t);
    if (e.row < 0 || e.row >= rows) {
      throw DataError("no such row in this game (" + std::string(TableOf(t).key) + "s run 0.." +
                     std::to_string(rows - 1) + ")");
    }
    const Column& c = ColumnOf(e);
    if (stored && t == TableId::kItems && c.field != nullptr) return planner_.PlanStored(e.row, c, *stored);
    if (bytes && t == TableId::kItems && c.kind == ColumnKind::kText) {
      const BufferRange r = ItemTextBytes(e.row, static_cast<int>(c.text));
      const Bytes given = HexBytes(*bytes);
      if (given.size() != r.size) throw DataError("the text's bytes are " + std::to_string(r.size) + " bytes");
      return planner_.PlanBytes(r.buffer, r.offset, given);
    }
    return planner_.Plan(t, e.row, c, value);
  }

  void Plan(const ModFile& mod, const ModEntry& e) {
    if (!e.table && mod.build && mod.build->row != planner_.View().doc().BuildIndex) {
      throw DataError("bytes of another build's executable cannot be applied");
    }
    // A field equals a value when it shows it (the stored value, when the entry gives one),
    // or when writing the value would change nothing.
    const Json now = GameValue(e);
    // The plan of the value is made only when showing it does not tell.
    const auto equals = [&](bool to_side, const auto& plan) {
      const std::optional<std::int64_t>& stored = to_side ? e.to_stored : e.from_stored;
      if (stored) return planner_.View().Stored(ColumnOf(e), e.row) == stored;
      if (e.from_bytes) return !plan().changes;
      return now == (to_side ? e.to : e.from) || !plan().changes;
    };
    const CellPlan to = PlanValue(e, true);
    const auto value_of = [&](const ModEntry& x) {
      return x.to_stored ? Shown(x.to) + " (" + std::to_string(*x.to_stored) + ")" : Shown(x.to);
    };
    CellPlan claim = to;
    if (equals(true, [&] { return to; })) {
      // Already as the mod has it: left as it is.
      claim.value = ReadBufferRange(planner_.View().doc(), to.bytes.buffer, to.bytes.offset, to.bytes.size);
    } else if (!equals(false, [&] { return PlanValue(e, false); })) {
      conflicts_.push_back(e.Describe() + ": the game has " + Shown(now) + "; " + mod.file +
                           " changes " + Shown(e.from) + " \u2192 " + value_of(e));
      return;
    }
    owners_.push_back({&mod, &e});
    const auto clash = claims_.Claim(static_cast<int>(owners_.size() - 1), claim.bytes.buffer,
                                     claim.bytes.offset, claim.value, claim.bytes.mask);
    if (!clash) return;
    const Owner& first = owners_[static_cast<std::size_t>(clash->earlier_owner)];
    owners_.pop_back();
    if (first.entry->Describe() == e.Describe()) {
      conflicts_.push_back(e.Describe() + ": the game has " + Shown(GameValue(e)) + "; " +
                           first.mod->file + " sets " + value_of(*first.entry) + ", " + mod.file +
                           " sets " + value_of(e));
    } else {
      conflicts_.push_back(first.entry->Describe() + " \u2192 " + value_of(*first.entry) + " (" +
                           first.mod->file + ") and " + e.Describe() + " \u2192 " + value_of(e) +
                           " (" + mod.file + ") set the same bytes differently (" +
                           DescribeBytes(clash->buffer, clash->offset, clash->size) + ")");
    }
  }

  CellPlanner planner_;
  std::vector<std::vector<Column>> columns_;
  std::vector<std::unordered_map<std::string, std::size_t>> by_name_;  // column by name
  std::vector<Owner> owners_;
  ByteClaims claims_;
  ModConflicts conflicts_;
};

}  // namespace

ModConflicts ApplyMods(GameDocument& doc, const std::vector<ModFile>& mods) {
  Applier applier(doc);
  // Ammunition types first: the calibre lists may name them as a mod renames them.
  for (const bool ammo_types : {true, false}) {
    for (const ModFile& mod : mods) {
      for (const ModEntry& e : mod.entries)
        if ((e.table == TableId::kAmmoTypes) == ammo_types) applier.Entry(mod, e);
    }
  }
  if (applier.Conflicts().empty()) applier.ApplyTo(doc);
  return std::move(applier.Conflicts());
}

}  // namespace tarvex::mods
