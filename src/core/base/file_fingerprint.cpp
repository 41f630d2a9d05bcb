// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/base/file_fingerprint.h"

#include <fstream>
#include <system_error>

#include "core/base/bytes.h"
#include "core/base/checksum.h"
#include "core/base/system_path.h"

namespace tarvex {

namespace {

// Its size; false when there is no regular file.
bool Look(const fs::path& path, FileFingerprint& print) {
  std::error_code ec;
  const fs::path system = SystemPath(path);
  if (!fs::is_regular_file(system, ec)) return false;
  // The file may vanish after the check above: file_size then sets the error code and the result
  // is false.
  print.size = fs::file_size(system, ec);
  return !ec;
}

}  // namespace

FileFingerprint TakeFingerprint(const fs::path& path) {
  FileFingerprint print;
  print.path = path;
  print.exists = Look(path, print);
  if (!print.exists) return print;
  std::ifstream in(SystemPath(path), std::ios::binary);
  // Leaves exists true and readable false, which ContentChanged treats differently from a missing
  // file.
  if (!in) return print;
  Bytes chunk(1 << 16);
  ChecksumStream sum;
  std::uint64_t size = 0;
  for (;;) {
    in.read(reinterpret_cast<char*>(chunk.data()), static_cast<std::streamsize>(chunk.size()));
    const auto got = static_cast<std::size_t>(in.gcount());
    sum.Add(ByteSpan(chunk).first(got));
    size += got;
    // A short read ends the loop: 150000 bytes come as 65536, 65536 and 18928. A file of exactly
    // 131072 bytes needs a third read that gets 0.
    if (got < chunk.size()) break;
  }
  // A read error also gives a short count, so without this check a partial checksum would pass for
  // that of the whole file.
  if (in.bad()) return print;
  print.readable = true;
  print.size = size;  // what was read, should the file have grown meanwhile
  print.checksum = sum.Value();
  return print;
}

FileFingerprint FingerprintOfRead(const fs::path& path, std::uint64_t opened_size, ByteSpan content) {
  if (opened_size != content.size()) return TakeFingerprint(path);
  FileFingerprint print;
  print.path = path;
  print.exists = true;
  print.readable = true;
  print.size = opened_size;
  print.checksum = Checksum64(content);
  return print;
}

FileFingerprint FingerprintOfWritten(const fs::path& path, std::uint64_t size, std::uint64_t checksum) {
  FileFingerprint print;
  print.path = path;
  print.exists = Look(path, print);
  print.readable = print.exists;
  // Replaces the size Look found on disk with the one written, so that size and checksum describe
  // the same content.
  print.size = size;
  print.checksum = checksum;
  return print;
}

bool ContentChanged(const FileFingerprint& then, const FileFingerprint& now) {
  if (then.exists != now.exists) return true;
  if (!then.exists) return false;
  // Tested before the sizes and checksums, which mean nothing for an unreadable file; two
  // unreadable states therefore count as a change.
  if (!now.readable) return true;
  return !then.readable || then.size != now.size || then.checksum != now.checksum;
}

}  // namespace tarvex
