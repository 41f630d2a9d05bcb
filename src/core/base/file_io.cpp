// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/base/file_io.h"

#include <algorithm>
#include <fstream>
#include <string>
#include <system_error>

#include "core/base/file_set_writer.h"
#include "core/base/readable_file.h"
#include "core/base/system_path.h"

namespace tarvex {

// Converts between paths and UTF-8 text, reads files whole or up to a limit, and replaces a file's
// content through a FileSetWriter. Disk access in the readers and existence checks goes through
// SystemPath, while errors carry the PathText of the path the caller gave. ReadStreamPrefix hands
// regular files to ReadFilePrefix and reads other inputs in chunks.
std::string PathText(const fs::path& path) {
  // Windows accepts "/" as well but shows "\": messages name the file as the user sees it there.
  const auto u8 = fs::path(path).make_preferred().u8string();
  return std::string(u8.begin(), u8.end());
}

fs::path PathFromText(std::string_view text) {
  // The char8_t string makes the path constructor take the bytes as UTF-8 on every system.
  return fs::path(std::u8string(text.begin(), text.end()));
}

bool FileExists(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(SystemPath(path), ec);
}

bool DirectoryExists(const fs::path& path) {
  std::error_code ec;
  return fs::is_directory(SystemPath(path), ec);
}

Result<Bytes> ReadFilePrefix(const fs::path& path, std::uint64_t max_bytes) {
  auto file = ReadableFile::Open(SystemPath(path));
  if (!file.ok()) return Status(file.status().code(), PathText(path), file.status().detail());
  // The smaller of the two sizes bounds the allocation, so a huge file costs no more than the
  // limit.
  Bytes data(static_cast<std::size_t>(std::min(file->size(), max_bytes)));
  const auto got = file->ReadUpTo(0, data);
  if (!got) return Status::IoError(PathText(path), "read failed");
  data.resize(*got);  // a file that shrank since it was opened
  return data;
}

Result<Bytes> ReadStreamPrefix(const fs::path& path, std::uint64_t max_bytes) {
  const PathKind kind = KindAt(SystemPath(path));
  if (kind == PathKind::kFile) return ReadFilePrefix(path, max_bytes);
  if (kind == PathKind::kFolder) return Status::IoError(PathText(path), kIsFolder);
  std::ifstream in(SystemPath(path), std::ios::binary);
  if (!in) return Status::IoError(PathText(path), kind == PathKind::kNothing ? "no such file" : "cannot open for reading");
  Bytes data;
  constexpr std::size_t kChunk = 1 << 16;
  Bytes chunk(kChunk);
  while (data.size() < max_bytes) {
    // Never asks for more than is still allowed: with a limit of 100000 the reads are 65536 and
    // 34464, and nothing further is taken from a pipe.
    const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(kChunk, max_bytes - data.size()));
    in.read(reinterpret_cast<char*>(chunk.data()), static_cast<std::streamsize>(want));
    const auto got = static_cast<std::size_t>(in.gcount());
    data.insert(data.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(got));
    // The stream's read blocks until it has the full amount, so a short count means the end or an
    // error, not a pipe that is merely slow.
    if (got < want) {
      if (in.bad()) return Status::IoError(PathText(path), "read failed");
      break;
    }
  }
  return data;
}

Result<Bytes> ReadWholeFile(const fs::path& path, std::uint64_t max_bytes) {
  auto file = ReadableFile::Open(SystemPath(path));
  if (!file.ok()) return Status(file.status().code(), PathText(path), file.status().detail());
  // Checked before the buffer is allocated; a file of exactly max_bytes is still accepted.
  if (file->size() > max_bytes) return Status::TooLarge(PathText(path), "file too large");
  Bytes data(static_cast<std::size_t>(file->size()));
  const auto got = file->ReadUpTo(0, data);
  if (!got) return Status::IoError(PathText(path), "read failed");
  // Cuts the buffer to what was read, so a file that shrank after opening leaves no zero bytes at
  // the end.
  data.resize(*got);
  return data;
}

Status WriteFileAtomically(const fs::path& target, ByteSpan data) {
  FileSetWriter writer;
  // A failed Stage returns before Commit, the step that would replace the target.
  if (Status st = writer.Stage(target, data); !st.ok()) return st;
  return writer.Commit().failure;
}

}  // namespace tarvex
