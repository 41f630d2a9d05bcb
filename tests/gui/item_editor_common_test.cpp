// SPDX-License-Identifier: GPL-3.0-or-later
// CommonProp and the flag boxes of ItemProperties, edited through their controls.
#include "item_editor_fixture.h"

namespace tarvex::testing {
namespace {

using B = std::vector<std::uint8_t>;
constexpr TableEntry kItems = kAllItemsTable;
constexpr TableEntry kStock = kStockTable;

class CommonTypingTest : public ItemEditorTest, public ::testing::WithParamInterface<TypedCase> {};

// ExpectTyping shows the item a second time before the last comparison, so that text comes from
// the stored bytes and not from the keys typed.
TEST_P(CommonTypingTest, StoresTheLowBitsAndShowsThemAgain) { ExpectTyping(GetParam()); }

// The stored bytes are the low bits of the typed number, lowest byte first. 300 is 0x12C and
// leaves 0x2C, which is 44; 70000 is 0x11170 and leaves 0x1170, which is 4464. -10 wraps to 246
// and stays 246 when shown, because Weight is read back unsigned. Cases that begin with a sign
// expect one error, for the sign standing alone after the first key.
INSTANTIATE_TEST_SUITE_P(
    Boxes, CommonTypingTest,
    ::testing::Values(TypedCase{"Weight", 5, "300", kItems, 9, B{44}, "44"},
                      TypedCase{"Weight", 0, "-10", kItems, 9, B{246}, "246", 1},
                      TypedCase{"Price", 200, "6000", kItems, 12, B{0x70, 0x17}, "6000"},
                      TypedCase{"Price", 350, "70000", kItems, 12, B{0x70, 0x11}, "4464"},
                      TypedCase{"Size", 75, "250", kItems, 10, B{250}, "250"},
                      TypedCase{"SpecOffset", 140, "999", kItems, 4, B{0xE7}, "231"},
                      TypedCase{"MirandoStock", 170, "100", kStock, 0, B{100}, "100"},
                      TypedCase{"MirandoUsedStock", 350, "+1", kStock, 1, B{1}, "1", 1},
                      TypedCase{"SoundType", 1, "77", kItems, 6, B{77}, "77"},
                      TypedCase{"Unknown13", 69, "-1", kItems, 11, B{0xFF}, "255", 1},
                      TypedCase{"Unknown14", 300, "256", kItems, 17, B{0}, "0"}));

TEST_F(ItemEditorTest, PictureShowsTheItemAgainAfterEveryKeystroke) {
  Select(12);
  Type("Picture", QStringLiteral("300"));
  // Each key stores a byte and shows the item: 3, then 30, then 300 cut to its low byte, 44.
  EXPECT_EQ(host_.reshows, 3);
  EXPECT_EQ(host_.edits, 3);
  EXPECT_EQ(Field(kItems, 12, 8, FieldType::kU8), 44);
  EXPECT_EQ(Box("Picture")->text(), QStringLiteral("44")) << "replaced at once by the stored byte";
  EXPECT_EQ(editor_->PictureText(), QStringLiteral("44"));
  // The host's reshow runs Show, which clears the guard while filling and sets it at the end. Were
  // it left clear, the arrow press below would write nothing.
  EXPECT_TRUE(host_.guard) << "the reshow leaves the guard set";

  ClickArrow("UpDnPicture", true);
  EXPECT_EQ(Field(kItems, 12, 8, FieldType::kU8), 45);
  EXPECT_EQ(Box("Picture")->text(), QStringLiteral("45"));
  EXPECT_EQ(host_.reshows, 4);
}

struct ArrowCase {
  const char* spin;
  const char* box;
  int offset;
  FieldType type;
  std::int64_t start;
  int presses;  // positive: up arrow, negative: down arrow
  B stored;
  const char* shown;
};

// Readable case names in the test list.
void PrintTo(const ArrowCase& c, std::ostream* os) { *os << c.spin << " x " << c.presses; }

class CommonArrowTest : public ItemEditorTest, public ::testing::WithParamInterface<ArrowCase> {};

// The read-only boxes change only through their arrows; each step is one edit.
TEST_P(CommonArrowTest, ArrowsStepWithinTheRangeAndStore) {
  const ArrowCase& c = GetParam();
  Poke(kItems, 30, c.offset, c.type, c.start);
  Select(30);
  for (int i = 0; i < std::abs(c.presses); ++i) ClickArrow(c.spin, c.presses > 0);
  EXPECT_EQ(BytesAt(kItems, 30, c.offset, static_cast<int>(c.stored.size())), c.stored);
  EXPECT_EQ(Box(c.box)->text(), QString::fromLatin1(c.shown));
  Select(30);
  EXPECT_EQ(Box(c.box)->text(), QString::fromLatin1(c.shown));
}

// Three cases press past a limit: Repaire stops at 99, Progress at 1 and Graphic1 at 10.
// Durability is signed, so five steps below 0 give -5, stored as 0xFB. Price gains 10 in two
// presses, so its step is larger than one.
INSTANTIATE_TEST_SUITE_P(
    Spins, CommonArrowTest,
    ::testing::Values(ArrowCase{"UpDnDur", "Durability", 15, FieldType::kI8, 0, -5, B{0xFB}, "-5"},
                      ArrowCase{"UpDnRepaire", "Repaire", 16, FieldType::kI8, 97, 4, B{99}, "99"},
                      ArrowCase{"UpDnProgress", "Progress", 14, FieldType::kU8, 2, -3, B{1}, "1"},
                      ArrowCase{"UpDnGraphic1", "Graphic1", 7, FieldType::kU8, 9, 3, B{10}, "10"},
                      ArrowCase{"UpDnPrice", "Price", 12, FieldType::kU16, 5990, 2, B{0x70, 0x17},
                                "6000"}));

TEST_F(ItemEditorTest, WeightArrowsReachMinusTenStoredAs246) {
  Poke(kItems, 4, 9, FieldType::kU8, 0);
  Select(4);
  for (int i = 0; i < 12; ++i) ClickArrow("UpDnWeight", false);
  // The box still holds the text set by the arrows. Showing the item again would turn it into 246,
  // the unsigned reading of the stored byte.
  EXPECT_EQ(Box("Weight")->text(), QStringLiteral("-10"));
  EXPECT_EQ(Field(kItems, 4, 9, FieldType::kU8), 246);
  EXPECT_EQ(host_.edits, 10) << "the arrows stop at the minimum and raise nothing there";
  QTest::keyClick(Box("Weight"), Qt::Key_Up);
  EXPECT_EQ(Field(kItems, 4, 9, FieldType::kU8), 247);
}

TEST_F(ItemEditorTest, ReadOnlyBoxesRefuseTyping) {
  Select(30);
  const Bytes before = doc_.ExeImage;
  for (const char* box : {"Progress", "Durability", "Repaire", "Graphic1"}) {
    const QString shown = Box(box)->text();
    Type(box, QStringLiteral("5"));
    EXPECT_EQ(Box(box)->text(), shown) << box;
  }
  EXPECT_EQ(doc_.ExeImage, before);
  EXPECT_EQ(host_.edits, 0);
}

TEST_F(ItemEditorTest, TextThatIsNoNumberIsReportedCountedAndNotWritten) {
  Select(40);
  const Bytes before = doc_.ExeImage;
  // The last text is one more than 2147483647, the largest signed 32-bit number.
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"", "'' is not a valid integer value"},
      {"-", "'-' is not a valid integer value"},
      {"12a", "'12a' is not a valid integer value"},
      {" 5", "' 5' is not a valid integer value"},
      {"2147483648", "'2147483648' is not a valid integer value"},
  };
  // A refused text still counts as an edit, so the expected count rises with each case although
  // the image stays the same.
  int edits = 0;
  for (const auto& c : cases) {
    host_.errors.clear();
    // Both ways change the text once and so give one report and one edit. Typed key by key, 12a
    // would count three edits.
    if (c.text[0] == '\0')
      Clear("Weight");
    else
      Paste("Weight", QString::fromUtf8(c.text));
    EXPECT_EQ(host_.errors, QStringList{QString::fromUtf8(c.message)});
    EXPECT_EQ(host_.edits, ++edits) << c.text;
    EXPECT_EQ(window_.focusWidget(), Box("Weight")) << "the report leaves the focus in the box";
  }
  EXPECT_EQ(doc_.ExeImage, before);

