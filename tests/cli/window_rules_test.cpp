// SPDX-License-Identifier: GPL-3.0-or-later
// Edits made through JSON and CSV write the same bytes as the window's edit rules: each
// reference edit below repeats what the window's handler does with the core's shared field
// table (number boxes store the typed number, the rate of fire and the lists go through
// StoredFromShown, flags change their bit, texts are Windows-1251 in their field), followed
// by the window's save.
#include <nlohmann/json.hpp>

#include "cli_fixture.h"
#include "core/attach/attach_matrix.h"
#include "core/attach/relation_tables.h"
#include "core/base/cp1251.h"
#include "core/exe/item_fields.h"
#include "core/exe/list_entries.h"
#include "core/game/save_game.h"
#include "core/gamedata/item_texts.h"

namespace tarvex::cli {
namespace {

using Json = nlohmann::ordered_json;

// The window's handlers, on a document of their own.
struct Window {
  GameDocument& doc;

  const ItemField& F(const char* name) { return *FindItemField(name); }
  void Box(int item, const char* name, std::int32_t typed) {
    const ItemField& f = F(name);
    doc.WriteField(f.table, item, f.offset, f.type, StoredFromShown(f, typed, 0));
  }
  void Choose(int item, const char* name, std::string_view entry_text) {
    const ItemField& f = F(name);
    const auto texts = ListEntriesOf(name).texts;
    int entry = -1;
    for (std::size_t i = 0; i < texts.size(); ++i)
      if (texts[i] == entry_text) entry = static_cast<int>(i);
    ASSERT_GE(entry, 0) << entry_text;
    doc.WriteField(f.table, item, f.offset, f.type, StoredFromShown(f, entry, 0));
  }
  bool Flag(int item, const char* name) {
    const ItemField& f = F(name);
    return (*doc.ReadField(f.table, item, f.offset, f.type) >> f.bit) & 1;
  }
  void Tick(int item, const char* name, bool ticked) {
    const ItemField& f = F(name);
    const auto flags = *doc.ReadField(f.table, item, f.offset, f.type);
    doc.WriteField(f.table, item, f.offset, f.type, StoredFromShown(f, ticked, flags));
  }
  void Type(int item, ItemText which, std::string_view utf8) {
    Bytes& buffer = InfoOf(which).shop_file ? doc.ShopDescBuffer : doc.ItemDescBuffer;
    WriteItemText(buffer, item, which, *Utf8ToCp1251(utf8));
  }
  void Save() { ASSERT_TRUE(SaveGameFiles(doc).failure.ok()); }
};

class WindowRules : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    cli_game = MakeGame(dir.path(), "cli", GetParam());
    window_game = MakeGame(dir.path(), "window", GetParam());
    window_doc = Open(window_game.exe_path);
  }
  void ExpectSameFiles() {
    EXPECT_EQ(Differing(Files(cli_game.folder), Files(window_game.folder)),
              std::vector<std::string>{});
  }

  TempDir dir;
  SyntheticGame cli_game, window_game;
  std::unique_ptr<GameDocument> window_doc;
};

