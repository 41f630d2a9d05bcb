// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/game/edit_history.h"

#include <algorithm>

namespace tarvex {

namespace {

// Old steps are dropped beyond these, so a long session cannot grow without bound.
constexpr std::size_t kMaxSteps = 5000;
// Both sides of a run count towards this, so a step that replaces 1 MiB in the document weighs 2
// MiB.
constexpr std::size_t kMaxKeptBytes = 256u * 1024 * 1024;

// Counts only the recorded bytes, not keys, paths or the structures around them. kept_bytes_ is a
// running sum of these results, so a step has to be subtracted before it is altered and added
// again afterwards.
std::size_t BytesOf(const EditStep& step) {
  std::size_t n = 0;
  for (const ByteRun& r : step.runs) n += r.before.size() + r.after.size();
  for (const PictureRun& p : step.pictures) n += (p.before ? p.before->size() : 0) + (p.after ? p.after->size() : 0);
  return n;
}

const Bytes* Find(const std::map<std::string, Bytes>& files, const std::string& key) {
  const auto it = files.find(key);
  return it == files.end() ? nullptr : &it->second;
}

std::optional<Bytes> Copy(const Bytes* bytes) {
  return bytes != nullptr ? std::optional<Bytes>(*bytes) : std::nullopt;
}

// The pending picture files that differ between `was` and `now`.
void DiffPictures(const std::map<std::string, Bytes>& was, const std::map<std::string, Bytes>& now,
                  std::vector<PictureRun>& out) {
  // This pass finds files added or replaced; the one below finds those no longer pending, which
  // have no bytes after.
  for (const auto& [key, bytes] : now) {
    const Bytes* before = Find(was, key);
    if (before == nullptr || *before != bytes) out.push_back({key, Copy(before), bytes});
  }
  for (const auto& [key, bytes] : was) {
    if (Find(now, key) == nullptr) out.push_back({key, bytes, std::nullopt});
  }
}

// `later`'s picture files join `earlier`'s: each keeps its first before and its last after.
void MergePictures(EditStep& earlier, const EditStep& later) {
  for (const PictureRun& run : later.pictures) {
    auto same = std::find_if(earlier.pictures.begin(), earlier.pictures.end(),
                             [&](const PictureRun& r) { return r.game_path == run.game_path; });
    if (same == earlier.pictures.end()) {
      earlier.pictures.push_back(run);
    } else {
      same->after = run.after;
    }
  }
  // A picture back at its first state is no change. This covers a file added and then removed as
  // well, where both sides are empty optionals.
  std::erase_if(earlier.pictures, [](const PictureRun& r) { return r.before == r.after; });
}

// Ranges are half-open: a run at offset 10 with 4 bytes holds 10 to 13. `found` is set only when
// the result is true.
bool Inside(const std::vector<const ByteRun*>& runs, std::size_t at, const ByteRun** found) {
  for (const ByteRun* r : runs) {
    if (at >= r->offset && at < r->offset + r->before.size()) {
      *found = r;
      return true;
    }
  }
  return false;
}

// `later` joins `earlier`: over the union of their ranges, the bytes before are the earlier
// step's where it had any, else the later one's, else unchanged ones; the bytes after are
// the current ones (`now`, per buffer).
void Merge(EditStep& earlier, const EditStep& later, const DocumentBytes& now) {
  // `now` must already contain the later step's bytes, because the after side is read from it and
  // not from `later`.
  std::vector<ByteRun> merged;
  for (DocBuffer b : kDocBuffers) {
    std::vector<const ByteRun*> first, second;
    std::vector<ByteRange> spans;
    for (const ByteRun& r : earlier.runs) {
      if (r.buffer == b) first.push_back(&r), spans.push_back({r.offset, r.before.size()});
    }
    for (const ByteRun& r : later.runs) {
      if (r.buffer == b) second.push_back(&r), spans.push_back({r.offset, r.before.size()});
    }
    std::sort(spans.begin(), spans.end(),
              [](const ByteRange& x, const ByteRange& y) { return x.offset < y.offset; });
    std::vector<ByteRange> joined;
    for (const ByteRange& s : spans) {
      // Touching ranges join as well as overlapping ones: offset 10 size 4 and offset 14 size 2
      // become offset 10 size 6. The max keeps a range that encloses the next one from shrinking.
      if (!joined.empty() && s.offset <= joined.back().offset + joined.back().size) {
        const std::size_t end = std::max(joined.back().offset + joined.back().size, s.offset + s.size);
        joined.back().size = end - joined.back().offset;
      } else {
        joined.push_back(s);
      }
    }
    const Bytes& current = now[b];
    for (const ByteRange& s : joined) {
      ByteRun run{b, s.offset, Bytes(s.size), Bytes(s.size)};
      bool changed = false;
      for (std::size_t i = 0; i < s.size; ++i) {
        const std::size_t at = s.offset + i;
        const ByteRun* r = nullptr;
        run.after[i] = current[at];
        // The earlier step is asked first, so a byte that went from 1 to 2 and then to 3 keeps 1
        // as its before value, and one undo goes back to 1.
        if (Inside(first, at, &r) || Inside(second, at, &r)) {
          run.before[i] = r->before[at - r->offset];
        } else {
          run.before[i] = current[at];
        }
        changed = changed || run.before[i] != run.after[i];
      }
      // A run is dropped only when each of its bytes came back; otherwise it is kept whole,
      // unchanged bytes included.
      if (changed) merged.push_back(std::move(run));
    }
  }
  // Assigned only now, since the pointers in `first` point into earlier.runs.
  earlier.runs = std::move(merged);
}

}  // namespace

void EditHistory::Reset(const GameDocument& doc) {
  Reset(std::make_shared<const DocumentBytes>(SnapshotOf(doc)));
}

void EditHistory::Reset(std::shared_ptr<const DocumentBytes> bytes) {
  undo_.clear();
  redo_.clear();
  kept_bytes_ = 0;
  Rebase(std::move(bytes));
}

void EditHistory::Rebase(const GameDocument& doc) {
  Rebase(std::make_shared<const DocumentBytes>(SnapshotOf(doc)));
}

void EditHistory::Rebase(std::shared_ptr<const DocumentBytes> bytes) {
  shadow_ = bytes != nullptr ? std::move(bytes) : std::make_shared<const DocumentBytes>();
  // The old pointer belongs to the snapshot just replaced. Clearing it makes the next write copy
  // the new one, which others may be sharing.
  own_shadow_ = nullptr;
  open_ = false;
}

DocumentBytes& EditHistory::OwnShadow() {
  if (own_shadow_ == nullptr) {
    // The copy is made as a non-const object, so it can be written through own_shadow_ while
    // shadow_ keeps it alive behind a pointer to const.
    auto copy = std::make_shared<DocumentBytes>(*shadow_);
    own_shadow_ = copy.get();
    shadow_ = std::move(copy);
  }
  return *own_shadow_;
}

bool EditHistory::Commit(const GameDocument& doc, const std::string& key, const EditPlace& place) {
  EditStep step;
  for (DocBuffer b : kDocBuffers) {
    const ByteSpan now = BufferBytes(doc, b, scratch_);
    // Runs gathered from earlier buffers go with the local step, and Reset replaces the shadow
    // they were copied into.
    if (now.size() != (*shadow_)[b].size()) {  // another document's shape: nothing to undo into
      Reset(doc);
      return false;
    }
    ranges_.clear();
    DiffBytes((*shadow_)[b], now, ranges_);
    if (ranges_.empty()) continue;
    // Asked for only once a difference is found, so a commit without changes never copies a shared
    // shadow.
    Bytes& shadow = OwnShadow()[b];
    for (const ByteRange& r : ranges_) {
      const auto from = static_cast<std::ptrdiff_t>(r.offset);
      const auto to = static_cast<std::ptrdiff_t>(r.offset + r.size);
      // The old bytes must be taken before the copy below overwrites them in the shadow.
      step.runs.push_back({b, r.offset, Bytes(shadow.begin() + from, shadow.begin() + to),
                           Bytes(now.begin() + from, now.begin() + to)});
      std::copy(now.begin() + from, now.begin() + to, shadow.begin() + from);
    }
  }
  DiffPictures(shadow_->pictures, doc.PendingPictures, step.pictures);
  if (!step.pictures.empty()) OwnShadow().pictures = doc.PendingPictures;
  if (step.runs.empty() && step.pictures.empty()) return false;

  // Reached only when something changed, so an empty commit leaves redo usable. The dropped steps'
  // bytes leave the sum first.
  for (const EditStep& s : redo_) kept_bytes_ -= BytesOf(s);
  redo_.clear();
  if (open_ && !key.empty() && !undo_.empty() && undo_.back().key == key) {
    EditStep& last = undo_.back();
    kept_bytes_ -= BytesOf(last);
    // The shadow already matches the document here, so it serves as the current bytes. The joined
    // step keeps the place of its first edit.
    Merge(last, step, *shadow_);
    MergePictures(last, step);
    // A byte changed from 5 to 7 and then back to 5 leaves nothing to undo. The step's size is
    // already subtracted, and open_ is cleared so that the next edit cannot join the older step
    // now last. The result is still true, because the document did change since the last record.
    if (last.runs.empty() && last.pictures.empty()) {
      undo_.pop_back();
      open_ = false;
      return true;
    }
    kept_bytes_ += BytesOf(last);
    return true;
  }
  step.key = key;
  step.place = place;
  kept_bytes_ += BytesOf(step);
  undo_.push_back(std::move(step));
  open_ = true;
  Trim();
  return true;
}

void EditHistory::Trim() {
  std::size_t drop = 0;
  std::size_t kept = kept_bytes_;
  // Oldest steps go first, and the newest stays even if it alone exceeds the byte limit. With 5001
  // small steps, one is dropped.
  while (undo_.size() - drop > 1 && (undo_.size() - drop > kMaxSteps || kept > kMaxKeptBytes)) {
    kept -= BytesOf(undo_[drop]);
    ++drop;
  }
  if (drop == 0) return;
  undo_.erase(undo_.begin(), undo_.begin() + static_cast<std::ptrdiff_t>(drop));
  kept_bytes_ = kept;
}

void EditHistory::Apply(GameDocument& doc, const EditStep& step, bool forward) {
  // The runs of a step never overlap, so the same order works in both directions. Document and
  // shadow are written alike, or the next Commit would record the undo itself as an edit.
  for (const ByteRun& r : step.runs) {
    const Bytes& bytes = forward ? r.after : r.before;
    WriteBufferBytes(doc, r.buffer, r.offset, bytes);
    Bytes& shadow = OwnShadow()[r.buffer];
    if (InRange(shadow.size(), r.offset, bytes.size())) {
      std::copy(bytes.begin(), bytes.end(), shadow.begin() + static_cast<std::ptrdiff_t>(r.offset));
    }
  }
  for (const PictureRun& p : step.pictures) {
    const std::optional<Bytes>& file = forward ? p.after : p.before;
    auto& shadow = OwnShadow().pictures;
    // Tests whether there was a file, not whether it had bytes: an empty file is put back, a
    // missing one is erased.
    if (file) {
      doc.PendingPictures[p.game_path] = *file;
      shadow[p.game_path] = *file;
    } else {
      doc.PendingPictures.erase(p.game_path);
      shadow.erase(p.game_path);
    }
  }
  // Otherwise an edit with the same key would merge into whichever step is now last.
  open_ = false;
}

const EditStep* EditHistory::Undo(GameDocument& doc) {
  if (undo_.empty()) return nullptr;
  // The step moves between the stacks without touching kept_bytes_, which counts both. The
  // returned pointer refers into redo_, so it holds only until the history next changes.
  redo_.push_back(std::move(undo_.back()));
  undo_.pop_back();
  Apply(doc, redo_.back(), false);
  return &redo_.back();
}

const EditStep* EditHistory::Redo(GameDocument& doc) {
  if (redo_.empty()) return nullptr;
  undo_.push_back(std::move(redo_.back()));
  redo_.pop_back();
  Apply(doc, undo_.back(), true);
  return &undo_.back();
}

}  // namespace tarvex
