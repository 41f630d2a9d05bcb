// SPDX-License-Identifier: GPL-3.0-or-later
// Why a file could not be read, in the window's words: what stands at a path instead of a file,
// and what is wrong with an archive's entry. Shown on a line of its own below the message that
// names the file.
#pragma once

#include <QString>

#include "core/base/readable_file.h"

namespace tarvex {

// "это папка, а не файл" and the like; empty for kNothing and kFile.
QString NotAFileText(PathKind kind);
// The refusal details of readable_file.h in the window's words; empty for any other detail.
QString RefusalText(const std::string& core_detail);
QString EntryDamagedText(const QString& entry);
QString EntryTooLargeText(const QString& entry);

}  // namespace tarvex
