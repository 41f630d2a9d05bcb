// SPDX-License-Identifier: GPL-3.0-or-later
// A cell's write (or a mod entry's value) worked out against the game as it was opened,
// without making it: the bytes it would leave, so that the writes of a whole file can be
// checked against each other before any is made. Every plan starts from the same state (the
// game, moved on only by Advance), so the order of the cells does not matter and a value that
// equals the game's plans no change.
#pragma once

#include "mods/game_tables.h"

namespace tarvex {
class ByteClaims;
}

namespace tarvex::mods {

struct CellPlan {
  CellBytes bytes;
  Bytes value;   // the bytes after the write
  bool changes;  // whether they differ from the game's in the bits the cell sets
};

class CellPlanner {
 public:
  explicit CellPlanner(const GameDocument& start);

  // The game as it was opened (and moved on by Advance).
  const GameView& View() const { return view_; }
  GameView& View() { return view_; }
  // Makes the claimed writes part of the game later plans start from.
  void Advance(const ByteClaims& claims);
  // The planner's own copy of the game, taken out; nothing is planned after.
  GameDocument TakeGame() { return std::move(scratch_); }

  // Throws DataError as GameView::Write does, and for a row without the field.
  // `shown_before`, when given, receives the cell's value in the game planned against.
  CellPlan Plan(TableId t, int row, const Column& c, const Json& value, Json* shown_before = nullptr);
  CellPlan PlanStored(int item, const Column& c, std::int64_t stored);
  CellPlan PlanPair(TableId t, DevicePair p, bool present);
  // Bytes as they are; throws DataError past the buffer's end.
  CellPlan PlanBytes(DocBuffer buffer, std::size_t offset, ByteSpan value);

 private:
  template <typename Write>
  CellPlan Run(const CellBytes& where, Write write, bool lists_follow = false);

  // The game planned against; each plan writes here and puts the bytes back.
  GameDocument scratch_;
  GameView view_;
};

// The bytes of one buffer of a document (the fit matrix as its little-endian entries).
Bytes ReadBufferRange(const GameDocument& doc, DocBuffer buffer, std::size_t offset, std::size_t size);

}  // namespace tarvex::mods

namespace tarvex::mods {

// "executable byte 0x0002A1F3", "item descriptions bytes 0x00000C80..0x00000C83", ...
std::string DescribeBytes(DocBuffer buffer, std::size_t offset, std::size_t size);

}  // namespace tarvex::mods
