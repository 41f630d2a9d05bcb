// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/base/parse_int.h"

#include <cstdint>
#include <limits>

namespace tarvex {

// Converts decimal text by stripping one optional sign, gathering the digits as a 64-bit magnitude
// and applying the sign last.
std::optional<std::int32_t> ParseInt32(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  // The magnitude is checked after every digit, so it never grows past 2^31 + 9.
  std::int64_t magnitude = 0;
  // One above the largest int32, so that "-2147483648" gets through the loop; the check after the
  // loop then refuses "2147483648" without the minus.
  constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    magnitude = magnitude * 10 + (c - '0');
    if (magnitude > kLimit) return std::nullopt;
  }
  const std::int64_t value = negative ? -magnitude : magnitude;
  if (value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

}  // namespace tarvex
