// SPDX-License-Identifier: GPL-3.0-or-later
// Shared by the fuzz targets: a reader that takes parameters off the front of the input, the
// check that reports a broken invariant, and the table of targets. Each target is a plain
// function so that the GoogleTest suite can replay kept inputs through it without libFuzzer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/base/bytes.h"

namespace tarvex::fuzz {

// Takes fixed-size values off the front of the input; past the end every value is 0.
class InputReader {
 public:
  explicit InputReader(ByteSpan data) : data_(data) {}
  std::uint8_t U8() { return pos_ < data_.size() ? data_[pos_++] : 0; }
  std::uint16_t U16() { return static_cast<std::uint16_t>(U8() | (U8() << 8)); }
  std::uint32_t U32() { return U16() | (static_cast<std::uint32_t>(U16()) << 16); }
  // A text of up to `max` bytes: a length byte, then that many bytes.
  std::string Text(std::size_t max) {
    const std::size_t n = std::min<std::size_t>(U8(), max);
    std::string s;
    for (std::size_t i = 0; i < n && pos_ < data_.size(); ++i) s.push_back(static_cast<char>(U8()));
    return s;
  }
  ByteSpan Rest() const { return data_.subspan(std::min(pos_, data_.size())); }

 private:
  ByteSpan data_;
  std::size_t pos_ = 0;
};

// A broken invariant: aborts under libFuzzer (so the input is kept), records a test failure
// when replayed by the test suite.
using FailureHandler = void (*)(const char* target, const char* what);
void SetFailureHandler(FailureHandler handler);
void Fail(const char* target, const char* what);

#define TARVEX_FUZZ_CHECK(target, cond) \
  do {                                  \
    if (!(cond)) ::tarvex::fuzz::Fail(target, #cond); \
  } while (0)

// Whether decoding sub-image `index` is quick: it is not one of many megabytes. A large picture
// takes the same paths through the decoder as a small one and only spends the run's time
// zero-filling memory; pictures over the size limit are still decoded (they fail at once).
bool QuickToDecode(ByteSpan sti, std::uint16_t index, std::uint16_t count);

using TargetFunction = void (*)(ByteSpan data);
struct Target {
  const char* name;  // also the folder of its seeds and kept inputs
  TargetFunction run;
};

void FuzzBuildDetect(ByteSpan data);
void FuzzSlfArchive(ByteSpan data);
void FuzzStiImage(ByteSpan data);
void FuzzItemPictures(ByteSpan data);
void FuzzShiftedText(ByteSpan data);
void FuzzConfigLines(ByteSpan data);
void FuzzRelationTables(ByteSpan data);
void FuzzCsvText(ByteSpan data);
void FuzzStiEncoder(ByteSpan data);

inline constexpr Target kTargets[] = {
    {"build_detect", FuzzBuildDetect},   {"slf_archive", FuzzSlfArchive},
    {"sti_image", FuzzStiImage},         {"item_pictures", FuzzItemPictures},
    {"shifted_text", FuzzShiftedText},   {"config_lines", FuzzConfigLines},
    {"relation_tables", FuzzRelationTables}, {"csv_text", FuzzCsvText},
    {"sti_encoder", FuzzStiEncoder},
};

}  // namespace tarvex::fuzz

// The libFuzzer entry of one target; empty when the target is linked into the test suite.
#ifdef TARVEX_LIBFUZZER
#define TARVEX_FUZZ_ENTRY(function)                                              \
  extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) { \
    function(::tarvex::ByteSpan(data, size));                                    \
    return 0;                                                                    \
  }
#else
#define TARVEX_FUZZ_ENTRY(function)
#endif
