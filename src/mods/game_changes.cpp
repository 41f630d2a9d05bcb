// SPDX-License-Identifier: GPL-3.0-or-later
#include "mods/game_changes.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <tuple>

#include "core/attach/relation_tables.h"
#include "core/game/document_changes.h"
#include "mods/hex_bytes.h"
#include "core/gamedata/item_texts.h"

namespace tarvex::mods {

namespace {

std::string Hex(ByteSpan bytes, std::size_t offset, std::size_t size) {
  if (offset >= bytes.size()) return {};
  return HexText(bytes.subspan(offset, std::min(size, bytes.size() - offset)));
}

std::optional<TableId> TableOfRelation(AttachRowKind kind) {
  for (const TableDef& t : Tables()) {
    if (!t.relation) continue;
    const std::pair<RelationTable, AttachRowKind> kinds[] = {
        {RelationTable::kAttach, AttachRowKind::kAttach},
        {RelationTable::kAmmoAttach, AttachRowKind::kAmmoAttach},
        {RelationTable::kExclude, AttachRowKind::kExclude},
        {RelationTable::kCombine2, AttachRowKind::kCombine2},
        {RelationTable::kCombine3, AttachRowKind::kCombine3}};
    for (const auto& [table, k] : kinds)
      if (table == *t.relation && k == kind) return t.id;
  }
  return std::nullopt;
}

class Teller {
 public:
  Teller(const GameDocument& a, const GameDocument& b)
      : a_(const_cast<GameDocument&>(a)), b_(const_cast<GameDocument&>(b)) {
    for (const TableDef& t : Tables()) {
      columns_.push_back(a_.Columns(t.id));
      const std::vector<Column> other = b_.Columns(t.id);
      auto& named = by_name_.emplace_back();
      for (std::size_t i = 0; i < columns_.back().size(); ++i) {
        const Column& c = columns_.back()[i];
        if (std::any_of(other.begin(), other.end(), [&](const Column& o) { return o.name == c.name; }))
          named.emplace(c.name, i);
      }
    }
    // An item field's column, found by name once rather than for each change.
    const auto& items = by_name_[static_cast<std::size_t>(TableId::kItems)];
    for (const ItemField& f : ItemFields()) {
      const auto it = items.find(std::string_view(f.name));
      field_columns_.push_back(it == items.end() ? nullptr : &*it);
    }
  }

  void Tell(const DocumentChange& ch, ByteSpan base, const GameDocument& b) {
    switch (ch.place) {
      case ChangePlace::kItemText:
        Row(TableId::kItems, ch.index, InfoOf(static_cast<ItemText>(ch.part)).control);
        break;
      case ChangePlace::kItemField:
        if (const auto* named = field_columns_[static_cast<std::size_t>(ch.field - ItemFields().data())])
          Row(TableId::kItems, ch.index, *named);
        break;
      case ChangePlace::kSoundName: Row(TableId::kSounds, ch.index, "LongName"); break;
      case ChangePlace::kBurstSoundName: Row(TableId::kBurstSounds, ch.index, "LongName"); break;
      case ChangePlace::kAmmoTypeName:
        Row(TableId::kAmmoTypes, ch.index, ch.part == 1 ? "ShortName" : "LongName");
        break;
      case ChangePlace::kRelationEntry: {
        const OtherRow r = EntryOfOtherRow(a_.doc().Build(), ch.index);
        if (const auto t = TableOfRelation(r.kind)) Row(*t, r.entry, "Other" + std::to_string(ch.part));
        break;
      }
      case ChangePlace::kDeviceFit:
        for (const TableId t : {TableId::kFits, TableId::kIntegrated}) {
          const DevicePair p{ch.index, ch.part};
          const bool was = a_.HasPair(t, p), now = b_.HasPair(t, p);
          if (was == now) continue;
          Add({t, p.weapon, p.device},
              Change{t, p.weapon, FitDevices[p.device].combo_name, was, now, {}, {}, {}, {}});
        }
        break;
      case ChangePlace::kPictureFile:
        break;  // picture files are no cells of the item data
      case ChangePlace::kOtherBytes: {
        // The save writes the fit table from the pairs, in its own order: its bytes are told
        // once, as a note; bytes on either side of it are bytes of their own.
        const TableSpan fit = RelationTableSpan(b.Build(), RelationTable::kDeviceFit);
        const std::size_t start = ch.offset, end = ch.offset + ch.size;
        const std::size_t in_start = std::max<std::size_t>(start, fit.start), in_end = std::min<std::size_t>(end, fit.end);
        if (in_start < in_end) {
          const ByteSpan was = base, now = b.ExeImage;
          for (std::size_t i = in_start; i < in_end && i < was.size() && i < now.size(); ++i) fit_bytes_ += was[i] != now[i];
          Add({std::nullopt, static_cast<int>(fit.start), 0},
              Change{std::nullopt, static_cast<int>(fit.start), "fit table",
                     std::to_string(fit_bytes_) + " of its " + std::to_string(fit.end - fit.start) +
                         " bytes differ (a save writes it from the device-fit pairs)",
                     nullptr, {}, {}, {}, {}});
          RawBytes(base, b, start, std::min<std::size_t>(end, fit.start));
          RawBytes(base, b, std::max<std::size_t>(start, fit.end), end);
        } else {
          RawBytes(base, b, start, end);
        }
        break;
      }
    }
  }

