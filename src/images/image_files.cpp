// SPDX-License-Identifier: GPL-3.0-or-later
#include "images/image_files.h"

#include <cstring>
#include <memory>

#include "core/base/file_io.h"

// The library's decoders other than PNG, and its standard-file reading, are left out: only
// bytes already read, and only PNG, are handed to it.
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
// Read by stb_image while its implementation is compiled, so it must be defined before the
// include; the library then rejects larger sides itself.
#define STBI_MAX_DIMENSIONS 16384
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wshadow"
#endif
#include <stb_image.h>
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

// The macro repeats the number of kMaxImageSide; the build stops here if the two ever differ.
static_assert(STBI_MAX_DIMENSIONS == tarvex::kMaxImageSide);

namespace tarvex {

namespace {

constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// The PNG writer's output callback: `context` is the vector EncodePng passed in. Appending keeps
// the pieces in order, however many calls deliver them.
void AppendBytes(void* context, void* data, int size) {
  auto* out = static_cast<Bytes*>(context);
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

// The 64-bit parameters let a caller test a size before narrowing it. A side of exactly 16384 is
// accepted, 16385 is not.
std::string ImageSizeProblem(std::int64_t width, std::int64_t height) {
  if (width <= 0 || height <= 0) return "the picture has no pixels";
  if (width > kMaxImageSide || height > kMaxImageSide) {
    return "a picture of " + std::to_string(width) + " x " + std::to_string(height) +
           " pixels is too large (at most " + std::to_string(kMaxImageSide) + " a side)";
  }
  return std::string();
}

Result<Bytes> EncodePng(const RgbaPicture& picture) {
  if (std::string problem = ImageSizeProblem(picture.width, picture.height); !problem.empty()) {
    return Status::InvalidArgument(problem);
  }
  // The encoder gets only a pointer and trusts the dimensions, so a short buffer would be read
  // past its end. A 3 x 2 picture needs exactly 24 bytes.
  if (picture.rgba.size() != 4 * static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height)) {
    return Status::InvalidArgument("the pixels do not match the picture's size");
  }
  Bytes out;
  // Rows are packed without padding, hence a stride of four bytes per pixel times the width.
  if (stbi_write_png_to_func(AppendBytes, &out, picture.width, picture.height, 4, picture.rgba.data(),
                             picture.width * 4) == 0) {
    return Status::InvalidArgument("the picture cannot be written as PNG");
  }
  return out;
}

Status WritePngFile(const fs::path& path, const RgbaPicture& picture) {
  auto png = EncodePng(picture);
  // EncodePng knows no path, so its code and detail are put into a new status that names the file.
  // Nothing has been written at this point.
  if (!png.ok()) return Status(png.status().code(), PathText(path), png.status().detail());
  return WriteFileAtomically(path, *png);
}

Result<RgbaPicture> DecodePng(ByteSpan bytes, const std::string& path) {
  // This limit also makes the later cast to int lossless: 64 MiB is 67,108,864 bytes.
  if (bytes.size() > kMaxImageFileBytes) {
    return Status::TooLarge(path, "an image file over " + std::to_string(kMaxImageFileBytes >> 20) + " MiB");
  }
  // The length is tested first, since memcmp would read past the end of a file shorter than the
  // signature.
  if (bytes.size() < sizeof kPngSignature || std::memcmp(bytes.data(), kPngSignature, sizeof kPngSignature) != 0) {
    return Status::Corrupt(path, "not a PNG file");
  }
  const int length = static_cast<int>(bytes.size());
  int width = 0, height = 0, channels = 0;
  // The size is read from the header first, so that no huge picture is decoded.
  if (stbi_info_from_memory(bytes.data(), length, &width, &height, &channels) == 0) {
    return Status::Corrupt(path, std::string("not a readable PNG file (") + stbi_failure_reason() + ")");
  }
  if (std::string problem = ImageSizeProblem(width, height); !problem.empty()) {
    return Status::TooLarge(path, problem);
  }
  // The final 4 asks for red, green, blue and alpha whatever the file holds; `channels` still
  // reports the file's own count, so the copy below must not use it. The pointer frees the pixels
  // with the library's own function on each way out.
  std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
      stbi_load_from_memory(bytes.data(), length, &width, &height, &channels, 4), stbi_image_free);
  if (pixels == nullptr) {
    return Status::Corrupt(path, std::string("not a readable PNG file (") + stbi_failure_reason() + ")");
  }
  RgbaPicture out;
  out.width = width;
  out.height = height;
  // Copied, because the library's buffer is freed on return.
  out.rgba.assign(pixels.get(), pixels.get() + 4 * static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  return out;
}

Result<RgbaPicture> ReadPngFile(const fs::path& path) {
  auto bytes = ReadWholeFile(path, kMaxImageFileBytes);
  if (!bytes.ok()) return bytes.status();
  return DecodePng(*bytes, PathText(path));
}

}  // namespace tarvex
