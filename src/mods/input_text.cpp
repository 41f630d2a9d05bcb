#include "mods/input_text.h"

#include <cstdio>
#include <vector>

// The reader's SSE2 blank skipping is left off: it loads whole aligned 16-byte blocks and so
// reads past the end of the text it is given.
#include <rapidjson/error/en.h>
#include <rapidjson/reader.h>

#include "mods/data_error.h"
#include "core/base/file_io.h"

namespace tarvex::mods {

namespace {

bool LooksUtf16(std::string_view s) {
  if (s.starts_with("\xFF\xFE") || s.starts_with("\xFE\xFF")) return true;
  // Text of Latin letters in UTF-16 has a zero byte every other byte.
  return s.size() >= 4 && ((s[0] != 0 && s[1] == 0 && s[2] != 0 && s[3] == 0) ||
                           (s[0] == 0 && s[1] != 0 && s[2] == 0 && s[3] != 0));
}

// Builds the document from the events of RapidJSON's reader (several times faster than
// parsing with the library the document is of, which matters for a mod file of every field),
// refusing nesting and repeated keys as they come.
class StrictBuilder : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, StrictBuilder> {
 public:
  using Size = rapidjson::SizeType;

  bool Null() { return Put(nullptr); }
  bool Bool(bool v) { return Put(v); }
  bool Int(int v) { return Put(v); }
  bool Uint(unsigned v) { return Put(v); }
  bool Int64(std::int64_t v) { return Put(v); }
  bool Uint64(std::uint64_t v) { return Put(v); }
  bool Double(double v) { return Put(v); }
  bool String(const char* text, Size size, bool) { return Put(std::string(text, size)); }
  bool StartObject() { return Open(Json::object()); }
  bool StartArray() { return Open(Json::array()); }
  bool EndObject(Size) { return Close(); }
  bool EndArray(Size) { return Close(); }

  bool Key(const char* text, Size size, bool) {
    const std::string_view k(text, size);
    Frame& f = frames_.back();
    Json& object = *f.value;
    const std::size_t before = object.size();
    f.key = k;
    slot_ = &object[f.key];
    // The object holds its keys in order; one that does not grow it was given before.
    if (object.size() == before) {
      return Refuse(Place(frames_.size() - 1) + ": key \"" + ShortPrefix(k, 40) + "\" given twice");
    }
    return true;
  }

  Json& Root() { return root_; }
  const std::string& Refused() const { return refused_; }

 private:
  struct Frame {
    Json* value;
    std::string key;        // of an object: the member being read
    std::size_t index = 0;  // of an array: the element being read
  };

  // The value about to be read: a member of the innermost object, the next element of the
  // innermost array, or the document.
  Json* Slot() {
    if (frames_.empty()) return &root_;
    Frame& f = frames_.back();
    if (f.value->is_object()) return slot_;
    f.value->push_back(nullptr);
    return &f.value->back();
  }
  bool Put(Json v) {
    *Slot() = std::move(v);
    Next();
    return true;
  }
  void Next() {
    if (!frames_.empty() && frames_.back().value->is_array()) ++frames_.back().index;
  }
  bool Open(Json empty) {
    // The top object is depth 0.
    if (frames_.size() > static_cast<std::size_t>(kMaxJsonDepth)) {
      return Refuse(Place(frames_.size()) + ": nested deeper than the format allows");
    }
    Json* v = Slot();
    *v = std::move(empty);
    // The formats' objects have a few members: room for them at once.
    if (v->is_object()) v->get_ref<Json::object_t&>().reserve(8);
    frames_.push_back({v, {}, 0});
    return true;
  }
  bool Close() {
    frames_.pop_back();
    Next();
    return true;
  }

  // "items[3].ShortName": where the value inside the first `depth` frames is.
  std::string Place(std::size_t depth) const {
    std::string path;
    for (std::size_t i = 0; i < depth; ++i) {
      const Frame& f = frames_[i];
      if (f.value->is_object()) path += (path.empty() ? "" : ".") + ShortPrefix(f.key, 40);
      else path += "[" + std::to_string(f.index) + "]";
    }
    return path.empty() ? "the top level" : path;
  }
  bool Refuse(std::string why) {
    refused_ = std::move(why);
    return false;
  }

  Json root_;
  std::vector<Frame> frames_;
  Json* slot_ = nullptr;
  std::string refused_;
};

}  // namespace

std::string ReadInputFile(const std::filesystem::path& path) {
  auto bytes = ReadStreamPrefix(path, kMaxInputBytes + 1);
  if (!bytes.ok()) throw DataError(bytes.status().ToString());
  const std::string name = PathText(path);
  if (bytes->size() > kMaxInputBytes) {
    throw DataError(name + ": larger than " + std::to_string(kMaxInputBytes >> 20) +
                   " MiB, which no export or mod file is");
  }
  std::string content(bytes->begin(), bytes->end());
  if (LooksUtf16(content)) throw DataError(name + ": the file is UTF-16; it must be UTF-8");
  return content;
}

std::optional<std::size_t> FirstInvalidUtf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t n = 0;
    std::uint32_t min = 0, cp = 0;
    if (c < 0x80) { ++i; continue; }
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

Json ParseJsonStrict(const std::string& file, std::string_view content) {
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
  StrictBuilder builder;
  // Read in place: the strings are decoded where they stand instead of being copied.
  std::string text(content);
  rapidjson::InsituStringStream stream(text.data());
  rapidjson::Reader reader;
  const rapidjson::ParseResult result =
      reader.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseInsituFlag>(stream, builder);
  if (!result.IsError()) return std::move(builder.Root());
  if (!builder.Refused().empty()) throw DataError(file + ": " + builder.Refused());
  throw DataError(file + ": not valid JSON: " + LineAndColumn(content, result.Offset()) + ": " +
                 rapidjson::GetParseError_En(result.Code()));
}

}  // namespace tarvex::mods
