// SPDX-License-Identifier: GPL-3.0-or-later
#include "mods/apply_mods.h"

#include <algorithm>
#include <numeric>
#include <unordered_map>

#include "mods/cell_plans.h"
#include "mods/data_error.h"
#include "mods/hex_bytes.h"
#include "core/attach/attach_matrix.h"
#include "core/attach/relation_tables.h"
#include "core/game/byte_claims.h"

namespace tarvex::mods {

std::string ShownValue(const Json& v) {
  if (v.is_boolean()) return v.get<bool>() ? "yes" : "no";
  return ShortPrefix(v.dump(-1, ' ', false, Json::error_handler_t::replace));
}

namespace {

// An entry's value for a message; bytes by their count, not their hexadecimal text.
std::string ValueOf(const ModEntry& e, bool to_side) {
  const Json& v = to_side ? e.to : e.from;
  if (!e.table && v.is_string()) return std::to_string(HexByteCount(v.get_ref<const std::string&>())) + " bytes";
  const std::optional<std::int64_t>& stored = to_side ? e.to_stored : e.from_stored;
  return stored ? ShownValue(v) + " (" + std::to_string(*stored) + ")" : ShownValue(v);
}

std::optional<int> DeviceOf(const ModEntry& e) {
  const std::optional<int> device = GameView::DeviceRow(e.field);
  if (!device) {
    std::string known;
    for (const FitDevice& d : FitDevices) known += (known.empty() ? "" : ", ") + std::string(d.combo_name);
    throw DataError("no device \"" + ShortPrefix(e.field) + "\" (one of " + known + ")");
  }
  return device;
}

}  // namespace

struct ModApplication::Plans {
  enum class State { kChanges, kAlready, kDisagrees };
  struct Entry {
    std::size_t mod;
    const ModEntry* entry;
    State state;
    std::vector<CellPlan> claims;  // the bytes it leaves (its "to", or the game's when already so)
  };

  explicit Plans(const GameDocument& doc, const std::vector<ModFile>& mod_files)
      : mods(mod_files), planner(doc), fit(RelationTableSpan(doc.Build(), RelationTable::kDeviceFit)) {
    for (const TableDef& t : Tables()) {
      columns.push_back(planner.View().Columns(t.id));
      auto& named = by_name.emplace_back();
      for (std::size_t i = 1; i < columns.back().size(); ++i) named.emplace(columns.back()[i].name, i);
    }
  }

  const std::vector<ModFile>& mods;
  CellPlanner planner;
  TableSpan fit;
  std::vector<std::vector<Column>> columns;
  std::vector<std::unordered_map<std::string, std::size_t>> by_name;  // column by name

  std::vector<Entry> entries;
  std::vector<std::size_t> parent;  // union-find over entries: those whose bytes meet
  struct Line {
    std::size_t entry;
    std::string text;
  };
  std::vector<Line> lines;  // every disagreement, by an entry of its group
  ByteClaims claims;
  ModConflicts conflicts;
  std::vector<std::string> warnings;
  std::vector<std::vector<std::size_t>> members;  // per conflict: its entries in order
  std::vector<int> conflict_of;                   // per entry: its conflict, or -1

  std::size_t Root(std::size_t i) {
    while (parent[i] != i) i = parent[i] = parent[parent[i]];
    return i;
  }

  // An entry's column is looked up by name once, though planning and showing it ask often.
  const Column& ColumnOf(const ModEntry& e) const {
    if (column_of.first == &e) return *column_of.second;
    const std::size_t t = static_cast<std::size_t>(*e.table);
    const auto it = by_name[t].find(e.field);
    if (it == by_name[t].end()) throw DataError("no such field in this game");
    column_of = {&e, &columns[t][it->second]};
    return *column_of.second;
  }
  mutable std::pair<const ModEntry*, const Column*> column_of{nullptr, nullptr};

  // A list of one plan, moved in (a list made from braces would copy its bytes).
  static std::vector<CellPlan> One(CellPlan plan) {
    std::vector<CellPlan> plans;
    plans.push_back(std::move(plan));
    return plans;
  }

  // The stretches of a raw entry outside the fit table, which a save writes from the pairs.
  std::vector<std::pair<std::size_t, std::size_t>> RawParts(const ModEntry& e, std::size_t size) const {
    std::vector<std::pair<std::size_t, std::size_t>> parts;
    const std::size_t start = static_cast<std::size_t>(e.row), end = start + size;
    const auto add = [&](std::size_t from, std::size_t to) {
      if (from < to) parts.emplace_back(from, to - from);
    };
    add(start, std::min<std::size_t>(end, fit.start));
    add(std::max<std::size_t>(start, fit.end), end);
    if (fit.start >= fit.end) parts = {{start, size}};
    return parts;
  }