  // Picture reports the same way and does not show the item again.
  Clear("Picture");
  EXPECT_EQ(host_.reshows, 0);
  EXPECT_EQ(doc_.ExeImage, before);
}

TEST_F(ItemEditorTest, ItemClassChoiceStoresItsBit) {
  // The entries tried up to 16 store 1 shifted left by the entry, so entry 10 gives 0x400. Entries
  // 17 and 18 jump to bits 28 and 29.
  const struct {
    int entry;
    std::uint32_t value;
  } cases[] = {{0, 1}, {1, 2}, {10, 0x400}, {16, 65536}, {17, 0x10000000}, {18, 0x20000000}};
  Select(90);
  for (const auto& c : cases) {
    Choose("ItemClass", c.entry);
    EXPECT_EQ(Field(kItems, 90, 0, FieldType::kU32), c.value) << c.entry;
    Select(90);
    EXPECT_EQ(List("ItemClass")->currentIndex(), c.entry);
  }
  EXPECT_EQ(host_.edits, static_cast<int>(std::size(cases)));
}

TEST_F(ItemEditorTest, ItemClassShowsTheHighestBitAndKeepsItsEntryForOtherValues) {
  // 3 has bits 0 and 1 set and shows the higher, entry 1. Bits 28 and 29 together match no entry
  // although each has its own, and 0x20000 is bit 17, in the gap between entries 16 and 17.
  const struct {
    std::uint32_t value;
    int shown;  // after an item whose class shows entry 4
  } cases[] = {{3, 1}, {0x8000, 15}, {0x10000, 16},   {0x20000000, 18},
               {0, 4}, {0x20000, 4}, {0x30000000, 4}, {0x80000000, 4}};
  Poke(kItems, 1, 0, FieldType::kU32, 0x10);
  for (const auto& c : cases) {
    // Item 1 holds bit 4, so showing it puts the list back on entry 4 before each case. Without
    // that, a kept entry could be one left by the case before.
    Select(1);
    Poke(kItems, 2, 0, FieldType::kU32, c.value);
    Select(2);
    EXPECT_EQ(List("ItemClass")->currentIndex(), c.shown) << std::hex << c.value;
  }
}