TEST_P(WindowRules, JsonEditsWriteWhatTheWindowWrites) {
  Window w{*window_doc};
  const bool metal = w.Flag(5, "ItemMetal");
  const bool shop = !window_doc->NoShopTexts;

  // The first pair of the matrix in weapon order goes, the bipod on weapon 5 comes.
  int first_weapon = -1, first_row = -1;
  for (int weapon = 0; weapon < kFitWeaponColumns && first_weapon < 0; ++weapon) {
    for (int row = 0; row < kFitDeviceCount && first_weapon < 0; ++row) {
      if (window_doc->AttachMatrix.At(row, weapon) != 0) first_weapon = weapon, first_row = row;
    }
  }
  ASSERT_GE(first_weapon, 0);

  // Only the cells edited: a whole export with one of two fields that share bytes edited
  // would be refused (the other cell still gives the old value).
  const fs::path file = dir.path() / "edit.json";
  Json i5 = {{"item", 5}, {"Weight", 44}, {"Price", 4464}, {"ItemClass", "IC_KEY"},
             {"CursorType", "Канистра"}, {"ItemMetal", !metal}, {"ShortName", "АК-47"},
             {"DescWin", "Строка один\nСтрока два"}};
  if (shop) i5["MirandoName"] = "Автомат у Мирандо";
  const Json i3 = {{"item", 3}, {"FireRate", 4}, {"Accuracy", -128}, {"MirandoFireRate", -25536},
                   {"LocknLoadSound", "LNL_REVOLVER"}};
  Json j = Json::object();
  j["items"] = {i5, i3, {{"item", 180}, {"ArmourType", "Creature Hide"}},
                {{"item", 100}, {"ClipKind", "НЕ"}}, {{"item", 140}, {"Animation", 20}}};
  j["ammo_types"] = {{{"ammo_type", 1}, {"LongName", "Калибр нового образца 25"}}};  // cut to 20 units
  j["attach"] = {{{"attach", 0}, {"Other1", 12}}};
  j["combine2"] = {{{"combine2", 0}, {"Other4", 65535}}};
  j["sounds"] = {{{"sound", 0}, {"LongName", "SOUNDS\\НОВЫЙ.WAV"}}};
  j["fits"] = {{{"weapon", 5}, {"device", "Bipod"}},
               {{"weapon", first_weapon}, {"device", FitDevices[first_row].combo_name}, {"fits", "no"}}};
  Put(file, j.dump(2));

  const RunResult r = RunTool({"import", Str(cli_game.exe_path), Str(file)});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("item 5 Weight: "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("item 3 FireRate: "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\u2192 \"Канистра\""), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("fits weapon 5 Bipod: no \u2192 yes"), std::string::npos) << r.out;

  w.Box(5, "Weight", 44);
  w.Box(5, "Price", 4464);
  w.Choose(5, "ItemClass", "IC_KEY");
  w.Choose(5, "CursorType", "Канистра");
  w.Tick(5, "ItemMetal", !metal);
  w.Type(5, ItemText::kShortName, "АК-47");
  w.Type(5, ItemText::kDescription, "Строка один\r\nСтрока два");
  if (shop) w.Type(5, ItemText::kShopName, "Автомат у Мирандо");
  w.Box(3, "FireRate", 4);
  w.Box(3, "Accuracy", -128);
  w.Box(3, "MirandoFireRate", -25536);
  w.Choose(3, "LocknLoadSound", "LNL_REVOLVER");
  w.Choose(180, "ArmourType", "Creature Hide");
  w.Choose(100, "ClipKind", "НЕ");
  w.Box(140, "Animation", 20);
  GameDocument& d = *window_doc;
  WriteAmmoTypeName(d.ExeImage, d.Build(), RelationTable::kAmmoTypeLongNames, 1,
                    *Utf8ToCp1251("Калибр нового образца 25"));
  EncodeU16(d.ExeImage.data() + RelationTableSpan(d.Build(), RelationTable::kAttach).start, 12);
  EncodeU16(d.ExeImage.data() + RelationTableSpan(d.Build(), RelationTable::kCombine2).start + 6, 65535);
  WriteSoundName(d.ExeImage, d.Build(), 0, *Utf8ToCp1251("SOUNDS\\НОВЫЙ.WAV"));
  ClearDeviceFit(d.AttachMatrix, first_row, static_cast<std::uint16_t>(first_weapon));
  SetDeviceFit(d.AttachMatrix, 5, 209);
  w.Save();
  ExpectSameFiles();
}

TEST_P(WindowRules, CsvEditsWriteWhatTheWindowWrites) {
  Window w{*window_doc};
  const bool two_handed = w.Flag(7, "ItemTwoHanded");
  const fs::path file = dir.path() / "edit.csv";
  // A partial table as a spreadsheet leaves it: some columns, empty cells for fields not given.
  Put(file, std::string("\xEF\xBB\xBF") +
                "item,ShortName,Weight,FireRate,ArmourType,ClipKind,ItemTwoHanded,Range\r\n"
                "7,\"Ружьё, двуствольное\",31,7,,," + (two_handed ? "0" : "1") + ",9999\r\n"
                "170,Бронежилет,,,Поножи,,,\r\n"
                "99,\" Пули \"\"Тишина\"\"\",,,,Транквилизатор,,\r\n");
  const RunResult r = RunTool({"import", Str(cli_game.exe_path), Str(file)});
  ASSERT_EQ(r.status, 0) << r.err;

  w.Type(7, ItemText::kShortName, "Ружьё, двуствольное");
  w.Box(7, "Weight", 31);
  w.Box(7, "FireRate", 7);
  w.Tick(7, "ItemTwoHanded", !two_handed);
  w.Box(7, "Range", 9999);
  w.Type(170, ItemText::kShortName, "Бронежилет");
  w.Choose(170, "ArmourType", "Поножи");
  w.Type(99, ItemText::kShortName, " Пули \"Тишина\"");
  w.Choose(99, "ClipKind", "Транквилизатор");
  w.Save();
  ExpectSameFiles();
}

INSTANTIATE_TEST_SUITE_P(Builds, WindowRules, ::testing::ValuesIn(kTestBuilds),
                         [](const auto& p) { return "Build" + std::to_string(p.param); });

}  // namespace
}  // namespace tarvex::cli
