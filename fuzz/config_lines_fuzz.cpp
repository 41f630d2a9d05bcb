// SPDX-License-Identifier: GPL-3.0-or-later
// Configuration lines: splitting a file into lines, the tool paths they hold, a tool path
// committed and the lines written out and read back.
#include <string>

#include "core/config/config_lines.h"
#include "fuzz_support.h"

namespace tarvex::fuzz {

namespace {
constexpr const char* kName = "config_lines";

// The bytes WriteConfiguration writes for `lines`.
Bytes Serialise(const ConfigLines& lines) {
  Bytes out;
  for (std::string_view line : lines) {
    out.insert(out.end(), line.begin(), line.end());
    out.push_back('\r');
    out.push_back('\n');
  }
  return out;
}

bool HasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }
}  // namespace

void FuzzConfigLines(ByteSpan data) {
  InputReader in(data);
  const auto key = static_cast<ToolKey>(in.U8() % 3);
  const std::string path = in.Text(255);
  const ConfigLines lines = ParseConfigLines(in.Rest());

  for (std::string_view line : lines) TARVEX_FUZZ_CHECK(kName, !HasLineBreak(line));
  // Lines without breaks survive a write and a read unchanged.
  TARVEX_FUZZ_CHECK(kName, ParseConfigLines(Serialise(lines)) == lines);

  ConfigLines edited = lines;
  CommitToolPath(edited, key, path);
  const auto read_back = ToolPath(edited, key);
  TARVEX_FUZZ_CHECK(kName, read_back.has_value() && *read_back == path);
  TARVEX_FUZZ_CHECK(kName, edited.size() == lines.size() || edited.size() == lines.size() + 1);
  if (!HasLineBreak(path)) {
    const auto reparsed = ParseConfigLines(Serialise(edited));
    TARVEX_FUZZ_CHECK(kName, reparsed == edited);
    TARVEX_FUZZ_CHECK(kName, ToolPath(reparsed, key) == path);
  }
  for (const ToolKey other : {ToolKey::kSlf, ToolKey::kSti, ToolKey::kEdt}) {
    if (other != key) TARVEX_FUZZ_CHECK(kName, ToolPath(edited, other) == ToolPath(lines, other));
  }
}

}  // namespace tarvex::fuzz

TARVEX_FUZZ_ENTRY(tarvex::fuzz::FuzzConfigLines)
