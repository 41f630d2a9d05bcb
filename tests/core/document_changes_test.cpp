// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/game/document_changes.h"

#include <gtest/gtest.h>

#include "core/attach/relation_tables.h"
#include "core/exe/records.h"

namespace tarvex {
namespace {

// Edits to a game document are turned into a list of changes, and these tests check what the list
// says about them. SetUp makes a zero-filled document and takes a snapshot as the baseline; a test
// then edits doc, and List compares the two afresh on each call. The baseline therefore has to be
// taken after the buffers have their sizes and before the first edit. The last test uses a whole
// document as the baseline instead and expects the same answers.
class DocumentChangesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The build is chosen first because doc.Build() on the next line depends on it for the image
    // size.
    doc.BuildIndex = 2;
    doc.ExeImage.assign(doc.Build().file_size, 0);
    doc.ItemDescBuffer.assign(kDescFileSize, 0);
    doc.ShopDescBuffer.assign(kDescFileSize, 0);
    baseline = SnapshotOf(doc);
  }
  std::vector<DocumentChange> List() const { return ListDocumentChanges(baseline, doc); }

  GameDocument doc;
  DocumentBytes baseline;
};

TEST_F(DocumentChangesTest, NothingChangedListsNothing) { EXPECT_TRUE(List().empty()); }

TEST_F(DocumentChangesTest, EachKindOfPlaceIsNamedOnce) {
  const GameBuild& b = doc.Build();
  doc.WriteField(kAllItemsTable, 5, 9, FieldType::kU8, 77);                  // Weight
  // The value 4 is 1 << 2, so one flag differs, and the change is listed under that flag's name.
  doc.WriteField(kAllItemsTable, 5, kItemFlagsOffset, FieldType::kU16, 4);   // flag bit 2
  doc.ItemDescBuffer[5 * kDescRecordSize + 2] = 'x';                         // short name
  doc.ShopDescBuffer[5 * kDescRecordSize + 200] = 'y';                       // shop description
  SetDeviceFit(doc.AttachMatrix, 5, 207);                                    // silencer fits
  // This byte lies in the weapon's record, yet it is expected as a kDeviceFit change of item 6 and
  // not as an item field.
  doc.ExeImage[RecordOffset(b, kWeaponsTable, 6) + kIntegratedMaskOffset] = 0x02;  // bipod built in
  WriteSoundName(doc.ExeImage, b, 3, "new.wav");
  const std::size_t attach = RelationTableSpan(b, RelationTable::kAttach).start;
  doc.ExeImage[attach + 4 + 2] = 9;                                          // Attach 1, column 2
  WriteAmmoTypeName(doc.ExeImage, b, RelationTable::kAmmoTypeLongNames, 1, "NEW");
  doc.ExeImage[100] = 0xAB;                                                  // no field there

  const auto list = List();
  // Place and index are compared first, in list order. That order is by kind of place, not by time
  // of edit: the shop text was written after the weight but is listed before it.
  std::vector<std::pair<ChangePlace, int>> got;
  for (const DocumentChange& c : list) got.push_back({c.place, c.index});
  const std::vector<std::pair<ChangePlace, int>> want = {
      {ChangePlace::kItemText, 5},       {ChangePlace::kItemText, 5},
      {ChangePlace::kItemField, 5},      {ChangePlace::kItemField, 5},
      {ChangePlace::kDeviceFit, 5},      {ChangePlace::kDeviceFit, 6},
      {ChangePlace::kSoundName, 3},      {ChangePlace::kRelationEntry, 2},
      {ChangePlace::kAmmoTypeName, 1},   {ChangePlace::kOtherBytes, -1}};
  // Stops the test on a mismatch, since the checks below index the list up to 9.
  ASSERT_EQ(got, want);
  // Both text changes have the same place and index; part tells them apart, 0 for the short name
  // and 4 for the shop description.
  EXPECT_EQ(list[0].part, 0);
  EXPECT_EQ(list[1].part, 4);
  EXPECT_STREQ(list[2].field->name, "Weight");
  EXPECT_EQ(list[2].after, 77);
  EXPECT_STREQ(list[3].field->name, "ItemWaterDamages");
  EXPECT_EQ(list[4].after, 1);
  EXPECT_EQ(list[5].part, 3);  // Bipod's row
  // For a built-in device the value is the mask byte 0x02 itself, while the plain fit above
  // reports 1.
  EXPECT_EQ(list[5].after, 2);
  EXPECT_EQ(list[7].part, 2);
  EXPECT_EQ(list[7].after, 9);
  EXPECT_EQ(list[8].part, 2);
  EXPECT_EQ(list[9].offset, 100u);
  EXPECT_EQ(list[9].size, 1u);
}

TEST_F(DocumentChangesTest, BytesBackAsTheyWereAreNoChange) {
  doc.WriteField(kAllItemsTable, 5, 9, FieldType::kU8, 77);
  // The buffers start as zeros, so writing 0 restores the original byte.
  doc.WriteField(kAllItemsTable, 5, 9, FieldType::kU8, 0);
  SetDeviceFit(doc.AttachMatrix, 5, 207);
  // The arguments are in a different order from SetDeviceFit: here the item, 5, comes last.
  ClearDeviceFit(doc.AttachMatrix, 0, 5);
  EXPECT_TRUE(List().empty());
}

// The game as opened, kept as a document, lists the same as its snapshot; whether there is any
// change is answered alike, also when the only change lies past every item.
TEST_F(DocumentChangesTest, ADocumentAsBaselineListsAsItsSnapshot) {
  const GameDocument opened = doc;
  using Edit = void (*)(GameDocument&);
  // The first edit does nothing and serves as the unchanged case; the others each touch a
  // different kind of data.
  const Edit edits[] = {
      [](GameDocument&) {},
      [](GameDocument& d) { d.WriteField(kAllItemsTable, 350, 9, FieldType::kU8, 77); },
      [](GameDocument& d) { d.ShopDescBuffer[7 * kDescRecordSize + 200] = 'y'; },
      [](GameDocument& d) { SetDeviceFit(d.AttachMatrix, 9, 207); },
      [](GameDocument& d) { WriteSoundName(d.ExeImage, d.Build(), 3, "new.wav"); },
      [](GameDocument& d) { d.ExeImage[100] = 0xAB; },
      [](GameDocument& d) { d.PendingPictures["Interface/x.sti"] = Bytes{1, 2}; },
  };
  for (std::size_t k = 0; k < std::size(edits); ++k) {
    SCOPED_TRACE(k);
    // Starting again from the opened state keeps the edits from adding up, so each is judged
    // alone.
    doc = opened;
    edits[k](doc);
    const std::vector<DocumentChange> listed = List();
    const std::vector<DocumentChange> in_place = ListDocumentChanges(opened, doc);
    ASSERT_EQ(in_place.size(), listed.size());
    for (std::size_t i = 0; i < listed.size(); ++i) {
      EXPECT_EQ(in_place[i].place, listed[i].place);
      EXPECT_EQ(in_place[i].offset, listed[i].offset);
      EXPECT_EQ(in_place[i].file, listed[i].file);
    }
    EXPECT_EQ(AnyDocumentChange(opened, doc), !listed.empty());
    // Without this check, two lists that both missed an edit would still agree. Only edit 0 may
    // list nothing.
    EXPECT_EQ(listed.empty(), k == 0);
  }
}

}  // namespace
}  // namespace tarvex
