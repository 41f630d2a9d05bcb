// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/game/edit_history.h"

#include <gtest/gtest.h>

#include "core/game/document_bytes.h"
#include "core/game/document_changes.h"

namespace tarvex {
namespace {

// A small document: the history only looks at its four buffers.
class EditHistoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    doc.ExeImage.assign(4096, 0x11);
    doc.ItemDescBuffer.assign(kDescFileSize, 0x22);
    doc.ShopDescBuffer.assign(kDescFileSize, 0x33);
    history.Reset(doc);
    original = SnapshotOf(doc);
  }
  bool Commit(const std::string& key = "box") { return history.Commit(doc, key, {}); }
  void ExpectDoc(const DocumentBytes& want) {
    const DocumentBytes now = SnapshotOf(doc);
    for (DocBuffer b : kDocBuffers) EXPECT_TRUE(now[b] == want[b]) << static_cast<int>(b);
  }

  GameDocument doc;
  EditHistory history;
  DocumentBytes original;
};

TEST_F(EditHistoryTest, UndoAndRedoEveryBufferExactly) {
  doc.ExeImage[10] = 1;
  doc.ExeImage[4000] = 2;
  ASSERT_TRUE(Commit("a"));
  doc.ItemDescBuffer[800 * 5 + 3] = 9;
  doc.ShopDescBuffer[0] = 8;
  ASSERT_TRUE(Commit("b"));
  SetDeviceFit(doc.AttachMatrix, 5, 207);
  ASSERT_TRUE(Commit("c"));
  const DocumentBytes edited = SnapshotOf(doc);
  EXPECT_EQ(history.UndoCount(), 3u);

  while (history.CanUndo()) ASSERT_NE(history.Undo(doc), nullptr);
  ExpectDoc(original);
  EXPECT_FALSE(DeviceFits(doc.AttachMatrix, 5, 207));
  while (history.CanRedo()) ASSERT_NE(history.Redo(doc), nullptr);
  ExpectDoc(edited);
  EXPECT_TRUE(DeviceFits(doc.AttachMatrix, 5, 207));
}

TEST_F(EditHistoryTest, KeystrokesWithOneKeyMakeOneStepOthersDoNot) {
  for (std::uint8_t c : {'a', 'b', 'c'}) {
    doc.ItemDescBuffer[doc.ItemDescBuffer.size() - 1 - c] = c;
    ASSERT_TRUE(Commit("ShortName|0|6"));
  }
  doc.ExeImage[7] = 7;
  ASSERT_TRUE(Commit("Weight|0|6"));
  EXPECT_EQ(history.UndoCount(), 2u);
  history.Undo(doc);
  history.Undo(doc);
  ExpectDoc(original);
  EXPECT_FALSE(history.CanUndo());
}

TEST_F(EditHistoryTest, TypingBackToTheOriginalLeavesNoStep) {
  doc.ExeImage[5] = 0x42;
  Commit();
  doc.ExeImage[5] = 0x11;
  Commit();
  EXPECT_FALSE(history.CanUndo());
}

TEST_F(EditHistoryTest, SealedStepsAndNewEditsAfterUndo) {
  doc.ExeImage[1] = 1;
  Commit();
  history.Seal();
  doc.ExeImage[2] = 2;
  Commit();
  EXPECT_EQ(history.UndoCount(), 2u);
  history.Undo(doc);
  EXPECT_TRUE(history.CanRedo());
  doc.ExeImage[3] = 3;  // a new edit drops what was undone
  Commit();
  EXPECT_FALSE(history.CanRedo());
  EXPECT_EQ(doc.ExeImage[2], 0x11);
}

TEST_F(EditHistoryTest, RebaseTakesBytesWithoutAStep) {
  doc.ExeImage[100] = 5;
  history.Rebase(doc);
  EXPECT_FALSE(Commit());
  doc.ExeImage[101] = 6;
  Commit();
  history.Undo(doc);
  EXPECT_EQ(doc.ExeImage[100], 5);  // the rebased byte is not undone
  EXPECT_EQ(doc.ExeImage[101], 0x11);
}

