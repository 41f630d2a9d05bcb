// SPDX-License-Identifier: GPL-3.0-or-later
// Bytes as mod files carry them: the pairs as written ("0A FF") and every other spacing read
// alike, anything that is not pairs of hexadecimal digits refused with the text named.
#include <gtest/gtest.h>

#include "mods/data_error.h"
#include "mods/hex_bytes.h"

namespace tarvex::mods {
namespace {

TEST(HexBytes, ReadsPairsWithBlanksAnywhereBetweenThem) {
  const struct {
    const char* text;
    Bytes bytes;
  } cases[] = {
      {"", {}},
      {"0A", {0x0A}},
      {"0A FF 3c", {0x0A, 0xFF, 0x3C}},
      {"0AFF3C", {0x0A, 0xFF, 0x3C}},
      {" 0A  FF 3C ", {0x0A, 0xFF, 0x3C}},
      {"0A FF3C 01", {0x0A, 0xFF, 0x3C, 0x01}},
  };
  for (const auto& c : cases) EXPECT_EQ(HexBytes(Json(c.text)), c.bytes) << c.text;
  const Bytes all = {0x00, 0x7F, 0x80, 0xAB, 0xFF};
  EXPECT_EQ(HexText(all), "00 7F 80 AB FF");
  EXPECT_EQ(HexBytes(Json(HexText(all))), all);
}

TEST(HexBytes, RefusesWhatIsNoPairOfDigitsNamingTheText) {
  for (const char* text : {"0", "0A F", "0A 0G 01", "0A,FF", "0 A", "0A FF 3C x"}) {
    try {
      HexBytes(Json(text));
      ADD_FAILURE() << text;
    } catch (const DataError& e) {
      EXPECT_NE(std::string(e.what()).find(std::string("not \"") + text + "\""), std::string::npos) << e.what();
    }
  }
  EXPECT_THROW(HexBytes(Json(12)), DataError);
}

}  // namespace
}  // namespace tarvex::mods
