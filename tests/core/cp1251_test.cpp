// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/base/cp1251.h"

#include <gtest/gtest.h>

namespace tarvex {
namespace {

TEST(Cp1251, EveryByteSurvivesTheRoundTripThroughUtf8) {
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  const std::string utf8 = Cp1251ToUtf8(all);
  EXPECT_EQ(Utf8ToCp1251(utf8), all);
  EXPECT_EQ(Cp1251ToUtf8("\xC0\xFF\xA8\xB8\x98"), "АяЁё\xC2\x98");
}

TEST(Cp1251, TextThatIsNotUtf8OrOutsideTheCodePageIsRefusedWithItsPosition) {
  struct Case {
    std::string utf8;
    std::size_t bad;
  };
  for (const Case& c : {Case{"ab\xE2\x98\x83", 2},       // a snowman: no such character
                        Case{"a\xC0\x80", 1},            // overlong NUL
                        Case{"ab\xD0", 2},               // cut in the middle
                        Case{"\xED\xA0\x80", 0},         // a surrogate
                        Case{"\xF0\x9F\x98\x80 x", 0}})  // beyond the basic plane
  {
    std::size_t bad = 99;
    EXPECT_EQ(Utf8ToCp1251(c.utf8, &bad), std::nullopt) << c.utf8;
    EXPECT_EQ(bad, c.bad) << c.utf8;
  }
}

}  // namespace
}  // namespace tarvex