  // The game's value of the entry's field, as the export shows it.
  Json GameValue(const ModEntry& e) const {
    const GameView& view = planner.View();
    if (!e.table) {
      const std::size_t size = HexByteCount(e.to.get_ref<const std::string&>());  // checked when planned
      return HexText(ReadBufferRange(view.doc(), DocBuffer::kExe, static_cast<std::size_t>(e.row), size));
    }
    if (TableOf(*e.table).pairs) return view.HasPair(*e.table, {e.row, *GameView::DeviceRow(e.field)});
    return view.Read(*e.table, e.row, ColumnOf(e));
  }

  // A raw entry's bytes, read from their hexadecimal text once for all that is planned of it.
  struct RawSides {
    Bytes from, to;
  };
  static RawSides RawOf(const ModEntry& e) {
    RawSides raw;
    raw.to = HexBytes(e.to);
    raw.from = HexBytes(e.from);
    if (raw.from.size() != raw.to.size()) throw DataError("\"from\" and \"to\" give different numbers of bytes");
    return raw;
  }

  // The entry's "from" or "to" as writes; `raw` holds a raw entry's bytes. `game`, when given,
  // receives the game's value where the write reads it anyway.
  std::vector<CellPlan> PlanValue(const ModEntry& e, bool to_side, const RawSides* raw,
                                  std::optional<Json>* game = nullptr) {
    const Json& value = to_side ? e.to : e.from;
    const std::optional<std::int64_t>& stored = to_side ? e.to_stored : e.from_stored;
    const std::string* bytes = !e.bytes ? nullptr : to_side ? &e.bytes->to : &e.bytes->from;
    if (!e.table) {
      const ByteSpan all = to_side ? raw->to : raw->from;
      std::vector<CellPlan> plans;
      for (const auto& [at, size] : RawParts(e, all.size()))
        plans.push_back(planner.PlanBytes(DocBuffer::kExe, at, all.subspan(at - static_cast<std::size_t>(e.row), size)));
      return plans;
    }
    const TableId t = *e.table;
    if (TableOf(t).pairs) {
      if (!value.is_boolean()) throw DataError("a pair's value is true or false, not " + ShownValue(value));
      return One(planner.PlanPair(t, {e.row, *DeviceOf(e)}, value.get<bool>()));
    }
    const int rows = planner.View().RowCount(t);
    if (e.row < 0 || e.row >= rows) {
      throw DataError("no such row in this game (" + std::string(TableOf(t).key) + "s run 0.." +
                      std::to_string(rows - 1) + ")");
    }
    const Column& c = ColumnOf(e);
    if (stored && t == TableId::kItems && c.field != nullptr) return One(planner.PlanStored(e.row, c, *stored));
    if (bytes && t == TableId::kItems && c.kind == ColumnKind::kText) {
      const BufferRange r = ItemTextBytes(e.row, static_cast<int>(c.text));
      const Bytes given = HexBytes(*bytes);
      if (given.size() != r.size) throw DataError("the text's bytes are " + std::to_string(r.size) + " bytes");
      return One(planner.PlanBytes(r.buffer, r.offset, given));
    }
    Json shown;
    CellPlan plan = planner.Plan(t, e.row, c, value, &shown);
    if (game) *game = std::move(shown);
    return One(std::move(plan));
  }

  static bool Changes(const std::vector<CellPlan>& plans) {
    return std::any_of(plans.begin(), plans.end(), [](const CellPlan& p) { return p.changes; });
  }

