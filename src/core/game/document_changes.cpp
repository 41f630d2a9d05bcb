// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/game/document_changes.h"

#include <algorithm>
#include <array>
#include <map>
#include <bit>
#include <set>

#include "core/attach/attach_matrix.h"
#include "core/attach/relation_tables.h"
#include "core/exe/item_fields.h"
#include "core/exe/records.h"

namespace tarvex {

namespace {


// Fields compares the records of these tables only; a change in any other is left to the other
// listers or to Unexplained. ItemOfOffset tries them in this order and takes the first that fits.
constexpr TableEntry kRecordTables[] = {kAllItemsTable,   kWeaponsTable, kAmmoClipsTable,
                                        kExplosivesTable, kArmourTable,  kStockTable,
                                        kShopFireRateTable};

// The differing ranges of one buffer, sorted, with a lookup for a span. The ranges join
// across a few equal bytes; a span is touched only when one of its own bytes differs.
class Differences {
 public:
  // Only views are kept, so both buffers must outlive this object and stay unchanged.
  Differences(ByteSpan before, ByteSpan now) : before_(before), now_(now) {
    DiffBytes(before, now, ranges_);
  }
  bool Any() const { return !ranges_.empty(); }
  bool Touches(std::size_t offset, std::size_t size) const {
    // This finds the first range starting after `offset`. The ranges are sorted and do not
    // overlap, so only the one before it can still reach into the span, and one step back is
    // enough.
    auto it = std::upper_bound(ranges_.begin(), ranges_.end(), offset,
                               [](std::size_t at, const ByteRange& r) { return at < r.offset; });
    if (it != ranges_.begin() && std::prev(it)->offset + std::prev(it)->size > offset) --it;
    for (; it != ranges_.end() && it->offset < offset + size; ++it) {
      const std::size_t from = std::max(offset, it->offset);
      const std::size_t to = std::min(offset + size, it->offset + it->size);
      for (std::size_t i = from; i < to; ++i) {
        // A position past the end of either buffer counts as different. Equal bytes inside a
        // joined range do not: with differences at 10 and 18 joined into {10, 9}, a span of 4
        // bytes at 12 is untouched.
        if (i >= before_.size() || i >= now_.size() || before_[i] != now_[i]) return true;
      }
    }
    return false;
  }
  const std::vector<ByteRange>& Ranges() const { return ranges_; }

 private:
  ByteSpan before_, now_;
  std::vector<ByteRange> ranges_;
};

// Offsets below a bound, a bit each: the bytes of the image a listed field explains (tens of
// thousands of fields, looked up along every differing range).
class ByteSet {
 public:
  // Rounded up to whole words: a bound of 65 takes two.
  explicit ByteSet(std::size_t bound) : words_((bound + 63) / 64) {}
  // Offsets past the last word are ignored, and adding the same bytes twice does no harm.
  void Add(std::size_t offset, std::size_t size) {
    for (std::size_t i = offset; i < offset + size && i / 64 < words_.size(); ++i)
      words_[i / 64] |= std::uint64_t{1} << (i % 64);
  }
  // The first offset from `at` on, below `end`, that is (`in`) or is not in the set; `end` when none.
  std::size_t Next(std::size_t at, std::size_t end, bool in) const {
    while (at < end) {
      const std::size_t w = at / 64;
      // Nothing past the stored words is in the set, so a search for a member fails and a search
      // for a gap ends at once.
      if (w >= words_.size()) return in ? end : at;
      // Inverting the word turns the search for a gap into the search for a set bit. With offsets
      // 3 to 5 added, Next(0, 10, true) is 3 and Next(3, 10, false) is 6.
      std::uint64_t bits = in ? words_[w] : ~words_[w];
      // Clears the bits below `at`, which the search has already passed.
      bits &= ~std::uint64_t{0} << (at % 64);
      // The bit found may lie beyond `end` in the same word, hence the min.
      if (bits != 0) return std::min(end, w * 64 + static_cast<std::size_t>(std::countr_zero(bits)));
      at = (w + 1) * 64;
    }
    return end;
  }

