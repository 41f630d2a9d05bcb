// The editor's configuration file: 8-bit (Windows-1251) text lines, of which only the three
// tool lines "SLF=", "STI=" and "EDT=" mean anything; every other line is kept and written back
// unchanged.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/bytes.h"
#include "core/base/status.h"

namespace tarvex {

namespace fs = std::filesystem;

using ConfigLines = std::vector<std::string>;  // bytes, Windows-1251
enum class ToolKey { kSlf, kSti, kEdt };

// Lines end at CR LF, a lone CR or a lone LF; a last line without an ending still counts.
ConfigLines ParseConfigLines(ByteSpan file);
ConfigLines DefaultConfigLines();  // the header line, an empty line, "[Tools]"

// A key line starts with exactly "SLF=", "STI=" or "EDT="; its value is the rest, untrimmed.
// The last key line wins; nullopt when there is none.
std::optional<std::string> ToolPath(const ConfigLines& lines, ToolKey key);

struct Configuration {
  ConfigLines lines;
  bool from_file;
};
// Defaults when the file can't be opened for reading and writing (missing, read-only, a folder,
// unreadable).
Configuration ReadConfiguration(const fs::path& ini_path);

// Replaces the last line of the key; without one, inserts at index 3/4/5 (SLF/STI/EDT), or
// appends when the list is shorter than that.
void CommitToolPath(ConfigLines& lines, ToolKey key, std::string_view path);

// Every line followed by CR LF, through the safe writer. An existing file that cannot be opened
// for writing is left alone and reported: it was read as defaults, and replacing it would lose
// the paths it holds.
Status WriteConfiguration(const fs::path& ini_path, const ConfigLines& lines);

}  // namespace tarvex
