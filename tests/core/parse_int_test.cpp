// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/base/parse_int.h"

#include <gtest/gtest.h>

#include <limits>
#include <utility>

namespace tarvex {
namespace {

// Runs ParseInt32 over a table of texts: an optional single sign followed by nothing but decimal
// digits gives a number, and everything else, or a number outside the 32-bit range, gives nullopt.
TEST(ParseInt32, AcceptsOnlySignedDecimalThatFits) {
  // Length alone must not decide: leading zeros before 42 still give 42.
  const std::pair<const char*, std::optional<std::int32_t>> cases[] = {
      {"", std::nullopt},
      {"-", std::nullopt},
      {"+", std::nullopt},
      {" 1", std::nullopt},
      {"1 ", std::nullopt},
      {"12a", std::nullopt},
      {"0x10", std::nullopt},
      {"--1", std::nullopt},
      {"+5", 5},
      {"-0", 0},
      {"007", 7},
      {"2147483647", 2147483647},
      {"2147483648", std::nullopt},
      {"-2147483648", std::numeric_limits<std::int32_t>::min()},
      {"-2147483649", std::nullopt},
      {"99999999999999999999999", std::nullopt},
      {"00000000000000000000042", 42},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(ParseInt32(text), expected) << text;
}

}  // namespace
}  // namespace tarvex
