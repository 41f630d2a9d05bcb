#include "core/base/file_io.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>

#include "core/base/file_set_writer.h"
#include "core/base/system_path.h"

namespace tarvex {

std::string PathText(const fs::path& path) {
  // Windows accepts "/" as well but shows "\": messages name the file as the user sees it there.
  const auto u8 = fs::path(path).make_preferred().u8string();
  return std::string(u8.begin(), u8.end());
}

fs::path PathFromText(std::string_view text) {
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
  std::ifstream in(SystemPath(path), std::ios::binary);
  if (!in) return Status::IoError(PathText(path), "cannot open for reading");
  Bytes data;
  // Room for what the file holds now, so that a large file is not copied as the buffer
  // grows; the chunks below still stop at its real end.
  std::error_code ec;
  const auto size = fs::file_size(SystemPath(path), ec);
  if (!ec) data.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(size, max_bytes)));
  // Read through a chunk and appended: growing the buffer itself would first fill it with
  // zeros that the read then overwrites.
  constexpr std::size_t kChunk = 1 << 16;
  const auto chunk_size = static_cast<std::size_t>(std::min<std::uint64_t>(kChunk, max_bytes));
  const std::unique_ptr<char[]> chunk(new char[chunk_size]);
  while (data.size() < max_bytes) {
    const std::size_t want =
        static_cast<std::size_t>(std::min<std::uint64_t>(chunk_size, max_bytes - data.size()));
    in.read(chunk.get(), static_cast<std::streamsize>(want));
    const auto got = static_cast<std::size_t>(in.gcount());
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(chunk.get());
    data.insert(data.end(), bytes, bytes + got);
    if (got < want) {
      if (in.bad()) return Status::IoError(PathText(path), "read failed");
      break;
    }
  }
  return data;
}

Result<Bytes> ReadWholeFile(const fs::path& path, std::uint64_t max_bytes) {
  std::error_code ec;
  const auto size = fs::file_size(SystemPath(path), ec);
  if (!ec && size > max_bytes) return Status::TooLarge(PathText(path), "file too large");
  auto data = ReadFilePrefix(path, max_bytes + 1);
  if (!data.ok()) return data;
  if (data->size() > max_bytes) return Status::TooLarge(PathText(path), "file too large");
  return data;
}

Status WriteFileAtomically(const fs::path& target, ByteSpan data) {
  FileSetWriter writer;
  if (Status st = writer.Stage(target, data); !st.ok()) return st;
  return writer.Commit().failure;
}

}  // namespace tarvex
