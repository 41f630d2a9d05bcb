// SPDX-License-Identifier: GPL-3.0-or-later
#include "mods/cell_plans.h"

#include <algorithm>
#include <cstdio>

#include "mods/data_error.h"
#include "core/attach/attach_matrix.h"
#include "core/base/cp1251.h"
#include "core/game/byte_claims.h"

namespace tarvex::mods {

// Works out a range as bytes whatever the buffer: the matrix has no byte image here, so each byte
// is cut out of the entry holding it. In the other buffers, what lies past the end reads as zero,
// because the result starts zeroed and the copy is clipped.
Bytes ReadBufferRange(const GameDocument& doc, DocBuffer buffer, std::size_t offset, std::size_t size) {
  Bytes out(size, 0);
  if (buffer == DocBuffer::kFitMatrix) {
    for (std::size_t i = 0; i < size; ++i) {
      const std::size_t at = offset + i, entry = at / 4;
      const std::uint32_t v = doc.AttachMatrix.At(static_cast<int>(entry / kFitWeaponColumns),
                                                  static_cast<int>(entry % kFitWeaponColumns));
      // Lowest byte first: offset 6 lies in entry 1 with 6 % 4 = 2, so the entry is shifted by 16
      // bits.
      out[i] = static_cast<std::uint8_t>(v >> (8 * (at % 4)));
    }
    return out;
  }
  Bytes scratch;
  const ByteSpan all = BufferBytes(doc, buffer, scratch);
  if (offset < all.size()) {
    const std::size_t n = std::min(size, all.size() - offset);
    std::copy_n(all.begin() + static_cast<std::ptrdiff_t>(offset), n, out.begin());
  }
  return out;
}

// The view is built over the planner's own copy, not the caller's game, and reads it at once for
// the ammunition names; scratch_ must therefore stay declared before view_.
CellPlanner::CellPlanner(const GameDocument& start) : scratch_(start), view_(scratch_) {}

void CellPlanner::Advance(const ByteClaims& claims) {
  claims.ApplyTo(scratch_);
  // The claims may have written ammunition names straight into the bytes; without this, later
  // calibre values would be matched against the old names.
  view_.RefreshAmmoLists();
}

// Makes the write for real, reads back what it left, then undoes it. `lists_follow` is for writes
// that also rebuild the view's ammunition lists: restoring the bytes alone would leave the planned
// name in them.
template <typename Write>
CellPlan CellPlanner::Run(const CellBytes& where, Write write, bool lists_follow) {
  const Bytes before = ReadBufferRange(scratch_, where.buffer, where.offset, where.size);
  const auto restore = [&] {
    WriteBufferBytes(scratch_, where.buffer, where.offset, before);
    if (lists_follow) view_.RefreshAmmoLists();
  };
  try {
    write();
  } catch (...) {
    restore();
    throw;
  }
  CellPlan plan{where, ReadBufferRange(scratch_, where.buffer, where.offset, where.size), false};
  // Only bits the cell owns count. From 0x05 to 0x07 the difference is 0x02: a change under mask
  // 0x02, none under mask 0x01. An empty mask means whole bytes.
  for (std::size_t i = 0; i < before.size(); ++i) {
    const std::uint8_t mask = where.mask.empty() ? 0xFF : where.mask[i];
    if (((before[i] ^ plan.value[i]) & mask) != 0) plan.changes = true;
  }
  restore();
  return plan;
}

CellPlan CellPlanner::Plan(TableId t, int row, const Column& c, const Json& value, Json* shown_before) {
  const std::optional<CellBytes> where = view_.BytesOf(t, row, c);
  if (!where) throw DataError("has no such field (" + c.name + " belongs to another kind of item)");
  // An ammunition type's long name is an entry of the calibre lists: later cells may name it.
  const bool ammo_name = t == TableId::kAmmoTypes && c.slot == 1;
  std::string renamed;
  CellPlan plan = Run(*where, [&] {
    view_.Write(t, row, c, value, shown_before);
    if (ammo_name) {
      // Read inside the write, since the old name is back once Run returns; reading it back gives
      // the name as the field holds it, cuts included.
      renamed = Cp1251ToUtf8(ReadAmmoTypeName(scratch_.ExeImage, scratch_.Build(),
                                              RelationTable::kAmmoTypeLongNames, row));
    }
  }, ammo_name);
  if (ammo_name && plan.changes) view_.NoteRenamedAmmoType(row, std::move(renamed));
  return plan;
}

CellPlan CellPlanner::PlanStored(int item, const Column& c, std::int64_t stored) {
  const std::optional<CellBytes> where = view_.BytesOf(TableId::kItems, item, c);
  if (!where) throw DataError("has no such field (" + c.name + " belongs to another kind of item)");
  return Run(*where, [&] { view_.WriteStored(item, c, stored); });
}

// The weapon is checked before Run, which reads at an offset computed from it before WritePair can
// make its own checks.
CellPlan CellPlanner::PlanPair(TableId t, DevicePair p, bool present) {
  if (t == TableId::kIntegrated && !ItemHasRecord(kWeaponsTable, p.weapon)) {
    throw DataError("item " + std::to_string(p.weapon) + " is no weapon (1..69)");
  }
  if (t == TableId::kFits && (p.weapon < 0 || p.weapon >= kItemCount)) {
    throw DataError("weapon " + std::to_string(p.weapon) + " is no item (items run 0.." +
                    std::to_string(kItemCount - 1) + ")");
  }
  return Run(view_.PairBytes(t, p), [&] { view_.WritePair(t, p, present); });
}

CellPlan CellPlanner::PlanBytes(DocBuffer buffer, std::size_t offset, ByteSpan value) {
  Bytes scratch;
  const ByteSpan now = BufferBytes(scratch_, buffer, scratch);
  if (!InRange(now.size(), offset, value.size())) {
    throw DataError("bytes past the end of the " + DescribeBytes(buffer, offset, value.size()));
  }
  const CellBytes where{buffer, offset, value.size(), {}};
  // A buffer other than the matrix holds bytes as they are written: the plan is the value
  // itself (raw ranges of the executable run to megabytes: no write and read back).
  if (buffer != DocBuffer::kFitMatrix) {
    const bool changes = !std::equal(value.begin(), value.end(), now.begin() + static_cast<std::ptrdiff_t>(offset));
    return CellPlan{where, Bytes(value.begin(), value.end()), changes};
  }
  // Matrix bytes are read back after the write, so the plan holds what the entries really keep.
  return Run(where, [&] { WriteBufferBytes(scratch_, buffer, offset, value); });
}

}  // namespace tarvex::mods

namespace tarvex::mods {

// The names are indexed by the buffer's number, so they must keep DocBuffer's order. The end shown
// is the last byte itself; a size of 0 is told as one byte, as its end would fall before its
// start.
std::string DescribeBytes(DocBuffer buffer, std::size_t offset, std::size_t size) {
  const char* names[] = {"executable", "item descriptions", "shop descriptions", "device-fit matrix"};
  const auto hex = [](std::size_t v) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%08zX", v);
    return std::string(text);
  };
  std::string out = names[static_cast<std::size_t>(buffer)];
  if (size <= 1) return out + " byte " + hex(offset);
  return out + " bytes " + hex(offset) + ".." + hex(offset + size - 1);
}

}  // namespace tarvex::mods