 private:
  std::vector<std::uint64_t> words_;
};

// The reverse of MatrixBytes: offset 4108 is entry 1027, which is row 1, weapon 3. A last entry of
// fewer than four bytes is left out.
DeviceFitMatrix MatrixOfBytes(ByteSpan bytes) {
  DeviceFitMatrix m;
  for (std::size_t e = 0; e + 4 <= bytes.size(); e += 4) {
    m.Set(static_cast<int>(e / 4 / kFitWeaponColumns), static_cast<int>(e / 4 % kFitWeaponColumns),
          DecodeU32(&bytes[e]));
  }
  return m;
}

// The state compared against, read in place: a snapshot's buffers, or a document's.
struct Baseline {
  // Views only: the snapshot or document behind them must outlive the baseline. Copying a Baseline
  // copies the views, not the bytes.
  std::array<ByteSpan, kDocBufferCount> buffers;
  const std::map<std::string, Bytes>* pictures;
  ByteSpan operator[](DocBuffer b) const { return buffers[static_cast<std::size_t>(b)]; }

  explicit Baseline(const DocumentBytes& bytes) : pictures(&bytes.pictures) {
    for (DocBuffer b : kDocBuffers) buffers[static_cast<std::size_t>(b)] = bytes[b];
  }
  // `matrix` holds the document's matrix as bytes while the baseline is used.
  Baseline(const GameDocument& doc, Bytes& matrix) : pictures(&doc.PendingPictures) {
    // Only the kFitMatrix turn writes to `matrix`, so the view taken of it stays good once the
    // loop is over.
    for (DocBuffer b : kDocBuffers) buffers[static_cast<std::size_t>(b)] = BufferBytes(doc, b, matrix);
  }
};

// Lists the changes between a baseline and a document, for one Run per object, since Run moves the
// result out. The constructor finds the differing ranges of the four buffers; Run then asks each
// kind of place whether its own bytes are touched. Places found go to out_, and the image bytes
// they account for go to explained_, from which Unexplained works out what is left over.
class Lister {
 public:
  Lister(const Baseline& base, const GameDocument& doc)
      : base_(base), doc_(doc), build_(doc.Build()) {
    for (DocBuffer b : kDocBuffers) {
      Bytes scratch;
      const ByteSpan now = BufferBytes(doc, b, scratch);
      // `scratch` ends with each turn of the loop, so the matrix's bytes are copied into matrix_,
      // which the Differences can go on viewing. For the other buffers `now` views the document
      // itself.
      if (b == DocBuffer::kFitMatrix) matrix_ = scratch;
      diffs_.emplace_back(base[b], b == DocBuffer::kFitMatrix ? ByteSpan(matrix_) : now);
    }
    // The image holds the fit table as well as the document holding the matrix. When the table
    // agrees with the matrix on both sides, Fits lists each changed entry, and the table's bytes
    // count as explained so that they are not listed a second time. If either side disagrees, they
    // are left to Unexplained.
    const TableSpan fit = RelationTableSpan(build_, RelationTable::kDeviceFit);
    if (fit.end > fit.start && Diff(DocBuffer::kExe).Touches(fit.start, fit.end - fit.start) &&
        FitTableHoldsMatrix(base_[DocBuffer::kExe], MatrixOfBytes(base_[DocBuffer::kFitMatrix]), build_) &&
        FitTableHoldsMatrix(doc_.ExeImage, doc_.AttachMatrix, build_)) {
      explained_.push_back({fit.start, fit.end - fit.start});
    }
  }

