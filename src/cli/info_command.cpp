// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/info_command.h"

#include <iomanip>
#include <system_error>

#include "cli/uses_mods.h"
#include "cli/open_for_cli.h"
#include "core/attach/integration_patch.h"
#include "core/attach/relation_tables.h"
#include "core/base/file_io.h"
#include "core/base/system_path.h"
#include "core/gamedata/game_path.h"
#include "core/game/open_game.h"

namespace tarvex::cli {

namespace {

// The error_code overload keeps a failed size query from throwing, so a file that cannot be
// measured still gets its line in the report.
std::string SizeText(const fs::path& p) {
  std::error_code ec;
  const auto size = fs::file_size(SystemPath(p), ec);
  return ec ? std::string("size unknown") : std::to_string(size) + " bytes";
}

// The label and its colon are padded as one string: "build:" gets 14 spaces after it, while a
// label of 19 or more characters would touch its value. The width holds for that one output only,
// so the value is not padded.
void Line(std::ostream& out, const std::string& label, const std::string& value) {
  out << std::left << std::setw(20) << (label + ":") << value << "\n";
}

}  // namespace

int RunInfo(const fs::path& exe, std::ostream& out) {
  // Whether the description files lie loose, before opening takes missing ones out of the archive.
  bool item_loose = false, shop_loose = false;
  // An unrecognised build leaves both flags false and control goes on to OpenForCli.
  if (const std::optional<int> build = BuildOfFile(exe)) {
    const GameBuild& row = BuildTable[*build];
    // A bare file name has an empty parent path, so the path is made absolute before its folder is
    // taken.
    const fs::path folder = fs::absolute(exe).parent_path();
    item_loose = FileExists(ResolveGamePath(folder, row.item_desc_file));
    // HasShopTexts comes first so that no shop path is resolved for a build without one.
    shop_loose = row.HasShopTexts() && FileExists(ResolveGamePath(folder, row.shop_desc_file));
  }
  const std::unique_ptr<GameDocument> doc = OpenForCli(exe);
  const GameBuild& b = doc->Build();
  // Reading leaves the folder as it was: a copy taken out of the archive is not written.
  const auto origin = [](const fs::path& path, bool loose) {
    return loose ? SizeText(path) + ", loose"
                 : std::string("not loose: read out of ") + kBinaryDataArchive + ", nothing written";
  };

  Line(out, "executable", PathText(doc->ExePath) + " (" + SizeText(doc->ExePath) + ")");
  Line(out, "build", std::to_string(doc->BuildIndex) + " \"" + b.name + "\"");
  Line(out, "item descriptions",
       PathText(doc->ItemDescPath) + " (" + origin(doc->ItemDescPath, item_loose) + ")");
  Line(out, "shop descriptions",
       doc->NoShopTexts ? std::string("none in this build")
                        : PathText(doc->ShopDescPath) + " (" + origin(doc->ShopDescPath, shop_loose) + ")");
  struct Count {
    const char* name;
    RelationTable table;
  };
  constexpr Count kCounts[] = {
      {"attach", RelationTable::kAttach},     {"ammo_attach", RelationTable::kAmmoAttach},
      {"exclude", RelationTable::kExclude},   {"combine2", RelationTable::kCombine2},
      {"combine3", RelationTable::kCombine3}, {"ammo_types", RelationTable::kAmmoTypeLongNames},
  };
  // These counts come from the build's table spans alone; the opened game's contents do not change
  // them.
  for (const Count& c : kCounts)
    Line(out, c.name, std::to_string(RelationTableSpan(b, c.table).count) + " entries");
  // The first number counts the nonzero cells of the matrix, the second is the entry count of the
  // build's fit table, so the two need not agree.
  Line(out, "fits", std::to_string(doc->AttachMatrix.CountNonZero()) + " device-weapon pairs, table of " +
                        std::to_string(RelationTableSpan(b, RelationTable::kDeviceFit).count) +
                        " entries");
  const bool buka = std::string_view(b.name) == kBuildNameBuka;
  // The image is examined only for the build the patch is made for; other builds get a fixed
  // answer.
  Line(out, "integration patch",
       !buka ? "not made for this build"
             : (IsPatchInstalled(doc->ExeImage, b) ? "installed" : "not installed"));
  return 0;
}

}  // namespace tarvex::cli