  void Plan(std::size_t mod_index, const ModEntry& e) {
    const ModFile& mod = mods[mod_index];
    if (!e.table && mod.build && mod.build->row != planner.View().doc().BuildIndex) {
      throw DataError("bytes of another build's executable cannot be applied");
    }
    if (e.table && TableOf(*e.table).pairs) DeviceOf(e);
    const std::optional<RawSides> raw = e.table ? std::nullopt : std::optional<RawSides>(RawOf(e));
    const RawSides* sides = raw ? &*raw : nullptr;
    // A field equals a value when it shows it (the stored value, when the entry gives one),
    // or when writing the value would change nothing. The game's value is read once.
    std::optional<Json> game;
    std::vector<CellPlan> to = PlanValue(e, true, sides, &game);
    const std::vector<std::string> cut = planner.View().TakeWarnings();
    const auto equals = [&](bool to_side, const auto& plans) {
      const std::optional<std::int64_t>& stored = to_side ? e.to_stored : e.from_stored;
      if (stored) return planner.View().Stored(ColumnOf(e), e.row) == stored;
      if (e.bytes || !e.table) return !Changes(plans());
      if (!game) game = GameValue(e);
      return *game == (to_side ? e.to : e.from) || !Changes(plans());
    };
    const bool already = equals(true, [&]() -> const std::vector<CellPlan>& { return to; });
    Entry entry{mod_index, &e, State::kChanges, std::move(to)};
    if (already) {
      entry.state = State::kAlready;
      for (CellPlan& p : entry.claims)
        p.value = ReadBufferRange(planner.View().doc(), p.bytes.buffer, p.bytes.offset, p.bytes.size);
    } else if (!equals(false, [&] { return PlanValue(e, false, sides); })) {
      entry.state = State::kDisagrees;
    }
    planner.View().TakeWarnings();  // of the "from": only what is written is told
    if (entry.state != State::kAlready) {
      for (const std::string& w : cut) warnings.push_back(mod.Where(e) + ": " + e.Describe() + ": " + w);
    }
    if (entry.claims.empty()) return;  // bytes the save writes from the pairs: nothing of its own
    const std::size_t id = entries.size();
    entries.push_back(std::move(entry));
    parent.push_back(id);
    if (entries.back().state == State::kDisagrees) {
      lines.push_back({id, e.Describe() + ": the game has " + ShownOf(e) + "; " + mod.file + " changes " +
                               ValueOf(e, false) + " \u2192 " + ValueOf(e, true)});
    }
    for (const CellPlan& p : entries.back().claims) {
      const auto clash = claims.Claim(static_cast<int>(id), p.bytes.buffer, p.bytes.offset, p.value, p.bytes.mask);
      if (!clash) continue;
      const std::size_t other = static_cast<std::size_t>(clash->earlier_owner);
      parent[Root(id)] = Root(other);
      const Entry& first = entries[other];
      const ModFile& first_mod = mods[first.mod];
      if (first.entry->Describe() == e.Describe()) {
        lines.push_back({id, e.Describe() + ": the game has " + ShownOf(e) + "; " + first_mod.file + " sets " +
                                 ValueOf(*first.entry, true) + ", " + mod.file + " sets " + ValueOf(e, true)});
      } else {
        lines.push_back({id, first.entry->Describe() + " \u2192 " + ValueOf(*first.entry, true) + " (" +
                                 first_mod.file + ") and " + e.Describe() + " \u2192 " + ValueOf(e, true) + " (" +
                                 mod.file + ") set the same bytes differently (" +
                                 DescribeBytes(clash->buffer, clash->offset, clash->size) + ")"});
      }
      break;
    }
  }

  std::string ShownOf(const ModEntry& e) const {
    const Json now = GameValue(e);
    if (!e.table && now.is_string()) return std::to_string(HexByteCount(now.get_ref<const std::string&>())) + " other bytes";
    return ShownValue(now);
  }

  void Take(std::size_t mod, const ModEntry& e) {
    try {
      Plan(mod, e);
    } catch (const DataError& error) {
      throw DataError(mods[mod].Where(e) + ": " + e.Describe() + ": " + error.what());
    }
  }

  // The conflicts: the groups of entries that hold a disagreement.
  void Gather() {
    std::unordered_map<std::size_t, std::size_t> by_root;
    conflict_of.assign(entries.size(), -1);
    for (const Line& line : lines) {
      const std::size_t root = Root(line.entry);
      if (!by_root.contains(root)) {
        by_root.emplace(root, conflicts.size());
        conflicts.emplace_back();
        members.emplace_back();
      }
      conflicts[by_root[root]].lines.push_back(line.text);
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const auto it = by_root.find(Root(i));
      if (it == by_root.end()) continue;
      conflict_of[i] = static_cast<int>(it->second);
      members[it->second].push_back(i);
    }
    for (std::size_t k = 0; k < conflicts.size(); ++k) Describe(conflicts[k], members[k]);
  }

