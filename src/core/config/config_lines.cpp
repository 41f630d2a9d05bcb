#include "core/config/config_lines.h"

#include <fstream>
#include <system_error>

#include "core/base/file_io.h"

namespace tarvex {

namespace {

constexpr std::size_t kKeyLength = 4;

std::string_view KeyPrefix(ToolKey key) {
  switch (key) {
    case ToolKey::kSlf:
      return "SLF=";
    case ToolKey::kSti:
      return "STI=";
    case ToolKey::kEdt:
      return "EDT=";
  }
  return "";
}

// Where a missing key line goes in a file made from scratch.
std::size_t InsertIndex(ToolKey key) {
  switch (key) {
    case ToolKey::kSlf:
      return 3;
    case ToolKey::kSti:
      return 4;
    case ToolKey::kEdt:
      return 5;
  }
  return 3;
}

bool IsKeyLine(std::string_view line, ToolKey key) {
  return line.size() >= kKeyLength && line.substr(0, kKeyLength) == KeyPrefix(key);
}

// Index of the last line of the key, or lines.size() when there is none.
std::size_t LastKeyLine(const ConfigLines& lines, ToolKey key) {
  for (std::size_t i = lines.size(); i-- > 0;) {
    if (IsKeyLine(lines[i], key)) return i;
  }
  return lines.size();
}

// The same test the editor has always made: opening for reading and writing, which fails for a
// missing file, a read-only file and a folder alike.
bool OpensForReadWrite(const fs::path& path) {
  std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
  return f.is_open();
}

}  // namespace

ConfigLines ParseConfigLines(ByteSpan file) {
  ConfigLines lines;
  std::string line;
  bool open_line = false;  // bytes seen since the last line ending
  for (std::size_t i = 0; i < file.size(); ++i) {
    const char c = static_cast<char>(file[i]);
    if (c == '\r' || c == '\n') {
      lines.push_back(std::move(line));
      line.clear();
      open_line = false;
      if (c == '\r' && i + 1 < file.size() && file[i + 1] == '\n') ++i;
    } else {
      line.push_back(c);
      open_line = true;
    }
  }
  if (open_line) lines.push_back(std::move(line));
  return lines;
}

ConfigLines DefaultConfigLines() {
  // "Kordale IDE Редактор: CONFIGURATION FILE" in Windows-1251.
  return {"Kordale IDE \xD0\xE5\xE4\xE0\xEA\xF2\xEE\xF0: CONFIGURATION FILE", "", "[Tools]"};
}

std::optional<std::string> ToolPath(const ConfigLines& lines, ToolKey key) {
  const std::size_t i = LastKeyLine(lines, key);
  if (i == lines.size()) return std::nullopt;
  return lines[i].substr(kKeyLength);
}

Configuration ReadConfiguration(const fs::path& ini_path) {
  if (FileExists(ini_path) && OpensForReadWrite(ini_path)) {
    if (auto data = ReadWholeFile(ini_path); data.ok()) return {ParseConfigLines(*data), true};
  }
  return {DefaultConfigLines(), false};
}

void CommitToolPath(ConfigLines& lines, ToolKey key, std::string_view path) {
  std::string line(KeyPrefix(key));
  line.append(path);
  const std::size_t last = LastKeyLine(lines, key);
  if (last < lines.size()) {
    lines[last] = std::move(line);
  } else if (InsertIndex(key) <= lines.size()) {
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(InsertIndex(key)), std::move(line));
  } else {
    lines.push_back(std::move(line));
  }
}

Status WriteConfiguration(const fs::path& ini_path, const ConfigLines& lines) {
  std::error_code ec;
  if (fs::exists(ini_path, ec) && !OpensForReadWrite(ini_path)) {
    return Status::IoError(PathText(ini_path), "the configuration file cannot be written");
  }
  Bytes content;
  for (const std::string& line : lines) {
    content.insert(content.end(), line.begin(), line.end());
    content.push_back('\r');
    content.push_back('\n');
  }
  return WriteFileAtomically(ini_path, content);
}

}  // namespace tarvex
