// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/gamedata/sti_encoder.h"

#include <algorithm>
#include <string>

namespace tarvex {

namespace {

// Turns an indexed picture into run-length coded rows and puts them either in a new file with one
// record or over one record's data in an existing file. Both writers check the picture first, then
// compress it, then set the record's length, height and width through the same helper. No state is
// kept between calls: each writer builds its result in a fresh buffer and leaves its inputs
// untouched. Offsets and flags come from the decoder's header, so reading and writing share one
// layout.
Status CheckPicture(const IndexedPicture& p) {
  if (p.width <= 0 || p.height <= 0) return Status::InvalidArgument("a picture without pixels");
  // Sides are stored in 16 bits, and the casts further down would cut a larger one: 65536 would be
  // written as 0.
  if (p.width > 0xFFFF || p.height > 0xFFFF) {
    return Status::InvalidArgument("a picture of " + std::to_string(p.width) + " x " +
                                   std::to_string(p.height) + " pixels is too large for the format");
  }
  // CompressRows walks the pixels through raw pointers without bounds checks, so this equality is
  // what keeps its reads inside the buffer.
  if (p.pixels.size() != static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height)) {
    return Status::InvalidArgument("the pixels do not match the picture's size");
  }
  return Status::Ok();
}

// The size test must come first, as it covers the read of the flag word. Passing it also means
// that the whole header and palette are present, so callers read header fields without further
// checks.
bool IsIndexedFile(ByteSpan sti) {
  return sti.size() >= kStiTableOffset && (DecodeU32(sti.data() + kStiFlagsOffset) & kStiFlagRgb) == 0;
}

// Leaves bytes 0-3 (the data offset) and 8-11 of the record alone; the offset is up to the caller.
void PutRecordSize(std::uint8_t* record, std::size_t length, const IndexedPicture& p) {
  EncodeU32(record + 4, static_cast<std::uint32_t>(length));
  EncodeU16(record + kStiRecordHeight, static_cast<std::uint16_t>(p.height));
  EncodeU16(record + kStiRecordWidth, static_cast<std::uint16_t>(p.width));
}

}  // namespace

Bytes CompressRows(const IndexedPicture& picture) {
  Bytes out;
  // An estimate, not a limit. The row 1,0,1,0 reserves 6 bytes but takes 7 (two for each opaque
  // pixel, one for each transparent one, one for the row end), and the vector then grows.
  out.reserve(picture.pixels.size() + picture.pixels.size() / kStiMaxRun + 2 * static_cast<std::size_t>(picture.height));
  for (int y = 0; y < picture.height; ++y) {
    const std::uint8_t* row = picture.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width);
    int x = 0;
    while (x < picture.width) {
      const bool transparent = row[x] == 0;
      // A run stops at the row's end, at kStiMaxRun or where transparency changes; 300 opaque
      // pixels become runs of 127, 127 and 46.
      int run = 1;
      while (x + run < picture.width && run < kStiMaxRun && (row[x + run] == 0) == transparent) ++run;
      if (transparent) {
        // A run is at least 1, so this gives 0x81 to 0xFF. The row 0,0,5,7 is written as 82 02 05
        // 07 00.
        out.push_back(static_cast<std::uint8_t>(0x80 + run));
      } else {
        // The count is 1 to 127, so it cannot be mistaken for the zero that ends a row.
        out.push_back(static_cast<std::uint8_t>(run));
        out.insert(out.end(), row + x, row + x + run);
      }
      x += run;
    }
    out.push_back(0x00);
  }
  return out;
}

FilePalette FilePaletteOf(ByteSpan sti) {
  FilePalette palette{};
  // Tests the size before subtracting, since the unsigned difference would wrap for a short file.
  // A file of 68 bytes gives 4: entry 0 and the first byte of entry 1.
  const std::size_t have = sti.size() > kStiPaletteOffset ? sti.size() - kStiPaletteOffset : 0;
  std::copy_n(sti.begin() + static_cast<std::ptrdiff_t>(std::min(sti.size(), kStiPaletteOffset)),
              std::min(have, palette.size()), palette.begin());
  return palette;
}

