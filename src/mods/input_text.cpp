// SPDX-License-Identifier: GPL-3.0-or-later
#include "mods/input_text.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <set>
#include <vector>

// The reader's SSE2 scanning of blanks and strings loads whole aligned 16-byte blocks, up to 15
// bytes past the end mark: the text is read from a copy with that much more room after it.
#if defined(__SSE2__) || defined(_M_X64)
#define RAPIDJSON_SSE2
#endif
#include <rapidjson/error/en.h>
#include <rapidjson/reader.h>

#include "mods/data_error.h"
#include "core/base/file_io.h"
#include "core/base/readable_file.h"
#include "core/base/system_path.h"

namespace tarvex::mods {

namespace {

// The end mark and the room after it that the reader's 16-byte loads may touch.
constexpr std::size_t kReadPast = 16;

bool LooksUtf16(std::string_view s) {
  if (s.starts_with("\xFF\xFE") || s.starts_with("\xFE\xFF")) return true;
  // Text of Latin letters in UTF-16 has a zero byte every other byte.
  return s.size() >= 4 && ((s[0] != 0 && s[1] == 0 && s[2] != 0 && s[3] == 0) ||
                           (s[0] == 0 && s[1] != 0 && s[2] == 0 && s[3] != 0));
}

// Hands the members and rows of the top object over as RapidJSON's reader reads them,
// refusing nesting and repeated keys as they come: no more than one row is held at a time.
class RowBuilder : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, RowBuilder> {
 public:
  using Size = rapidjson::SizeType;

  RowBuilder(JsonRows& rows, const std::string& not_an_object)
      : rows_(rows), not_an_object_(not_an_object), by_members_(rows.TakesRowMembers()) {}

  bool Null() { return Put(nullptr); }
  bool Bool(bool v) { return Put(v); }
  bool Int(int v) { return Put(v); }
  bool Uint(unsigned v) { return Put(v); }
  bool Int64(std::int64_t v) { return Put(v); }
  bool Uint64(std::uint64_t v) { return Put(v); }
  bool Double(double v) { return Put(v); }
  bool String(const char* text, Size size, bool) { return Put(std::string(text, size)); }
  bool StartObject() { return Open(true); }
  bool StartArray() { return Open(false); }
  bool EndObject(Size) { return Close(); }
  bool EndArray(Size) { return Close(); }

  bool Key(const char* text, Size size, bool) {
    const std::string_view k(text, size);
    Frame& f = frames_.back();
    if (f.kind == Frame::kMembers) {
      for (const RowMember& m : members_) {
        if (m.key == k) return Refuse(Place(frames_.size() - 1) + ": key \"" + ShortPrefix(k, 40) + "\" given twice");
      }
      members_.emplace_back().key = k;
      return true;
    }
    f.key = k;
    if (f.kind == Frame::kTop) {
      if (!top_keys_.insert(f.key).second) return Refuse(Place(0) + ": key \"" + ShortPrefix(k, 40) + "\" given twice");
      return true;
    }
    Json& object = *f.value;
    const std::size_t before = object.size();
    slot_ = &object[f.key];
    // The object holds its keys in order; one that does not grow it was given before.
    if (object.size() == before) {
      return Refuse(Place(frames_.size() - 1) + ": key \"" + ShortPrefix(k, 40) + "\" given twice");
    }
    return true;
  }

  const std::string& Refused() const { return refused_; }
  std::exception_ptr Failure() const { return failure_; }

 private:
  struct Frame {
    enum Kind { kTop, kRows, kValue, kMembers } kind;  // kMembers: a row taken as its members
    Json* value = nullptr;  // kValue: the object or array being built
    std::string key;        // kTop, and objects: the member being read
    std::size_t index = 0;  // kRows, and arrays: the element being read
  };

