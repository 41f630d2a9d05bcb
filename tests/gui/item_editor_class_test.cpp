// SPDX-License-Identifier: GPL-3.0-or-later
// The armour, explosive and ammunition-clip pages.
#include "item_editor_fixture.h"

namespace tarvex::testing {
namespace {

using B = std::vector<std::uint8_t>;

// Checks that the controls of these pages write one byte into the right table of the executable's
// image and show it again when the item is selected anew. Typed boxes keep the low byte of the
// number, while lists map an entry to a stored value that may differ from its position. The
// parameterised tests go from control to document; the later ones poke bytes first and then select
// the item, because selecting is what fills the page.
class ClassTypingTest : public ItemEditorTest, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(ClassTypingTest, StoresTheLowByteAndShowsItAgain) { ExpectTyping(GetParam()); }

// Numbers past a byte wrap: 300 is 256 + 44 and comes back as 44, 1000 is 3 * 256 + 232 and comes
// back as 232, and -1 is stored as 255.
INSTANTIATE_TEST_SUITE_P(
    Boxes, ClassTypingTest,
    ::testing::Values(TypedCase{"ArmourStr", 161, "100", kArmourTable, 1, B{100}, "100"},
                      TypedCase{"ArmourDur", 199, "300", kArmourTable, 2, B{44}, "44"},
                      TypedCase{"ExpDamage", 131, "250", kExplosivesTable, 1, B{250}, "250"},
                      TypedCase{"ExpBreath", 159, "55", kExplosivesTable, 2, B{55}, "55"},
                      TypedCase{"ExpRange", 140, "12", kExplosivesTable, 3, B{12}, "12"},
                      TypedCase{"ExpVolume", 140, "-1", kExplosivesTable, 4, B{255}, "255", 1},
                      TypedCase{"Stability", 140, "0", kExplosivesTable, 5, B{0}, "0"},
                      TypedCase{"Animation", 150, "20", kExplosivesTable, 6, B{20}, "20"},
                      TypedCase{"ClipSizeA", 71, "250", kAmmoClipsTable, 1, B{250}, "250"},
                      TypedCase{"ClipSizeA", 129, "1000", kAmmoClipsTable, 1, B{0xE8}, "232"}));

// One choice in a list and the single byte it must leave at the offset within the item's entry of
// the table. The entry and the stored value are separate fields because the mapping is not always
// one to one.
struct ClassChoiceCase {
  const char* list;
  int item;
  TableEntry table;
  int offset;
  int entry;
  std::uint8_t stored;
  int shown;  // the entry shown when the item is shown again
};

// Readable case names in the test list.
void PrintTo(const ClassChoiceCase& c, std::ostream* os) { *os << c.list << " entry " << c.entry; }

class ClassChoiceTest : public ItemEditorTest,
                        public ::testing::WithParamInterface<ClassChoiceCase> {};

TEST_P(ClassChoiceTest, ChoosingStoresTheMappedValue) {
  const ClassChoiceCase& c = GetParam();
  // ClipType takes its entries from these names and holds one more than there are names, so two
  // names are needed for entry 2 to exist.
  editor_->SetAmmoTypeNames({QStringLiteral("9mm"), QStringLiteral("5.45mm")});
  Select(c.item);
  // The page is found through the list's parent, so a case needs no page name, but the list must
  // sit directly on its page.
  OpenPage(List(c.list)->parentWidget()->objectName().toUtf8().constData());
  // Copied after the selection, so that the comparison covers the choice alone.
  const Bytes before = doc_.ExeImage;
  Choose(c.list, c.entry);
  EXPECT_EQ(BytesAt(c.table, c.item, c.offset, 1), B{c.stored});
  ExpectOnlyFieldChanged(before, c.table, c.item, c.offset, 1);
  EXPECT_EQ(host_.edits, 1);
  // Selecting again reloads the list from the document, so the entry shown comes from the stored
  // byte and not from the click.
  Select(c.item);
  EXPECT_EQ(List(c.list)->currentIndex(), c.shown);
}

// The rows where entry and value part are the telling ones: ArmourType entry 3 stores 4, and
// ClipKind entries 5 and 7 store 9 and 11.
INSTANTIATE_TEST_SUITE_P(
    Lists, ClassChoiceTest,
    ::testing::Values(ClassChoiceCase{"ArmourType", 170, kArmourTable, 0, 0, 0, 0},
                      ClassChoiceCase{"ArmourType", 170, kArmourTable, 0, 2, 2, 2},
                      ClassChoiceCase{"ArmourType", 170, kArmourTable, 0, 3, 4, 3},
                      ClassChoiceCase{"ExpType", 135, kExplosivesTable, 0, 7, 7, 7},
                      ClassChoiceCase{"ExpType", 135, kExplosivesTable, 0, 5, 5, 5},
                      ClassChoiceCase{"ClipKind", 80, kAmmoClipsTable, 2, 4, 4, 4},
                      ClassChoiceCase{"ClipKind", 80, kAmmoClipsTable, 2, 5, 9, 5},
                      ClassChoiceCase{"ClipKind", 80, kAmmoClipsTable, 2, 7, 11, 7},
                      ClassChoiceCase{"ClipType", 80, kAmmoClipsTable, 0, 0, 0, 0},
                      ClassChoiceCase{"ClipType", 80, kAmmoClipsTable, 0, 2, 2, 2}));

// The reverse mapping, from byte to entry. Several bytes can share an entry: ArmourType shows
// entry 3 for 3, 4 and 255, and ClipKind shows entry 1 for 5. A value with no entry gives -1,
// nothing selected, as with ClipType 2 when only one name is set.
TEST_F(ItemEditorTest, ClassValuesShowTheirEntryOrNone) {
  editor_->SetAmmoTypeNames({QStringLiteral("9mm")});
  const struct {
    const char* list;
    int item;
    TableEntry table;
    int offset;
    std::uint8_t stored;
    int shown;
  } cases[] = {
      {"ArmourType", 180, kArmourTable, 0, 3, 3},    {"ArmourType", 180, kArmourTable, 0, 4, 3},
      {"ArmourType", 180, kArmourTable, 0, 255, 3},  {"ArmourType", 180, kArmourTable, 0, 1, 1},
      {"ClipKind", 100, kAmmoClipsTable, 2, 9, 5},   {"ClipKind", 100, kAmmoClipsTable, 2, 5, 1},
      {"ClipKind", 100, kAmmoClipsTable, 2, 8, 4},   {"ClipKind", 100, kAmmoClipsTable, 2, 11, 7},
      {"ClipKind", 100, kAmmoClipsTable, 2, 12, -1}, {"ExpType", 145, kExplosivesTable, 0, 8, -1},
      {"ClipType", 100, kAmmoClipsTable, 0, 1, 1},   {"ClipType", 100, kAmmoClipsTable, 0, 2, -1},
  };
  for (const auto& c : cases) {
    Poke(c.table, c.item, c.offset, FieldType::kU8, c.stored);
    Select(c.item);
    EXPECT_EQ(List(c.list)->currentIndex(), c.shown) << c.list << " " << int{c.stored};
  }
}

// A stored 5 to 8 shows entries 1 to 4 and becomes 1 to 4 when chosen again; a stored 3
// shows "Creature Hide" and becomes 4.
TEST_F(ItemEditorTest, ChoosingTheShownEntryAgainNormalisesTheStoredKind) {
  Poke(kAmmoClipsTable, 90, 2, FieldType::kU8, 6);
  Poke(kArmourTable, 190, 0, FieldType::kU8, 3);
  Select(90);
  OpenPage("AmmoTab");
  // The index does not change here, so the store must follow the user's pick and not a change of
  // index. The poked 6 shows as entry 2, and picking that writes 2.
  Choose("ClipKind", List("ClipKind")->currentIndex());
  EXPECT_EQ(Field(kAmmoClipsTable, 90, 2, FieldType::kU8), 2);
  Select(190);
  OpenPage("ArmorTab");
  Choose("ArmourType", List("ArmourType")->currentIndex());
  EXPECT_EQ(Field(kArmourTable, 190, 0, FieldType::kU8), 4);
}

}  // namespace
}  // namespace tarvex::testing