  // `first_only`: stops as soon as a change is found (whether there is any).
  std::vector<DocumentChange> Run(bool first_only = false) {
    // With the four buffers equal, only pending pictures can differ, and the walk over all items
    // is spared.
    if (std::none_of(diffs_.begin(), diffs_.end(), [](const Differences& d) { return d.Any(); })) {
      Pictures();
      return std::move(out_);
    }
    for (int item = 0; item < kItemCount; ++item) {
      Texts(item);
      Fields(item);
      Fits(item);
      // Looked at after each item only; when no item has changed, the remaining listers run in
      // full even for `first_only`.
      if (first_only && !out_.empty()) return std::move(out_);
    }
    Names(ChangePlace::kSoundName, build_.sound_names, kSoundCount, kSoundNameSize);
    Names(ChangePlace::kBurstSoundName, build_.burst_sound_names, kBurstSoundCount,
          kBurstSoundNameSize);
    Relations();
    AmmoTypes();
    // Has to come after every lister that adds to explained_, or their bytes would be listed again
    // as other bytes.
    Unexplained();
    Pictures();
    return std::move(out_);
  }

 private:
  const Differences& Diff(DocBuffer b) const { return diffs_[static_cast<std::size_t>(b)]; }
  ByteSpan Now(DocBuffer b) const {
    switch (b) {
      case DocBuffer::kExe: return doc_.ExeImage;
      case DocBuffer::kItemDesc: return doc_.ItemDescBuffer;
      case DocBuffer::kShopDesc: return doc_.ShopDescBuffer;
      case DocBuffer::kFitMatrix: return matrix_;
    }
    return {};
  }

  // The reference returned is good only until the next change is added, as out_ may then move its
  // elements. Only image bytes need to be marked explained, because Unexplained looks at no other
  // buffer.
  DocumentChange& Add(ChangePlace place, int index, int part, DocBuffer b, std::size_t offset,
                      std::size_t size) {
    out_.push_back({place, index, part, nullptr, 0, 0, b, offset, size, {}});
    if (b == DocBuffer::kExe) explained_.push_back({offset, size});
    return out_.back();
  }

  // Picture files whose pending content differs from the baseline's, by game path.
  void Pictures() {
    // Keys of both sides go into one set, so a file pending on both is looked at once, and files
    // come out in order of their path.
    std::set<std::string> files;
    for (const auto& [key, bytes] : doc_.PendingPictures) files.insert(key);
    for (const auto& [key, bytes] : *base_.pictures) files.insert(key);
    for (const std::string& key : files) {
      const auto was = base_.pictures->find(key);
      const auto now = doc_.PendingPictures.find(key);
      // Skipped only when pending on both sides with equal bytes; a file pending on one side alone
      // is a change.
      if (was != base_.pictures->end() && now != doc_.PendingPictures.end() && was->second == now->second) continue;
      DocumentChange c;
      c.place = ChangePlace::kPictureFile;
      c.file = key;
      out_.push_back(std::move(c));
    }
  }

  void Texts(int item) {
    for (int t = 0; t < kItemTextCount; ++t) {
      const BufferRange f = ItemTextBytes(item, t);
      // The shop buffer is empty when the build has no shop texts; the range check then passes
      // over parts 3 and 4.
      if (InRange(Now(f.buffer).size(), f.offset, f.size) && Diff(f.buffer).Touches(f.offset, f.size)) {
        Add(ChangePlace::kItemText, item, t, f.buffer, f.offset, f.size);
      }
    }
  }