TEST_F(ItemEditorTest, CursorMapsBothWays) {
  const struct {
    int entry;
    std::uint8_t stored;
  } chosen[] = {{0, 0}, {4, 4}, {5, 14}, {14, 23}};
  Select(7);
  for (const auto& c : chosen) {
    Choose("CursorType", c.entry);
    EXPECT_EQ(Field(kItems, 7, 5, FieldType::kU8), c.stored) << c.entry;
  }
  // The two directions are not exact inverses. Stored 5 and stored 14 both show entry 5, but
  // choosing entry 5 writes 14, nine more than its number, just as entry 14 writes 23.
  const struct {
    std::uint8_t stored;
    int shown;
  } shown[] = {{5, 5}, {6, 6}, {7, -1}, {8, -1}, {14, 5}, {23, 14}, {24, -1}, {255, -1}};
  for (const auto& c : shown) {
    Poke(kItems, 7, 5, FieldType::kU8, c.stored);
    Select(7);
    EXPECT_EQ(List("CursorType")->currentIndex(), c.shown) << int{c.stored};
  }
}

TEST_F(ItemEditorTest, EachFlagBoxTogglesOnlyItsBit) {
  // This pattern has eight bits set and eight clear, so the first click ticks some boxes and
  // unticks others.
  const std::uint16_t start = 0xA55A;
  Poke(kItems, 222, 18, FieldType::kU16, start);
  Select(222);
  // The position in this list is the bit number, so its order must follow the bits of the field.
  const char* const boxes[] = {"ItemDamageable",
                               "ItemRepairable",
                               "ItemWaterDamages",
                               "ItemMetal",
                               "ItemSinks",
                               "ItemShowStatus",
                               "ItemHiddenAddon",
                               "ItemTwoHanded",
                               "ItemNotBuyable",
                               "ItemAttachment",
                               "ItemBiggunlist",
                               "ItemNotEditor",
                               "ItemDefaultUndroppable",
                               "ItemUnaerodynamic",
                               "ItemElectronic",
                               "ItemInseparable"};
  const Bytes before = doc_.ExeImage;
  for (int bit = 0; bit < 16; ++bit) {
    EXPECT_EQ(Flag(boxes[bit])->isChecked(), ((start >> bit) & 1) != 0) << boxes[bit];
    Tick(boxes[bit]);
    // XOR gives the expected word whichever way the box went: bit 0 turns 0xA55A into 0xA55B, bit
    // 1 turns it into 0xA558.
    EXPECT_EQ(Field(kItems, 222, 18, FieldType::kU16), start ^ (1 << bit)) << boxes[bit];
    Tick(boxes[bit]);
    EXPECT_EQ(Field(kItems, 222, 18, FieldType::kU16), start);
  }
  EXPECT_EQ(doc_.ExeImage, before);
  EXPECT_EQ(host_.edits, 32) << "ticking and unticking counts two edits";
}

}  // namespace
}  // namespace tarvex::testing
