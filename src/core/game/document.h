// SPDX-License-Identifier: GPL-3.0-or-later
// The open game: the executable image, its recognised build, the description buffers and the
// pending device-fit choices. Opening builds a new one and swaps it in only when complete.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/attach/attach_matrix.h"
#include "core/base/bytes.h"
#include "core/base/file_fingerprint.h"
#include "core/exe/build_table.h"
#include "core/exe/records.h"
#include "core/gamedata/item_pictures.h"
#include "core/gamedata/shifted_text.h"

namespace tarvex {

namespace fs = std::filesystem;

inline constexpr std::size_t kDescFileSize = 280800;  // 351 records of 800 bytes
static_assert(kDescFileSize == kDescRecordSize * kItemCount);

struct GameDocument {
  Bytes ExeImage;  // the whole executable
  std::uint32_t ExeSize = 0;
  fs::path ExePath;
  fs::path GameFolder;
  int BuildIndex = 0;
  fs::path ItemDescPath, ShopDescPath;
  Bytes ItemDescBuffer;  // kDescFileSize bytes
  Bytes ShopDescBuffer;  // kDescFileSize bytes, empty when NoShopTexts
  bool NoShopTexts = false;
  DeviceFitMatrix AttachMatrix;
  SmallPictureSet SmallPictures;  // the four small-picture files, loaded after opening
  // Picture files replaced and not yet saved, whole, by their game path
  // ("\\Data\\Bigitems\\GUN07.sti"); a save writes them as loose files (pending_pictures.h).
  std::map<std::string, Bytes> PendingPictures;
  // The files a save replaces as opening read them or the last save wrote them
  // (files_on_disk.h); a file with none is not checked.
  std::vector<FileFingerprint> OnDisk;

  // Row BuildIndex of BuildTable; an index outside the table (never set by opening) gives
  // row 0, whose offsets an empty image cannot reach anyway.
  const GameBuild& Build() const;

  // A field of item's record in table `t`. Out of range (item outside the table, a field
  // that does not lie inside the record, an image too short) reads nullopt and writes nothing.
  std::optional<std::int64_t> ReadField(TableEntry t, int item, int field_offset,
                                        FieldType type) const;
  bool WriteField(TableEntry t, int item, int field_offset, FieldType type, std::int64_t value);

 private:
  std::size_t FieldOffset(TableEntry t, int item, int field_offset, FieldType type) const;
};

}  // namespace tarvex