  void Fields(int item) {
    const Differences& exe = Diff(DocBuffer::kExe);
    for (TableEntry t : kRecordTables) {
      const std::size_t record = RecordOffset(build_, t, item);
      // One look at the whole record spares the walk over its fields for the many items that have
      // not changed.
      if (record == kNoRecord || !exe.Touches(record, static_cast<std::size_t>(RecordSize(t))))
        continue;
      for (const ItemField& f : ItemFields()) {
        if (f.table != t || !ItemHasRecord(t, item)) continue;
        const std::size_t at = record + static_cast<std::size_t>(f.offset);
        const auto width = static_cast<std::size_t>(FieldWidth(f.type));
        if (!exe.Touches(at, width)) continue;
        const auto before = ReadFieldAt(base_[DocBuffer::kExe], at, f.type);
        const auto after = ReadFieldAt(doc_.ExeImage, at, f.type);
        if (!before || !after) continue;
        // Marked before the flag test below, so a flag's bytes count as explained even when its
        // own bit is unchanged.
        explained_.push_back({at, width});
        // A flag is one bit of the value read, so it is listed only when that bit changed. From 5
        // to 4 the values differ by 1: the flag of bit 0 is listed, the flag of bit 2 is not.
        if (f.rule == FieldRule::kFlag && ((*before ^ *after) >> f.bit & 1) == 0) continue;
        DocumentChange& c = Add(ChangePlace::kItemField, item, 0, DocBuffer::kExe, at, width);
        c.field = &f;
        c.before = *before;
        c.after = *after;
      }
    }
  }

  // A device is built in when its bit of the weapon's mask is set, else fits or not by the
  // matrix: the three states of the weapon page's lists.
  int FitChoice(ByteSpan exe, ByteSpan matrix, int weapon, int row) const {
    const FitDevice& d = FitDevices[static_cast<std::size_t>(row)];
    // Only a weapon has a mask: the bytes at a non-weapon's place belong to other records.
    const std::size_t mask =
        ItemHasRecord(kWeaponsTable, weapon) ? RecordOffset(build_, kWeaponsTable, weapon) : kNoRecord;
    // The built-in bit is asked first and wins over whatever the matrix entry holds. A device
    // whose integrated_bit is 0 is judged by the matrix alone.
    if (d.integrated_bit != 0 && mask != kNoRecord &&
        InRange(exe.size(), mask + kIntegratedMaskOffset, 1) &&
        (exe[mask + kIntegratedMaskOffset] & d.integrated_bit) != 0) {
      return 2;
    }
    const std::size_t e = (static_cast<std::size_t>(row) * kFitWeaponColumns +
                           static_cast<std::size_t>(weapon)) * 4;
    // Any value other than 0 means that the device fits; an entry outside the matrix means that it
    // does not.
    return InRange(matrix.size(), e, 4) && DecodeU32(&matrix[e]) != 0 ? 1 : 0;
  }

  void Fits(int weapon) {
    const std::size_t record =
        ItemHasRecord(kWeaponsTable, weapon) ? RecordOffset(build_, kWeaponsTable, weapon) : kNoRecord;
    const std::size_t mask = record == kNoRecord ? kNoRecord : record + kIntegratedMaskOffset;
    // One mask byte holds the bits of several devices, so when it changes each row has to be
    // judged again, not only those whose matrix entry differs.
    const bool mask_changed = mask != kNoRecord && Diff(DocBuffer::kExe).Touches(mask, 1);
    const Differences& matrix = Diff(DocBuffer::kFitMatrix);
    for (int row = 0; row < kFitDeviceCount; ++row) {
      const std::size_t e = (static_cast<std::size_t>(row) * kFitWeaponColumns +
                             static_cast<std::size_t>(weapon)) * 4;
      if (!mask_changed && !matrix.Touches(e, 4)) continue;
      const int before = FitChoice(base_[DocBuffer::kExe], base_[DocBuffer::kFitMatrix], weapon, row);
      const int after = FitChoice(doc_.ExeImage, matrix_, weapon, row);
      const ByteSpan was = base_[DocBuffer::kFitMatrix];
      // Catches entries whose value changed without changing the choice, such as 1 to 3, or any
      // change under a built-in device. They are listed too, with equal before and after.
      const bool entry_differs = InRange(was.size(), e, 4) && InRange(matrix_.size(), e, 4) &&
                                 !std::equal(&was[e], &was[e] + 4, &matrix_[e]);
      if (before == after && !entry_differs) continue;
      // The change points at the matrix entry even when only the mask bit differs. `before` and
      // `after` hold the choice (0, 1 or 2), not the entry's value.
      DocumentChange& c = Add(ChangePlace::kDeviceFit, weapon, row, DocBuffer::kFitMatrix, e, 4);
      c.before = before;
      c.after = after;
    }
    // The five bits the weapon page sets are explained by the lists above; others are not.
    if (mask_changed) {
      const std::uint8_t differ = base_[DocBuffer::kExe][mask] ^ doc_.ExeImage[mask];
      // 0x1F covers the five low bits. A difference of 0x21 also has bit 5, so the byte is not
      // marked here and can still turn up in Unexplained.
      if ((differ & ~0x1Fu) == 0) explained_.push_back({mask, 1});
    }
  }

