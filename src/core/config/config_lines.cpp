// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/config/config_lines.h"

#include <fstream>
#include <system_error>

#include "core/base/file_io.h"
#include "core/base/readable_file.h"
#include "core/base/system_path.h"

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

// Calls `line(start, length)` for every line of `file`.
template <typename F>
void ForEachLine(ByteSpan file, F&& line) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < file.size(); ++i) {
    const std::uint8_t c = file[i];
    if (c != '\r' && c != '\n') continue;
    line(start, i - start);
    if (c == '\r' && i + 1 < file.size() && file[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < file.size()) line(start, file.size() - start);  // a last line without an ending
}

}  // namespace

ConfigLines::ConfigLines(std::initializer_list<std::string_view> lines) {
  for (std::string_view line : lines) push_back(line);
}

void ConfigLines::push_back(std::string_view line) {
  text_.append(line);
  ends_.push_back(static_cast<std::uint32_t>(text_.size()));
}

void ConfigLines::Splice(std::size_t at, std::size_t replaced, std::string_view line) {
  const std::uint32_t start = Start(at);
  const std::uint32_t old_length = replaced == 0 ? 0 : ends_[at] - start;
  text_.replace(start, old_length, line);
  const auto it = ends_.begin() + static_cast<std::ptrdiff_t>(at);
  if (replaced == 0) ends_.insert(it, start);
  const std::uint32_t added = static_cast<std::uint32_t>(line.size());
  for (auto e = ends_.begin() + static_cast<std::ptrdiff_t>(at); e != ends_.end(); ++e) {
    *e = *e - old_length + added;
  }
}

void ConfigLines::insert(std::size_t at, std::string_view line) { Splice(at, 0, line); }

void ConfigLines::replace(std::size_t at, std::string_view line) { Splice(at, 1, line); }

void ConfigLines::reserve(std::size_t lines, std::size_t text_bytes) {
  ends_.reserve(lines);
  text_.reserve(text_bytes);
}

bool operator==(const ConfigLines& a, const ConfigLines& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

ConfigLines ParseConfigLines(ByteSpan file) {
  // Counted first, so that the lines take exactly their room: no copy while they grow.
  std::size_t count = 0, text = 0;
  ForEachLine(file, [&](std::size_t, std::size_t length) {
    ++count;
    text += length;
  });
  ConfigLines lines;
  lines.reserve(count, text);
  const auto* bytes = reinterpret_cast<const char*>(file.data());
  ForEachLine(file, [&](std::size_t start, std::size_t length) {
    lines.push_back(std::string_view(bytes + start, length));
  });
  return lines;
}

ConfigLines DefaultConfigLines() {
  // "Kordale IDE Редактор: CONFIGURATION FILE" in Windows-1251.
  return {"Kordale IDE \xD0\xE5\xE4\xE0\xEA\xF2\xEE\xF0: CONFIGURATION FILE", "", "[Tools]"};
}

std::optional<std::string> ToolPath(const ConfigLines& lines, ToolKey key) {
  const std::size_t i = LastKeyLine(lines, key);
  if (i == lines.size()) return std::nullopt;
  return std::string(lines[i].substr(kKeyLength));
}

Configuration ReadConfiguration(const fs::path& ini_path) {
  if (FileExists(ini_path) && OpensForReadWrite(ini_path)) {
    if (auto data = ReadWholeFile(ini_path); data.ok()) return {ParseConfigLines(*data), true};
  }
  const PathKind kind = KindAt(SystemPath(ini_path));
  // A file that opens for writing but could not be read (too large) is kept as well.
  const bool keep = kind != PathKind::kNothing && (kind != PathKind::kFile || OpensForReadWrite(ini_path));
  return {DefaultConfigLines(), false, keep};
}

void CommitToolPath(ConfigLines& lines, ToolKey key, std::string_view path) {
  std::string line(KeyPrefix(key));
  line.append(path);
  const std::size_t last = LastKeyLine(lines, key);
  if (last < lines.size()) {
    lines.replace(last, line);
  } else if (InsertIndex(key) <= lines.size()) {
    lines.insert(InsertIndex(key), line);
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
  std::size_t size = 0;
  for (std::string_view line : lines) size += line.size() + 2;
  content.reserve(size);
  for (std::string_view line : lines) {
    content.insert(content.end(), line.begin(), line.end());
    content.push_back('\r');
    content.push_back('\n');
  }
  return WriteFileAtomically(ini_path, content);
}

}  // namespace tarvex