// The bytes the history starts from may be shared (with the list of changes' baseline):
// recording, undoing and redoing never write into them.
TEST_F(EditHistoryTest, SharedStartIsNeverWritten) {
  auto shared = std::make_shared<const DocumentBytes>(SnapshotOf(doc));
  history.Reset(shared);
  doc.ExeImage[10] = 1;
  SetDeviceFit(doc.AttachMatrix, 5, 207);
  ASSERT_TRUE(Commit("a"));
  history.Undo(doc);
  ExpectDoc(original);
  history.Redo(doc);
  EXPECT_EQ(doc.ExeImage[10], 1);
  for (DocBuffer b : kDocBuffers) EXPECT_TRUE((*shared)[b] == original[b]) << static_cast<int>(b);

  doc.ExeImage[20] = 2;  // a rebase onto shared bytes after a save, then more edits
  auto saved = std::make_shared<const DocumentBytes>(SnapshotOf(doc));
  history.Rebase(saved);
  doc.ExeImage[30] = 3;
  ASSERT_TRUE(Commit("b"));
  history.Undo(doc);
  history.Undo(doc);
  EXPECT_EQ(doc.ExeImage[10], 0x11);
  EXPECT_EQ(doc.ExeImage[20], 2);  // the rebased byte is not undone
  EXPECT_EQ((*saved)[DocBuffer::kExe][30], 0x11);
  EXPECT_EQ((*saved)[DocBuffer::kExe][10], 1);
}

TEST(DiffBytes, JoinsCloseDifferencesAndSkipsEqualBlocks) {
  Bytes a(10000, 0), b(10000, 0);
  b[0] = 1;
  b[3] = 1;       // joins with byte 0
  b[5000] = 1;    // far away: its own range
  b[9999] = 1;    // the last byte
  std::vector<ByteRange> ranges;
  DiffBytes(a, b, ranges);
  ASSERT_EQ(ranges.size(), 3u);
  EXPECT_EQ(ranges[0].offset, 0u);
  EXPECT_EQ(ranges[0].size, 4u);
  EXPECT_EQ(ranges[1].offset, 5000u);
  EXPECT_EQ(ranges[1].size, 1u);
  EXPECT_EQ(ranges[2].offset, 9999u);
  ranges.clear();
  DiffBytes(a, a, ranges);
  EXPECT_TRUE(ranges.empty());
}

// Replaced pictures are whole files: a step puts each back as it was (or not pending at all),
// steps of one key join, and the list of changes names each file that differs.
TEST_F(EditHistoryTest, PendingPictureFilesUndoRedoAndAreListed) {
  const std::string big = "\\Data\\Bigitems\\GUN05.sti", small = "\\Data\\Interface\\mdguns.sti";
  doc.PendingPictures[big] = Bytes(100, 1);
  ASSERT_TRUE(Commit("big"));
  doc.PendingPictures[big] = Bytes(120, 2);  // the same picture replaced again: one step
  ASSERT_TRUE(Commit("big"));
  history.Seal();
  doc.PendingPictures[small] = Bytes(50, 3);
  ASSERT_TRUE(Commit("small"));
  EXPECT_EQ(history.UndoCount(), 2u);

  std::vector<DocumentChange> changes = ListDocumentChanges(original, doc);
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[0].place, ChangePlace::kPictureFile);
  EXPECT_EQ(changes[0].file, big);
  EXPECT_EQ(changes[1].file, small);

  ASSERT_NE(history.Undo(doc), nullptr);
  EXPECT_FALSE(doc.PendingPictures.contains(small));
  ASSERT_NE(history.Undo(doc), nullptr);
  EXPECT_TRUE(doc.PendingPictures.empty());
  EXPECT_TRUE(ListDocumentChanges(original, doc).empty());
  ASSERT_NE(history.Redo(doc), nullptr);
  EXPECT_EQ(doc.PendingPictures.at(big), Bytes(120, 2));
  EXPECT_FALSE(Commit("other"));  // the shadow follows undo and redo: nothing new
}

}  // namespace
}  // namespace tarvex