  // Names lie in slots of `size` bytes, one after another from `start`. A slot with any differing
  // byte is listed whole, as one change.
  void Names(ChangePlace place, std::uint32_t start, int count, int size) {
    for (int k = 0; k < count; ++k) {
      const std::size_t at = start + static_cast<std::size_t>(k) * static_cast<std::size_t>(size);
      if (InRange(doc_.ExeImage.size(), at, static_cast<std::size_t>(size)) &&
          Diff(DocBuffer::kExe).Touches(at, static_cast<std::size_t>(size))) {
        Add(place, k, 0, DocBuffer::kExe, at, static_cast<std::size_t>(size));
      }
    }
  }

  void Relations() {
    constexpr std::pair<RelationTable, AttachRowKind> kTables[] = {
        {RelationTable::kAttach, AttachRowKind::kAttach},
        {RelationTable::kAmmoAttach, AttachRowKind::kAmmoAttach},
        {RelationTable::kExclude, AttachRowKind::kExclude},
        {RelationTable::kCombine2, AttachRowKind::kCombine2},
        {RelationTable::kCombine3, AttachRowKind::kCombine3}};
    const Differences& exe = Diff(DocBuffer::kExe);
    const ByteSpan before = base_[DocBuffer::kExe];
    for (const auto& [table, kind] : kTables) {
      const TableSpan span = RelationTableSpan(build_, table);
      for (int k = 0; k < span.count; ++k) {
        const std::size_t entry = span.start + static_cast<std::size_t>(k) * span.entry_size;
        // An entry is passed over when it does not lie wholly inside the document's image or has
        // no differing byte.
        if (!InRange(doc_.ExeImage.size(), entry, static_cast<std::size_t>(span.entry_size)) ||
            !exe.Touches(entry, static_cast<std::size_t>(span.entry_size)))
          continue;
        // An entry is a row of two-byte values, each compared and listed by itself: two changed
        // values in one entry make two changes.
        for (int col = 0; col < span.entry_size / 2; ++col) {
          const std::size_t at = entry + 2 * static_cast<std::size_t>(col);
          if (!exe.Touches(at, 2)) continue;
          // OtherRowOfEntry turns the entry's place in its table into the row the change is listed
          // under. Columns count from 1, so the entry's second value is part 2.
          DocumentChange& c = Add(ChangePlace::kRelationEntry, OtherRowOfEntry(build_, kind, k),
                                  col + 1, DocBuffer::kExe, at, 2);
          c.before = DecodeU16(&before[at]);
          c.after = DecodeU16(&doc_.ExeImage[at]);
        }
      }
    }
  }

  void AmmoTypes() {
    const int count = AmmoTypeCount(build_);
    // In bytes: a name is kAmmoTypeNameUnits units of two bytes each.
    const std::size_t entry = 2 * kAmmoTypeNameUnits;
    for (int k = 0; k < count; ++k) {
      // The number paired with each table becomes the change's part: 1 for the short name, 2 for
      // the long one.
      const std::pair<int, std::uint32_t> names[] = {{1, build_.ammo_type_short_names},
                                                      {2, build_.ammo_type_long_names}};
      for (const auto& [part, start] : names) {
        const std::size_t at = start + static_cast<std::size_t>(k) * entry;
        if (InRange(doc_.ExeImage.size(), at, entry) && Diff(DocBuffer::kExe).Touches(at, entry)) {
          Add(ChangePlace::kAmmoTypeName, k, part, DocBuffer::kExe, at, entry);
        }
      }
    }
  }

