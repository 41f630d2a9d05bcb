// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/base/writer_file_names.h"

#include <charconv>
#include <cstdio>
#include <random>

#include "core/base/running_process.h"

namespace tarvex {

namespace {

// Makes the writer's file names and recognises them again. Both kinds share one stem, built by
// NewStem and taken apart by ParseStem, so the two must change together. The ending selects the
// kind, and only a temporary carries a target name in front.
constexpr std::string_view kMark = "tarvex-";  // a temporary's suffix starts with '.' and this
constexpr std::string_view kTemporaryEnd = ".tmp";
constexpr std::string_view kRecordEnd = ".commit";
constexpr std::size_t kRandomDigits = 12;

std::string NewStem() {
  static std::mt19937_64 rng{std::random_device{}()};
  // The longest stem is 7 + 20 + 1 + 12 = 40 characters and a terminator, so it is not cut off.
  char text[64];
  // The mask keeps 48 bits, which is 12 hex digits; zero padding keeps that width fixed, and
  // ParseStem counts on it.
  std::snprintf(text, sizeof text, "tarvex-%llu-%012llx", static_cast<unsigned long long>(CurrentProcessId()),
                static_cast<unsigned long long>(rng() & 0xFFFFFFFFFFFFull));
  return text;
}

// Lower case only, as %llx prints it.
bool AllHex(std::string_view text) {
  for (const char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

// "tarvex-<id>-<12 hex>" or, with `id_optional`, "tarvex-<12 hex>"; the id in `process`.
bool ParseStem(std::string_view stem, bool id_optional, std::uint64_t& process) {
  if (!stem.starts_with(kMark)) return false;
  stem.remove_prefix(kMark.size());
  // The digits are cut from the end first: "4711-0123456789ab" leaves "4711-", and the older form
  // leaves nothing.
  if (stem.size() < kRandomDigits || !AllHex(stem.substr(stem.size() - kRandomDigits))) return false;
  stem.remove_suffix(kRandomDigits);
  process = 0;
  if (stem.empty()) return id_optional;
  if (stem.back() != '-' || stem.size() < 2) return false;
  stem.remove_suffix(1);
  const auto [end, ec] = std::from_chars(stem.data(), stem.data() + stem.size(), process);
  // The id must be all digits and fit 64 bits; 0 is refused because it stands for an unknown
  // process.
  return ec == std::errc() && end == stem.data() + stem.size() && process != 0;
}

}  // namespace

std::string NewTemporarySuffix() {
  std::string suffix(1, '.');
  suffix += NewStem();
  suffix += kTemporaryEnd;
  return suffix;
}

std::string NewCommitRecordName() {
  std::string name = NewStem();
  name += kRecordEnd;
  return name;
}

WriterFileName RecogniseWriterFileName(std::string_view name) {
  WriterFileName out;
  if (name.ends_with(kRecordEnd)) {
    if (ParseStem(name.substr(0, name.size() - kRecordEnd.size()), false, out.process))
      out.kind = WriterFileName::Kind::kCommitRecord;
    return out;
  }
  if (!name.ends_with(kTemporaryEnd)) return out;
  name.remove_suffix(kTemporaryEnd.size());
  // The last mark counts, so a target whose own name contains ".tarvex-" is still split correctly.
  // A mark at 0 would leave no target name.
  const std::size_t mark = name.rfind(".tarvex-");
  if (mark == std::string_view::npos || mark == 0) return out;
  if (!ParseStem(name.substr(mark + 1), true, out.process)) return out;
  out.kind = WriterFileName::Kind::kTemporary;
  out.target = std::string(name.substr(0, mark));
  return out;
}

}  // namespace tarvex
