// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/base/commit_record.h"

#include <charconv>
#include <filesystem>
#include <set>

#include "core/base/bytes.h"
#include "core/base/checksum.h"
#include "core/base/file_io.h"
#include "core/base/writer_file_names.h"

namespace tarvex {

namespace {

// Writes a list of file replacements as checksummed text and reads it back, accepting only a
// complete record. ParseCommitRecord picks the checksum from the header line, lets a Cursor
// consume the text strictly from left to right, then compares the count and the checksum of the
// body. Only after that are the names examined, by StaysInside for targets and
// RecogniseWriterFileName for temporaries. On failure the caller gets an empty list and a reason.
constexpr std::string_view kHeader = "tarvex commit record 2\n";
constexpr std::string_view kLegacyHeader = "tarvex commit record 1\n";
constexpr std::size_t kMaxEntries = 64;

std::uint64_t TextChecksum(std::string_view text, RecordChecksum sum = Checksum64) {
  return sum(ByteSpan(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

// The length goes first so that a name may hold spaces or line breaks: "a b" becomes "3:a b".
std::string Counted(std::string_view text) { return std::to_string(text.size()) + ":" + std::string(text); }

// Reads the record's parts one after the other; any mismatch stops it for good.
class Cursor {
 public:
  // The cursor holds a view, so the text must outlive it. Once ok_ is false it stays false and
  // later reads consume nothing, which lets a caller read a whole line and test ok() once.
  explicit Cursor(std::string_view text) : rest_(text) {}
  bool ok() const { return ok_; }
  bool AtEnd() const { return rest_.empty(); }
  bool Peek(std::string_view word) const { return rest_.starts_with(word); }
  // `whole` must be the text the cursor was made from, because the position is the difference of
  // the two lengths.
  std::size_t Offset(std::string_view whole) const { return whole.size() - rest_.size(); }

  void Literal(std::string_view word) {
    if (ok_ && rest_.starts_with(word)) {
      rest_.remove_prefix(word.size());
    } else {
      ok_ = false;
    }
  }
  std::uint64_t Number() {
    std::uint64_t value = 0;
    if (!ok_) return 0;
    // from_chars takes no sign or leading space for an unsigned value, and a number too large for
    // 64 bits comes back as an error, so it stops the cursor too.
    const auto [end, ec] = std::from_chars(rest_.data(), rest_.data() + rest_.size(), value);
    if (ec != std::errc() || end == rest_.data()) {
      ok_ = false;
      return 0;
    }
    rest_.remove_prefix(static_cast<std::size_t>(end - rest_.data()));
    return value;
  }
  std::uint64_t Hex() {
    std::uint64_t value = 0;
    if (ok_ && rest_.size() >= 16 && ParseHex64(rest_.substr(0, 16), value)) {
      rest_.remove_prefix(16);
    } else {
      ok_ = false;
    }
    return value;
  }
  std::string CountedText() {
    const std::uint64_t n = Number();
    Literal(":");
    // The length comes from the file, so it is compared as 64 bits with what is left before it is
    // narrowed and used.
    if (!ok_ || n > rest_.size()) {
      ok_ = false;
      return {};
    }
    std::string text(rest_.substr(0, static_cast<std::size_t>(n)));
    rest_.remove_prefix(static_cast<std::size_t>(n));
    return text;
  }

 private:
  std::string_view rest_;
  bool ok_ = true;
};

// A relative path that stays inside its folder: no root, no "..", no empty or "." component.
bool StaysInside(std::string_view generic) {
  if (generic.empty() || generic.front() == '/' || generic.find('\\') != std::string_view::npos) return false;
  const fs::path path = PathFromText(generic);
  if (path.has_root_name() || path.has_root_directory()) return false;
  // `<=` lets the loop see the empty part after a trailing slash: for "a/" the second round starts
  // at 2, the size, and refuses the path.
  for (std::size_t pos = 0; pos <= generic.size();) {
    std::size_t end = generic.find('/', pos);
    if (end == std::string_view::npos) end = generic.size();
    const std::string_view part = generic.substr(pos, end - pos);
    if (part.empty() || part == "." || part == "..") return false;
    // A drive-relative name ("C:x") on Windows, or a stream ("name:stream"), leaves the folder too.
    if (part.find(':') != std::string_view::npos) return false;
    pos = end + 1;
  }
  return true;
}

}  // namespace

// An empty list, or one of more than 64 entries, yields text that ParseCommitRecord rejects.
std::string FormatCommitRecord(const std::vector<CommitEntry>& entries) {
  std::string text(kHeader);
  for (const CommitEntry& e : entries) {
    text += std::to_string(e.size) + " " + Hex64(e.checksum) + " " + Counted(e.temporary) + " " +
            Counted(e.target) + "\n";
  }
  // Taken before the "end" line is added, so it covers the header and every entry line; the parser
  // must cut the text at the same place.
  const std::uint64_t sum = TextChecksum(text);
  text += "end " + std::to_string(entries.size()) + " " + Hex64(sum) + "\n";
  return text;
}

bool ParseCommitRecord(std::string_view text, std::vector<CommitEntry>& entries, std::string& reason,
                       RecordChecksum* checksum) {
  entries.clear();
  const RecordChecksum sum_of = text.starts_with(kLegacyHeader) ? LegacyChecksum64 : Checksum64;
  if (checksum != nullptr) *checksum = sum_of;
  Cursor in(text);
  in.Literal(sum_of == Checksum64 ? kHeader : kLegacyHeader);
  // An entry line starts with a digit, so "end " cannot be mistaken for one. The limit lets a 65th
  // entry in and then stops, which bounds the work and leaves a size that the check below rejects.
  // A malformed line also leaves a partial entry, cleared there.
  while (in.ok() && !in.AtEnd() && !in.Peek("end ") && entries.size() <= kMaxEntries) {
    CommitEntry e;
    e.size = in.Number();
    in.Literal(" ");
    e.checksum = in.Hex();
    in.Literal(" ");
    e.temporary = in.CountedText();
    in.Literal(" ");
    e.target = in.CountedText();
    in.Literal("\n");
    entries.push_back(std::move(e));
  }
  const std::size_t body = in.Offset(text);
  in.Literal("end ");
  const std::uint64_t count = in.Number();
  in.Literal(" ");
  const std::uint64_t sum = in.Hex();
  in.Literal("\n");
  if (!in.ok() || !in.AtEnd() || count != entries.size() || entries.empty() ||
      entries.size() > kMaxEntries || sum != TextChecksum(text.substr(0, body), sum_of)) {
    reason = "not a whole commit record";
    entries.clear();
    return false;
  }
  std::set<std::string> targets, temporaries;
  for (const CommitEntry& e : entries) {
    if (!StaysInside(e.target)) {
      // The reason is built before clear(), which destroys the entry that `e` refers to.
      reason = "names a path outside its folder: " + e.target;
      entries.clear();
      return false;
    }
    const WriterFileName temporary = RecogniseWriterFileName(e.temporary);
    // A separator would place the temporary somewhere other than beside its target, and a repeated
    // name would make two entries compete for one file. Whether the temporary is named for this
    // very target is not compared here; Recover does that after following links.
    if (e.temporary.find_first_of("/\\") != std::string::npos ||
        temporary.kind != WriterFileName::Kind::kTemporary || !targets.insert(e.target).second ||
        !temporaries.insert(e.temporary).second) {
      reason = "names a file that is not a temporary of its own: " + e.temporary;
      entries.clear();
      return false;
    }
  }
  return true;
}

}  // namespace tarvex