  // Where a value completed inside the innermost frame goes.
  bool Put(Json v) {
    if (frames_.empty()) return Refuse(not_an_object_);
    Frame& f = frames_.back();
    switch (f.kind) {
      case Frame::kTop: return Hand([&] { rows_.Member(f.key, std::move(v)); });
      case Frame::kRows: return Hand([&] { rows_.Element(frames_[0].key, f.index++, std::move(v)); });
      case Frame::kMembers: members_.back().value = std::move(v); return true;
      case Frame::kValue:
        if (f.value->is_object()) {
          *slot_ = std::move(v);
        } else {
          f.value->push_back(std::move(v));
          ++f.index;
        }
        return true;
    }
    return true;
  }
  // `object`: an object starts, else an array.
  bool Open(bool object) {
    // The top object is depth 0.
    if (frames_.size() > static_cast<std::size_t>(kMaxJsonDepth)) {
      return Refuse(Place(frames_.size()) + ": nested deeper than the format allows");
    }
    if (frames_.empty()) {
      if (!object) return Refuse(not_an_object_);
      frames_.push_back({Frame::kTop, nullptr, {}, 0});
      return true;
    }
    Frame& f = frames_.back();
    if (f.kind == Frame::kTop && !object) {
      if (!Hand([&] { rows_.ArrayStart(f.key); })) return false;
      frames_.push_back({Frame::kRows, nullptr, {}, 0});
      return true;
    }
    if (f.kind == Frame::kRows && by_members_ && object) {
      members_.clear();
      frames_.push_back({Frame::kMembers, nullptr, {}, 0});
      return true;
    }
    Json empty = object ? Json::object() : Json::array();
    Json* target = nullptr;
    if (f.kind != Frame::kValue) {
      building_[frames_.size() - 1] = std::move(empty);
      target = &building_[frames_.size() - 1];
    } else if (f.value->is_object()) {
      *slot_ = std::move(empty);
      target = slot_;
    } else {
      f.value->push_back(std::move(empty));
      target = &f.value->back();
    }
    // A row's few members without regrowing its list of them.
    if (target->is_object()) target->get_ref<Json::object_t&>().reserve(8);
    frames_.push_back({Frame::kValue, target, {}, 0});
    return true;
  }
  bool Close() {
    const Frame done = std::move(frames_.back());
    frames_.pop_back();
    if (done.kind == Frame::kMembers) {
      Frame& rows = frames_.back();
      return Hand([&] { rows_.Row(frames_[0].key, rows.index++, members_); });
    }
    if (done.kind != Frame::kValue || frames_.empty()) return true;
    Frame& f = frames_.back();
    switch (f.kind) {
      case Frame::kTop: return Hand([&] { rows_.Member(f.key, std::move(*done.value)); });
      case Frame::kRows: return Hand([&] { rows_.Element(frames_[0].key, f.index++, std::move(*done.value)); });
      case Frame::kMembers: return true;  // not reached: members are never objects or arrays
      case Frame::kValue:
        if (f.value->is_array()) ++f.index;
        return true;
    }
    return true;
  }

  // Runs a hand-over; a failure it raises ends the reading and is kept for the caller.
  template <typename Give>
  bool Hand(Give give) {
    try {
      give();
      return true;
    } catch (const DataError&) {
      failure_ = std::current_exception();
      return false;
    }
  }

  // "items[3].ShortName": where the value inside the first `depth` frames is.
  std::string Place(std::size_t depth) const {
    std::string path;
    for (std::size_t i = 0; i < depth; ++i) {
      const Frame& f = frames_[i];
      if (f.kind == Frame::kMembers) {
        path += "." + ShortPrefix(members_.empty() ? std::string_view() : members_.back().key, 40);
        continue;
      }
      const bool object = f.kind == Frame::kTop || (f.kind == Frame::kValue && f.value->is_object());
      if (object) path += (path.empty() ? "" : ".") + ShortPrefix(f.key, 40);
      else path += "[" + std::to_string(f.index) + "]";
    }
    return path.empty() ? "the top level" : path;
  }
  bool Refuse(std::string why) {
    refused_ = std::move(why);
    return false;
  }

  JsonRows& rows_;
  const std::string& not_an_object_;
  const bool by_members_;
  std::vector<RowMember> members_;  // of the row taken as its members
  std::vector<Frame> frames_;
  Json building_[kMaxJsonDepth];  // the member (depth 1) or row (depth 2) being built
  std::set<std::string> top_keys_;
  Json* slot_ = nullptr;
  std::string refused_;
  std::exception_ptr failure_;
};

}  // namespace

namespace {

// A plain file's first `max_bytes` read straight into text (no copy of its bytes held beside
// it); nullopt for anything else, or when it cannot be read so, for the general reading to tell.
std::optional<std::string> ReadPlainFile(const std::filesystem::path& path, std::size_t max_bytes) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(SystemPath(path), ec)) return std::nullopt;
  auto file = ReadableFile::Open(SystemPath(path));
  if (!file.ok()) return std::nullopt;
  std::string text(static_cast<std::size_t>(std::min<std::uint64_t>(file->size(), max_bytes)), '\0');
  const auto got = file->ReadUpTo(0, MutableByteSpan(reinterpret_cast<std::uint8_t*>(text.data()), text.size()));
  if (!got) return std::nullopt;
  text.resize(*got);
  return text;
}

}  // namespace

