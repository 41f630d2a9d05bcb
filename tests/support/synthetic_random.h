// SPDX-License-Identifier: GPL-3.0-or-later
// The generator's one source of variation. Its own arithmetic (no standard
// distributions, whose results differ between library implementations), so a seed
// gives the same bytes on every platform and compiler.
#pragma once

#include <cstdint>
#include <iterator>
#include <string_view>

namespace tarvex::synthetic {

class SyntheticRandom {
 public:
  explicit SyntheticRandom(std::uint64_t seed) : state_(seed) {}

  // A generator for one purpose ("names", "pictures", ...), so that adding draws for
  // one purpose does not shift the values of another.
  static SyntheticRandom For(std::uint32_t seed, std::string_view purpose) {
    std::uint64_t h = 0xcbf29ce484222325ull ^ seed;
    for (const char c : purpose) h = (h ^ static_cast<std::uint8_t>(c)) * 0x100000001b3ull;
    return SyntheticRandom(h);
  }

  std::uint64_t Next() {  // splitmix64
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
  }

  // Uniform in [lo, hi]; lo <= hi.
  int Between(int lo, int hi) {
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo + 1);
    return lo + static_cast<int>(Next() % span);
  }

  // True with probability percent / 100.
  bool Chance(int percent) { return static_cast<int>(Next() % 100) < percent; }

  template <typename List>
  const auto& Pick(const List& list) {
    return list[Next() % std::size(list)];
  }

 private:
  std::uint64_t state_;
};

}  // namespace tarvex::synthetic
