// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's configuration file: 8-bit (Windows-1251) text lines, of which only the three
// tool lines "SLF=", "STI=" and "EDT=" mean anything; every other line is kept and written back
// unchanged.
#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/bytes.h"
#include "core/base/status.h"

namespace tarvex {

namespace fs = std::filesystem;

// The file's lines in order, as bytes (Windows-1251), without their line endings. Held as one
// block of the lines' text in order and the end of each line in it: a file of millions of
// empty lines costs four bytes per line, not a string object each.
class ConfigLines {
 public:
  ConfigLines() = default;
  ConfigLines(std::initializer_list<std::string_view> lines);

  std::size_t size() const { return ends_.size(); }
  bool empty() const { return ends_.empty(); }
  std::string_view operator[](std::size_t i) const {
    const std::uint32_t start = Start(i);
    return std::string_view(text_).substr(start, ends_[i] - start);
  }
  void push_back(std::string_view line);
  void insert(std::size_t at, std::string_view line);
  void replace(std::size_t at, std::string_view line);
  // Room for `lines` lines of `text_bytes` bytes in all, so that filling allocates once.
  // Inserting or replacing a line moves the lines after it: tool paths change a few times a run.
  void reserve(std::size_t lines, std::size_t text_bytes);

  class const_iterator {
   public:
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    const_iterator(const ConfigLines* lines, std::size_t i) : lines_(lines), i_(i) {}
    std::string_view operator*() const { return (*lines_)[i_]; }
    const_iterator& operator++() {
      ++i_;
      return *this;
    }
    bool operator==(const const_iterator& o) const { return i_ == o.i_; }

   private:
    const ConfigLines* lines_;
    std::size_t i_;
  };
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size()}; }

  friend bool operator==(const ConfigLines& a, const ConfigLines& b);

 private:
  std::uint32_t Start(std::size_t i) const { return i == 0 ? 0 : ends_[i - 1]; }
  // Puts `line` in place of the text of lines [at, at + replaced) (replaced is 0 or 1).
  void Splice(std::size_t at, std::size_t replaced, std::string_view line);

  std::string text_;
  // Where each line ends in text_, which the file's size limit keeps below 4 GiB.
  std::vector<std::uint32_t> ends_;
};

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
  // A file stands there that was not read (too large, not a regular file, unreadable): writing
  // the defaults over it would lose its lines.
  bool keep_file = false;
};
// Defaults when the file can't be opened for reading and writing (missing, read-only, a folder,
// unreadable). The file is read once.
Configuration ReadConfiguration(const fs::path& ini_path);

// Replaces the last line of the key; without one, inserts at index 3/4/5 (SLF/STI/EDT), or
// appends when the list is shorter than that.
void CommitToolPath(ConfigLines& lines, ToolKey key, std::string_view path);

// Every line followed by CR LF, through the safe writer. An existing file that cannot be opened
// for writing is left alone and reported: it was read as defaults, and replacing it would lose
// the paths it holds.
Status WriteConfiguration(const fs::path& ini_path, const ConfigLines& lines);

}  // namespace tarvex