  void Describe(ModConflict& c, const std::vector<std::size_t>& group) const {
    std::vector<std::string> fields;
    for (const std::size_t i : group) {
      const std::string f = entries[i].entry->Describe();
      if (std::find(fields.begin(), fields.end(), f) == fields.end()) fields.push_back(f);
    }
    const bool several = fields.size() > 1;
    const ModEntry& first = *entries[group.front()].entry;
    c.table = first.table;
    c.row = first.row;
    c.values.assign(mods.size(), std::nullopt);
    for (const std::string& f : fields) {
      const auto e = std::find_if(group.begin(), group.end(), [&](std::size_t i) { return entries[i].entry->Describe() == f; });
      c.fields += (c.fields.empty() ? "" : " / ") + f;
      c.game += (c.game.empty() ? "" : "; ") + (several ? f + " " : "") + ShownOf(*entries[*e].entry);
    }
    for (const std::size_t i : group) {
      const ModEntry& e = *entries[i].entry;
      std::optional<std::string>& v = c.values[entries[i].mod];
      const std::string shown = (several ? e.Describe() + " " : "") + ValueOf(e, true);
      v = v ? *v + "; " + shown : shown;
    }
  }
};

ModApplication::ModApplication(const GameDocument& doc, const std::vector<ModFile>& mods)
    : plans_(std::make_unique<Plans>(doc, mods)) {
  Plans& p = *plans_;
  // Bytes no field explains first (the patch that built-in devices need), then ammunition
  // types (the calibre lists may name them as a mod renames them), then the rest, each
  // checked against the game as those before it leave it.
  enum Pass { kBytes, kAmmoTypes, kRest };
  for (const Pass pass : {kBytes, kAmmoTypes, kRest}) {
    for (std::size_t m = 0; m < mods.size(); ++m) {
      for (const ModEntry& e : mods[m].entries) {
        const Pass of = !e.table ? kBytes : e.table == TableId::kAmmoTypes ? kAmmoTypes : kRest;
        if (of == pass) p.Take(m, e);
      }
    }
    if (pass == kBytes) p.planner.Advance(p.claims);
  }
  p.Gather();
}

ModApplication::~ModApplication() = default;

const ModConflicts& ModApplication::Conflicts() const { return plans_->conflicts; }
const std::vector<std::string>& ModApplication::Warnings() const { return plans_->warnings; }

std::vector<std::string> ModApplication::ApplyTo(GameDocument& doc, const std::vector<int>& choices) const {
  const Plans& p = *plans_;
  // Without a conflict no claim met another of different bytes: the claims made while
  // planning are the ones to make.
  if (p.conflicts.empty()) {
    p.claims.ApplyTo(doc);
    return {};
  }
  ByteClaims claims;
  std::vector<std::string> left_out;
  const auto claim = [&](std::size_t i) {
    for (const CellPlan& plan : p.entries[i].claims) {
      const auto clash = claims.Claim(static_cast<int>(i), plan.bytes.buffer, plan.bytes.offset, plan.value, plan.bytes.mask);
      if (!clash) continue;
      const auto& kept = p.entries[static_cast<std::size_t>(clash->earlier_owner)];
      left_out.push_back(p.entries[i].entry->Describe() + " (" + p.mods[p.entries[i].mod].file + ") left out: " +
                         kept.entry->Describe() + " (" + p.mods[kept.mod].file + ") sets its bytes otherwise");
      return;
    }
  };
  // The choices first: they win over entries whose bytes they meet.
  for (std::size_t k = 0; k < p.conflicts.size(); ++k) {
    const int choice = k < choices.size() ? choices[k] : kGame;
    if (choice == kGame) continue;
    for (const std::size_t i : p.members[k])
      if (static_cast<int>(p.entries[i].mod) == choice) claim(i);
  }
  for (std::size_t i = 0; i < p.entries.size(); ++i)
    if (p.conflict_of[i] < 0) claim(i);
  claims.ApplyTo(doc);
  return left_out;
}

std::optional<GameDocument> ModApplication::TakeChangedGame() {
  Plans& p = *plans_;
  if (!p.conflicts.empty()) return std::nullopt;
  // The copy holds the game with the bytes no field explains already made (Advance); the
  // claims hold those too, and making them again changes nothing.
  GameDocument game = p.planner.TakeGame();
  p.claims.ApplyTo(game);
  return game;
}

ModConflicts ApplyMods(GameDocument& doc, const std::vector<ModFile>& mods) {
  ModApplication application(doc, mods);
  if (application.Conflicts().empty()) application.ApplyTo(doc, {});
  return application.Conflicts();
}

}  // namespace tarvex::mods