Result<Bytes> EncodeSingleImageFile(ByteSpan model, const FilePalette& palette,
                                    const IndexedPicture& picture) {
  if (Status st = CheckPicture(picture); !st.ok()) return st;
  const Bytes data = CompressRows(picture);
  const std::size_t data_area = kStiTableOffset + kStiRecordSize;
  Bytes out(data_area, 0);
  // The copied header brings the model's flag word along; the test ensures that its 16-bit flag is
  // clear. Without a usable model the flags stay zero, which also reads as indexed.
  if (IsIndexedFile(model)) {
    std::copy_n(model.begin(), kStiHeaderSize, out.begin());
    // The record's unread bytes, when the model holds a record.
    if (model.size() >= data_area && DecodeU16(model.data() + kStiCountOffset) != 0) {
      std::copy_n(model.begin() + kStiTableOffset + 8, 4, out.begin() + kStiTableOffset + 8);
    }
  }
  // Multiplied as unsigned: 65535 * 65535 = 4294836225 fits in 32 bits but would overflow a signed
  // int.
  EncodeU32(out.data() + kStiPixelCountOffset,
            static_cast<std::uint32_t>(picture.width) * static_cast<std::uint32_t>(picture.height));
  EncodeU32(out.data() + kStiStoredSizeOffset, static_cast<std::uint32_t>(data.size()));
  EncodeU16(out.data() + kStiHeightOffset, static_cast<std::uint16_t>(picture.height));
  EncodeU16(out.data() + kStiWidthOffset, static_cast<std::uint16_t>(picture.width));
  EncodeU16(out.data() + kStiCountOffset, 1);
  std::copy(palette.begin(), palette.end(), out.begin() + kStiPaletteOffset);
  std::uint8_t* record = out.data() + kStiTableOffset;
  // Offsets count from the end of the table, so the only sub-image starts at 0.
  EncodeU32(record, 0);
  PutRecordSize(record, data.size(), picture);
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

Result<Bytes> ReplaceSubImage(ByteSpan file, std::uint16_t index, const IndexedPicture& picture) {
  if (Status st = CheckPicture(picture); !st.ok()) return st;
  if (!IsIndexedFile(file)) return Status::Corrupt("", "not an 8-bit picture file");
  const std::uint16_t count = DecodeU16(file.data() + kStiCountOffset);
  if (index >= count) {
    return Status::Corrupt("", "no sub-image " + std::to_string(index) + " in a file of " +
                                   std::to_string(count));
  }
  const std::size_t data_area = kStiTableOffset + kStiRecordSize * count;
  if (file.size() < data_area) return Status::Corrupt("", "file too short for its sub-image table");
  const std::size_t area_size = file.size() - data_area;
  auto record_at = [&](std::size_t i) { return file.data() + kStiTableOffset + kStiRecordSize * i; };
  const std::size_t start = DecodeU32(record_at(index));
  const std::size_t length = DecodeU32(record_at(index) + 4);
  // Besides guarding the copies below, this ensures that length is no more than the file's size,
  // so the subtractions of it cannot wrap.
  if (!InRange(area_size, start, length)) {
    return Status::Corrupt("", "file too short for the data of sub-image " + std::to_string(index));
  }
  const std::size_t end = start + length;
  std::size_t data_end = 0;  // where the last sub-image's data ends
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t s = DecodeU32(record_at(i));
    const std::size_t n = DecodeU32(record_at(i) + 4);
    // Records pointing outside the data area do not count towards the end; the replaced one has
    // passed the same test and does.
    if (InRange(area_size, s, n)) data_end = std::max(data_end, s + n);
    if (i == index || n == 0) continue;  // an empty sub-image's place may lie inside another
    // Ranges are half-open, so neighbours such as 0-10 and 10-20 do not clash. An empty old range
    // strictly inside another's data does, because inserting there would split that data.
    if (s < end && start < s + n) {
      return Status::Corrupt("", "sub-image " + std::to_string(index) + " shares its data with sub-image " +
                                     std::to_string(i));
    }
  }

  const Bytes data = CompressRows(picture);
  // With the whole file below this limit, the new offsets and sizes fit their 32-bit fields.
  if (file.size() - length + data.size() > 0xFFFFFFFFu) {
    return Status::TooLarge("", "the picture file would pass 4 GiB");
  }
  Bytes out;
  out.reserve(file.size() - length + data.size());
  out.insert(out.end(), file.begin(), file.begin() + static_cast<std::ptrdiff_t>(data_area + start));
  out.insert(out.end(), data.begin(), data.end());
  out.insert(out.end(), file.begin() + static_cast<std::ptrdiff_t>(data_area + end), file.end());

  for (std::size_t i = 0; i < count; ++i) {
    std::uint8_t* record = out.data() + kStiTableOffset + kStiRecordSize * i;
    const std::size_t s = DecodeU32(record);
    if (i == index) {
      // The replaced record keeps its offset, because the new data starts where the old data did.
      PutRecordSize(record, data.size(), picture);
    } else if (s >= end && s <= area_size) {
      // With old data at 100-150 and 70 new bytes, an offset of 150 becomes 170. Subtracting first
      // cannot wrap, as s is at least end and so at least length.
      EncodeU32(record, static_cast<std::uint32_t>(s - length + data.size()));
    }
  }
  const std::uint32_t stored = DecodeU32(out.data() + kStiStoredSizeOffset);
  // data_end was measured on the old layout, so it is compared with the old header value; a header
  // that held some other number keeps it.
  if (stored == data_end) {
    EncodeU32(out.data() + kStiStoredSizeOffset,
              static_cast<std::uint32_t>(data_end - length + data.size()));
  }
  return out;
}

}  // namespace tarvex