std::string ReadInputFile(const std::filesystem::path& path) {
  std::optional<std::string> content = ReadPlainFile(path, kMaxInputBytes + 1);
  if (!content) {
    auto bytes = ReadStreamPrefix(path, kMaxInputBytes + 1);
    if (!bytes.ok()) throw DataError(bytes.status().ToString());
    content.emplace(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  }
  const std::string name = PathText(path);
  if (content->size() > kMaxInputBytes) {
    throw DataError(name + ": larger than " + std::to_string(kMaxInputBytes >> 20) +
                   " MiB, which no export or mod file is");
  }
  if (LooksUtf16(*content)) throw DataError(name + ": the file is UTF-16; it must be UTF-8");
  return std::move(*content);
}

std::optional<std::size_t> FirstInvalidUtf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    // Mostly ASCII (mod files of hexadecimal bytes are megabytes of it): eight bytes at a time.
    while (i + 8 <= s.size()) {
      std::uint64_t block;
      std::memcpy(&block, s.data() + i, sizeof block);
      if ((block & 0x8080808080808080u) != 0) break;
      i += 8;
    }
    if (i >= s.size()) break;
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t n = 0;
    std::uint32_t min = 0, cp = 0;
    if (c < 0x80) { ++i; continue; }
    // Two bytes that are never overlong (Cyrillic texts are all of them), with the single
    // ASCII bytes between them, before the eight-byte steps are tried again.
    if (c >= 0xC2 && c <= 0xDF) {
      std::size_t k = i;
      for (;;) {
        const auto lead = k < s.size() ? static_cast<unsigned char>(s[k]) : 0u;
        if (lead >= 0xC2 && lead <= 0xDF && k + 1 < s.size() &&
            (static_cast<unsigned char>(s[k + 1]) & 0xC0) == 0x80) {
          k += 2;
        } else if (lead == ' ' || (lead >= 0x21 && lead < 0x80 && k + 1 < s.size() &&
                                   static_cast<unsigned char>(s[k + 1]) >= 0xC2)) {
          ++k;  // a blank or a sign between words, followed by more of them
        } else {
          break;
        }
      }
      if (k > i) {
        i = k;
        continue;
      }
    }
    if ((c & 0xE0) == 0xC0) n = 1, min = 0x80, cp = c & 0x1F;
    else if ((c & 0xF0) == 0xE0) n = 2, min = 0x800, cp = c & 0x0F;
    else if ((c & 0xF8) == 0xF0) n = 3, min = 0x10000, cp = c & 0x07;
    else return i;
    for (std::size_t k = 1; k <= n; ++k) {
      if (i + k >= s.size()) return i;
      const auto t = static_cast<unsigned char>(s[i + k]);
      if ((t & 0xC0) != 0x80) return i;
      cp = (cp << 6) | (t & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return i;
    i += n + 1;
  }
  return std::nullopt;
}

std::string LineAndColumn(std::string_view text, std::size_t offset) {
  std::size_t line = 1, start = 0;
  for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') ++line, start = i + 1;
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(offset - start + 1);
}

void ReadJsonRows(const std::string& file, std::string_view content, JsonRows& rows,
                  const std::string& not_an_object) {
  if (const auto bad = FirstInvalidUtf8(content)) {
    char byte[8];
    std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned char>(content[*bad]));
    throw DataError(file + " " + LineAndColumn(content, *bad) + ": byte " + byte +
                   " is not UTF-8; the file must be UTF-8");
  }
  // A NUL byte is no JSON text, and would end RapidJSON's reading of it early.
  if (const auto nul = content.find('\0'); nul != std::string_view::npos) {
    throw DataError(file + " " + LineAndColumn(content, nul) + ": a NUL byte; not valid JSON");
  }
  RowBuilder builder(rows, not_an_object);
  // Read in place in one copy of the text (the reader decodes each string over its own
  // bytes), so that strings are copied only into the row being built; the text itself is
  // kept for the places that messages name.
  std::string text;
  text.reserve(content.size() + kReadPast);
  text.append(content).append(kReadPast, '\0');
  rapidjson::InsituStringStream stream(text.data());
  rapidjson::Reader reader;
  const rapidjson::ParseResult result =
      reader.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseInsituFlag>(stream, builder);
  if (!result.IsError()) return;
  if (builder.Failure()) std::rethrow_exception(builder.Failure());
  if (!builder.Refused().empty()) throw DataError(file + ": " + builder.Refused());
  throw DataError(file + ": not valid JSON: " + LineAndColumn(content, result.Offset()) + ": " +
                 rapidjson::GetParseError_En(result.Code()));
}

}  // namespace tarvex::mods