  // Differing bytes of the image outside every field listed above.
  void Unexplained() {
    const std::vector<ByteRange>& ranges = Diff(DocBuffer::kExe).Ranges();
    if (ranges.empty()) return;
    // Sized to the end of the last differing range; explained bytes beyond it are dropped by Add,
    // as nothing there is looked up.
    ByteSet explained(ranges.back().offset + ranges.back().size);
    for (const ByteRange& r : explained_) explained.Add(r.offset, r.size);
    for (const ByteRange& r : ranges) {
      const std::size_t end = r.offset + r.size;
      // Walks the stretches of the range that are not explained. For a range of bytes 10 to 18
      // with 12 and 13 explained, these are 10 to 11 and 14 to 18. If only bytes 10 and 18 differ,
      // trimming leaves {10, 1} and {18, 1}.
      for (std::size_t at = explained.Next(r.offset, end, false); at < end;) {
        const std::size_t stop = explained.Next(at, end, true);
        // Trim bytes equal at both ends: ranges join across a few equal bytes.
        std::size_t from = at, to = stop;
        while (from < to && base_[DocBuffer::kExe][from] == doc_.ExeImage[from]) ++from;
        while (to > from && base_[DocBuffer::kExe][to - 1] == doc_.ExeImage[to - 1]) --to;
        // A stretch holding only equal bytes, brought in by joining, is trimmed to nothing and not
        // listed.
        if (from < to) {
          out_.push_back({ChangePlace::kOtherBytes, ItemOfOffset(from), 0, nullptr, 0, 0,
                          DocBuffer::kExe, from, to - from, {}});
        }
        at = explained.Next(stop, end, false);
      }
    }
  }

  int ItemOfOffset(std::size_t at) const {
    for (TableEntry t : kRecordTables) {
      const std::size_t first = RecordOffset(build_, t, FirstItem(t));
      const std::size_t size = static_cast<std::size_t>(RecordSize(t));
      if (first == kNoRecord || at < first) continue;
      // Whole records from the table's start, counted on from its first item: an offset two and a
      // half records into a table that starts at item 1 belongs to item 3.
      const std::size_t item = FirstItem(t) + (at - first) / size;
      if (item < kItemCount) return static_cast<int>(item);
    }
    // Told apart from item 0: no table places the offset at an item.
    return -1;
  }

  const Baseline base_;
  const GameDocument& doc_;
  const GameBuild& build_;
  // Must not change after the constructor, since the matrix's Differences view these bytes.
  Bytes matrix_;
  std::vector<Differences> diffs_;
  // In no order and possibly overlapping, which the ByteSet built from it does not mind.
  std::vector<ByteRange> explained_;
  std::vector<DocumentChange> out_;
};

}  // namespace

std::vector<DocumentChange> ListDocumentChanges(const DocumentBytes& baseline,
                                                const GameDocument& doc) {
  return Lister(Baseline(baseline), doc).Run();
}

std::vector<DocumentChange> ListDocumentChanges(const GameDocument& baseline, const GameDocument& doc) {
  // Holds the baseline's matrix bytes, so it has to outlive the Lister that views them.
  Bytes matrix;
  return Lister(Baseline(baseline, matrix), doc).Run();
}

bool AnyDocumentChange(const GameDocument& baseline, const GameDocument& doc) {
  Bytes matrix;
  // The list may stop after the first changed item, so only whether it is empty means anything.
  return !Lister(Baseline(baseline, matrix), doc).Run(true).empty();
}

}  // namespace tarvex
