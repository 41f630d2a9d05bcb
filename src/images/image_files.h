// SPDX-License-Identifier: GPL-3.0-or-later
// Image files of the pictures taken out of the game and put into it: PNG written and read
// here (no Qt: the command line uses it as well as the window), with the bounds every image
// handed in must keep whatever read it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "core/base/bytes.h"
#include "core/base/status.h"
#include "core/gamedata/indexed_picture.h"

namespace tarvex {

namespace fs = std::filesystem;

// No picture of the game comes near these; they bound what reading an image may allocate.
inline constexpr std::uint64_t kMaxImageFileBytes = 64ull * 1024 * 1024;
inline constexpr int kMaxImageSide = 16384;

// Why an image of width x height cannot be taken (no pixels, a side over kMaxImageSide), or
// empty when it can.
std::string ImageSizeProblem(std::int64_t width, std::int64_t height);

// The picture as a PNG file's bytes (8-bit red, green, blue, alpha).
Result<Bytes> EncodePng(const RgbaPicture& picture);
// Writes the picture as a PNG file through the safe writer; failures carry the path.
Status WritePngFile(const fs::path& path, const RgbaPicture& picture);

// Reads a PNG file. Fails with the path for a file that cannot be read, is over
// kMaxImageFileBytes, is not a PNG file, or whose picture ImageSizeProblem refuses.
Result<RgbaPicture> ReadPngFile(const fs::path& path);
// The same for the file's bytes; `path` names the file in messages.
Result<RgbaPicture> DecodePng(ByteSpan bytes, const std::string& path);

}  // namespace tarvex