  std::vector<Change> Sorted() {
    std::vector<Change> out;
    out.reserve(changes_.size());
    for (auto& [key, c] : changes_) out.push_back(std::move(c));
    return out;
  }

 private:
  // Export order: table (bytes last), row, column.
  using Key = std::tuple<int, int, int>;
  struct Place {
    std::optional<TableId> table;
    int row, column;
  };

  void Add(Place p, Change c) {
    const int table = p.table ? static_cast<int>(*p.table) : static_cast<int>(Tables().size());
    // Mostly told in order: the end is the first place tried.
    changes_.insert_or_assign(changes_.end(), Key{table, p.row, p.column}, std::move(c));
  }

  // Bytes of the executable no field explains, from `start` to `end` (none when empty).
  void RawBytes(ByteSpan base, const GameDocument& b, std::size_t start, std::size_t end) {
    if (start >= end) return;
    Add({std::nullopt, static_cast<int>(start), 0},
        Change{std::nullopt, static_cast<int>(start), "bytes " + std::to_string(end - start),
               Hex(base, start, end - start), Hex(b.ExeImage, start, end - start),
               {}, {}, {}, {}});
  }
  std::size_t fit_bytes_ = 0;

  void Row(TableId t, int row, std::string_view name) {
    const auto& named = by_name_[static_cast<std::size_t>(t)];
    const auto it = named.find(name);
    if (it == named.end()) return;  // texts one of the games has no description files for
    Row(t, row, *it);
  }

  // `named`: the column's name and place among the table's columns.
  void Row(TableId t, int row, const std::pair<const std::string, std::size_t>& named) {
    const std::size_t column = named.second;
    const Column& c = columns_[static_cast<std::size_t>(t)][column];
    // Item fields are read once, as their stored values.
    const auto sa = a_.Stored(c, row), sb = b_.Stored(c, row);
    const bool stored = c.field != nullptr;
    Json va = stored ? a_.Shown(c, sa) : a_.Read(t, row, c), vb = stored ? b_.Shown(c, sb) : b_.Read(t, row, c);
    Change change{t, row, c.name, std::move(va), std::move(vb), {}, {}, {}, {}};
    if (sa && sb && (change.before == change.after || !StoredByShown(*c.field, *sa, *sb))) {
      // The same shown for different stored values (a calibre named twice, two rates of
      // fire), or a stored value the shown one does not give back.
      change.stored_before = sa;
      change.stored_after = sb;
    }
    if (t == TableId::kItems && c.kind == ColumnKind::kText && !TextByWriting(c, row)) {
      const BufferRange r = ItemTextBytes(row, static_cast<int>(c.text));
      change.bytes_before = Hex(BufferOf(a_.doc(), r.buffer), r.offset, r.size);
      change.bytes_after = Hex(BufferOf(b_.doc(), r.buffer), r.offset, r.size);
    }
    Add({t, row, static_cast<int>(column)}, std::move(change));
  }

  static ByteSpan BufferOf(const GameDocument& d, DocBuffer b) {
    return b == DocBuffer::kItemDesc ? ByteSpan(d.ItemDescBuffer) : ByteSpan(d.ShopDescBuffer);
  }

  // Whether writing B's stored value as it is shown, over A's, stores B's value.
  static bool StoredByShown(const ItemField& f, std::int64_t a, std::int64_t b) {
    const std::optional<std::int64_t> shown = ShownFromStored(f, b);
    if (!shown) return false;
    const std::int64_t mask = (std::int64_t{1} << (8 * FieldWidth(f.type))) - 1;
    return ((StoredFromShown(f, *shown, a) ^ b) & mask) == 0;
  }

  // Whether writing B's text over A's gives B's bytes (a longer text once written leaves
  // bytes past the end of a shorter one).
  bool TextByWriting(const Column& c, int row) const {
    const BufferRange r = ItemTextBytes(row, static_cast<int>(c.text));
    const ByteSpan a = BufferOf(a_.doc(), r.buffer), b = BufferOf(b_.doc(), r.buffer);
    const std::size_t record = static_cast<std::size_t>(row) * kDescRecordSize;
    if (!InRange(a.size(), record, kDescRecordSize) || !InRange(b.size(), record, kDescRecordSize)) return true;
    Bytes one(a.begin() + static_cast<std::ptrdiff_t>(record),
              a.begin() + static_cast<std::ptrdiff_t>(record + kDescRecordSize));
    WriteItemText(one, 0, c.text, ReadItemText(b, row, c.text));
    // Only the text's own bytes: the record's other texts may differ too.
    const std::size_t within = r.offset - record;
    return std::equal(one.begin() + static_cast<std::ptrdiff_t>(within),
                      one.begin() + static_cast<std::ptrdiff_t>(within + r.size),
                      b.begin() + static_cast<std::ptrdiff_t>(r.offset));
  }

  GameView a_, b_;
  std::vector<std::vector<Column>> columns_;
  std::vector<std::map<std::string, std::size_t, std::less<>>> by_name_;
  std::vector<const std::pair<const std::string, std::size_t>*> field_columns_;  // by ItemFields()
  std::map<Key, Change> changes_;
};

}  // namespace

std::vector<Change> ChangesBetween(const GameDocument& a, const GameDocument& b) {
  Teller teller(a, b);
  for (const DocumentChange& ch : ListDocumentChanges(a, b)) teller.Tell(ch, a.ExeImage, b);
  return teller.Sorted();
}

}  // namespace tarvex::mods
