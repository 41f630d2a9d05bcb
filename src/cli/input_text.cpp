/*
 * Loads an input file whole under a size limit and parses JSON more strictly than the library does
 * by itself. ReadInputFile turns away only oversized and UTF-16 files; the full UTF-8 check
 * happens in ParseJsonStrict, so a caller that does not parse JSON has to call FirstInvalidUtf8
 * itself. During parsing a stack of frames follows the parser's events, one frame per open object
 * or array, so that a refusal can name the place in the document. Refusals leave here as CliError
 * with the file's name in front.
 */
#include "cli/input_text.h"

#include <cstdio>
#include <set>
#include <vector>

#include "cli/cli_error.h"
#include "core/base/file_io.h"

namespace tarvex::cli {

namespace {

// Only the start is examined: a byte order mark, or four bytes such as 7B 00 0A 00 (low byte
// first) or 00 7B 00 0A (high byte first).
bool LooksUtf16(std::string_view s) {
  if (s.starts_with("\xFF\xFE") || s.starts_with("\xFE\xFF")) return true;
  // Text of Latin letters in UTF-16 has a zero byte every other byte.
  return s.size() >= 4 && ((s[0] != 0 && s[1] == 0 && s[2] != 0 && s[3] == 0) ||
                           (s[0] == 0 && s[1] != 0 && s[2] == 0 && s[3] != 0));
}

// The place of the value being parsed: "items[3]", "changes[12].to".
struct Frame {
  bool object;
  std::string path;
  // Filled for objects only; it holds the keys met so far in this one object, so the same key may
  // recur in another.
  std::set<std::string, std::less<>> keys;
  std::string key;
  std::size_t index = 0;
};

// Objects add their current key, arrays their current index: from an empty path, key "items" gives
// "items", index 3 then gives "items[3]", and key "to" gives "items[3].to".
std::string ChildPath(const Frame& parent) {
  return parent.object ? (parent.path.empty() ? "" : parent.path + ".") + ShortPrefix(parent.key, 40)
                       : parent.path + "[" + std::to_string(parent.index) + "]";
}

}  // namespace

std::string ReadInputFile(const std::filesystem::path& path) {
  // Asking for one byte more than the limit shows that a file is too large without reading the
  // rest of it.
  auto bytes = ReadFilePrefix(path, kMaxInputBytes + 1);
  if (!bytes.ok()) throw CliError(bytes.status().ToString());
  const std::string name = PathText(path);
  if (bytes->size() > kMaxInputBytes) {
    throw CliError(name + ": larger than " + std::to_string(kMaxInputBytes >> 20) +
                   " MiB, which no export or mod file is");
  }
  std::string content(bytes->begin(), bytes->end());
  if (LooksUtf16(content)) throw CliError(name + ": the file is UTF-16; it must be UTF-8");
  return content;
}

// Returns the offset of the first byte of the bad sequence, even when a later byte of it is at
// fault.
std::optional<std::size_t> FirstInvalidUtf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t n = 0;
    // `min` is the smallest code point that needs this length; it catches overlong forms such as
    // C0 80, which decodes to 0, below 0x80.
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
      // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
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
    throw CliError(file + " " + LineAndColumn(content, *bad) + ": byte " + byte +
                   " is not UTF-8; the file must be UTF-8");
  }
  std::vector<Frame> stack;
  std::string refused;
  const auto callback = [&](int depth, Json::parse_event_t event, Json& parsed) -> bool {
    using E = Json::parse_event_t;
    switch (event) {
      case E::object_start:
      case E::array_start: {
        const std::string path = stack.empty() ? "" : ChildPath(stack.back());
        // The parser gives the outermost value depth 0, so the limit counts the levels below it.
        if (depth > kMaxJsonDepth) {
          refused = (path.empty() ? "the top level" : path) + ": nested deeper than the format allows";
          throw CliError(refused);
        }
        stack.push_back({event == E::object_start, path, {}, {}, 0});
        break;
      }
      case E::key: {
        Frame& f = stack.back();
        f.key = parsed.get<std::string>();
        // The parser alone would accept a repeated key and keep a single value for it.
        if (!f.keys.insert(f.key).second) {
          refused = (f.path.empty() ? std::string("the top level") : f.path) + ": key \"" +
                    ShortPrefix(f.key, 40) + "\" given twice";
          throw CliError(refused);
        }
        break;
      }
      case E::object_end:
      case E::array_end:
        stack.pop_back();
        // The index moves on once an element has ended, so while an element is being parsed it
        // still names that element.
        if (!stack.empty() && !stack.back().object) ++stack.back().index;
        break;
      case E::value:
        if (!stack.empty() && !stack.back().object) ++stack.back().index;
        break;
    }
    return true;
  };
  try {
    return Json::parse(content.begin(), content.end(), callback);
  } catch (const Json::parse_error& e) {
    std::string what = e.what();
    // The library's message opens with its exception id in square brackets; the text after it is
    // what the user needs.
    if (const auto pos = what.find("] "); pos != std::string::npos) what = what.substr(pos + 2);
    throw CliError(file + ": not valid JSON: " + ShortPrefix(what, 200));
  } catch (const CliError&) {
    throw CliError(file + ": " + refused);
  }
}

}  // namespace tarvex::cli
