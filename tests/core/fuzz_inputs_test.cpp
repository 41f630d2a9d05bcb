// SPDX-License-Identifier: GPL-3.0-or-later
// Replays the inputs kept from fuzzing (tests/fuzz_inputs/<target>/) through the fuzz targets'
// own checks, so that a fault once found stays fixed without a fuzzer in the build.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/base/file_io.h"
#include "fuzz_support.h"

namespace tarvex {
namespace {

void ReportBroken(const char* target, const char* what) {
  ADD_FAILURE() << target << ": invariant broken: " << what;
}

TEST(FuzzInputs, KeptInputsPassEveryTarget) {
  fuzz::SetFailureHandler(ReportBroken);
  const fs::path root = TARVEX_FUZZ_INPUTS;
  int replayed = 0;
  for (const fuzz::Target& target : fuzz::kTargets) {
    const fs::path folder = root / target.name;
    if (!DirectoryExists(folder)) continue;
    for (const auto& entry : fs::directory_iterator(folder)) {
      if (!entry.is_regular_file() || entry.path().filename().string().front() == '.') continue;
      SCOPED_TRACE(PathText(entry.path()));
      const auto bytes = ReadWholeFile(entry.path());
      ASSERT_TRUE(bytes.ok());
      target.run(*bytes);
      ++replayed;
    }
  }
  fuzz::SetFailureHandler(nullptr);
  RecordProperty("replayed", replayed);
}

// The checks themselves on an empty input and on a few bytes of each kind: none may trip.
TEST(FuzzInputs, TargetsAcceptTrivialInputs) {
  fuzz::SetFailureHandler(ReportBroken);
  const Bytes inputs[] = {Bytes{}, Bytes(1, 0xFF), Bytes(600, 0x41), Bytes(5000, 0)};
  for (const fuzz::Target& target : fuzz::kTargets) {
    SCOPED_TRACE(target.name);
    for (const Bytes& input : inputs) target.run(input);
  }
  fuzz::SetFailureHandler(nullptr);
}

}  // namespace
}  // namespace tarvex
