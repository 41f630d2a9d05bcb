// SPDX-License-Identifier: GPL-3.0-or-later
// What a save would write: every field whose bytes in memory differ from a copy of the
// document taken when it was opened or last saved. Read from the buffers themselves, not from
// a log of edits, so it answers for every edit path. Bytes that no known field explains are
// listed as they are.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/exe/item_fields.h"
#include "core/game/document_bytes.h"
#include "core/gamedata/item_texts.h"  // kItemTextCount: the five texts in ItemText order

namespace tarvex {

enum class ChangePlace {
  kItemText,        // index: item; part: 0 short name, 1 long name, 2 description,
                    // 3 shop name, 4 shop description
  kItemField,       // index: item; field; before/after: the stored values (the flag word)
  kDeviceFit,       // index: weapon; part: FitDevices row; before/after: 0 no, 1 yes, 2 built in
  kSoundName,       // index: sound
  kBurstSoundName,  // index: burst sound
  kRelationEntry,   // index: second-list row; part: column 1..4; before/after: the numbers
  kAmmoTypeName,    // index: ammunition type; part: 1 short name, 2 long name
  kOtherBytes,      // buffer, offset, size; index: item whose record holds them, else -1
  kPictureFile,     // file: the game path of a picture file replaced (pending_pictures.h)
};

struct DocumentChange {
  ChangePlace place;
  int index = -1;
  int part = 0;
  const ItemField* field = nullptr;
  std::int64_t before = 0, after = 0;
  DocBuffer buffer = DocBuffer::kExe;
  std::size_t offset = 0, size = 0;  // the bytes of the field or text
  std::string file;
};

// Items in number order (texts, fields, device fits), then sounds, burst sounds, the second
// list's rows in row order, the bytes no field explains, and the picture files replaced. This is the one comparison of
// two states of a game: the window's list of changes, and the command line's diff, import
// and apply report from it. A device fit is listed when its choice or its matrix entry
// differs (a pair may change under a device built in). The executable's fit table is
// explained by the device fits when both states hold it as their matrices rebuild it;
// otherwise its differing bytes are listed as they are.
std::vector<DocumentChange> ListDocumentChanges(const DocumentBytes& baseline,
                                                const GameDocument& doc);
// The same against a document kept as it was (read in place, no snapshot taken).
std::vector<DocumentChange> ListDocumentChanges(const GameDocument& baseline, const GameDocument& doc);
// Whether ListDocumentChanges lists anything, found without listing every change.
bool AnyDocumentChange(const GameDocument& baseline, const GameDocument& doc);

}  // namespace tarvex
