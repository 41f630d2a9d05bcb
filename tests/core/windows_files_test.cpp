// SPDX-License-Identifier: GPL-3.0-or-later
// What only Windows does to the core's files: replacing a file that another program holds open,
// the read-only and hidden attributes, wide-character (Cyrillic) folder names, paths typed with a
// drive letter and backslashes, and paths beyond the classic 260-character limit.
#ifdef _WIN32

#include "core/base/windows_api.h"

#include <gtest/gtest.h>

#include <string>

#include "core/base/file_io.h"
#include "core/base/folder_listing.h"
#include "core/base/system_path.h"
#include "core/config/config_lines.h"
#include "core/game/open_game.h"
#include "core/game/save_game.h"
#include "core/gamedata/game_path.h"
#include "support/synthetic_game.h"
#include "support/temp_dir.h"

namespace tarvex {
namespace {

Bytes B(std::string_view s) { return Bytes(s.begin(), s.end()); }

std::size_t EntriesIn(const fs::path& folder) { return FolderEntryNames(folder).size(); }

// A handle another program would hold: reading and writing shared, deletion (and so renaming
// over the file) not.
struct HeldOpen {
  explicit HeldOpen(const fs::path& path, DWORD share)
      : handle(::CreateFileW(path.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING, 0, nullptr)) {}
  ~HeldOpen() {
    if (handle != INVALID_HANDLE_VALUE) ::CloseHandle(handle);
  }
  HANDLE handle;
};

TEST(WindowsFiles, TargetHeldOpenElsewhereIsLeftIntactAndReported) {
  TempDir dir;
  const fs::path target = dir.path() / "kdl.exe";
  ASSERT_TRUE(WriteFileAtomically(target, Bytes{1, 2, 3}).ok());
  {
    HeldOpen game(target, FILE_SHARE_READ | FILE_SHARE_WRITE);
    ASSERT_NE(game.handle, INVALID_HANDLE_VALUE);
    const Status st = WriteFileAtomically(target, Bytes{9, 9});
    EXPECT_EQ(st.code(), StatusCode::kIoError);
    EXPECT_EQ(st.path(), PathText(target));
    EXPECT_NE(st.detail().find("in use by another program"), std::string::npos) << st.detail();
    EXPECT_EQ(*ReadWholeFile(target), (Bytes{1, 2, 3}));
    EXPECT_EQ(EntriesIn(dir.path()), 1u) << "the temporary file is removed";
  }
  // Once the other program lets go, the same save goes through.
  ASSERT_TRUE(WriteFileAtomically(target, Bytes{9, 9}).ok());
  EXPECT_EQ(*ReadWholeFile(target), (Bytes{9, 9}));
  EXPECT_EQ(EntriesIn(dir.path()), 1u);
}

// The running game holds its executable: a save sees that before it replaces any file, so the
// description files keep their old content too and nothing of the writer's is left.
TEST(WindowsFiles, AGameWhoseExecutableIsHeldIsNotSavedAtAll) {
  TempDir dir;
  SyntheticGameOptions options;
  options.build = 2;
  auto game = MakeSyntheticGame(dir.path() / "game", options);
  ASSERT_TRUE(game.ok()) << game.status().ToString();
  OpenOutcome opened = OpenGameDocument(game->exe_path);
  ASSERT_TRUE(opened.doc);
  opened.doc->ItemDescBuffer[5] ^= 1;
  opened.doc->ExeImage[opened.doc->ExeImage.size() - 5] ^= 1;
  const Bytes item_before = *ReadWholeFile(game->item_desc_path);
  const std::size_t entries = EntriesIn(game->folder) + 1;  // and the lock file
  const std::size_t data_entries = EntriesIn(game->item_desc_path.parent_path());
  HeldOpen running(game->exe_path, FILE_SHARE_READ | FILE_SHARE_WRITE);
  ASSERT_NE(running.handle, INVALID_HANDLE_VALUE);
  const SaveOutcome out = SaveGameFiles(*opened.doc);
  EXPECT_EQ(out.failure.path(), PathText(game->exe_path));
  EXPECT_NE(out.failure.detail().find("in use by another program"), std::string::npos) << out.failure.detail();
  EXPECT_FALSE(out.PartlyReplaced());
  EXPECT_EQ(*ReadWholeFile(game->item_desc_path), item_before);
  EXPECT_EQ(EntriesIn(game->folder), entries);
  EXPECT_EQ(EntriesIn(game->item_desc_path.parent_path()), data_entries);
}

TEST(WindowsFiles, ReadOnlyFileIsNotReplacedAndHiddenOneStaysHidden) {
  TempDir dir;
  const fs::path exe = dir.path() / "kdl.exe";
  const fs::path ini = dir.path() / "Tarvex.ini";
  ASSERT_TRUE(WriteFileAtomically(exe, Bytes{1}).ok());
  ASSERT_TRUE(WriteFileAtomically(ini, B("SLF=keep\r\n")).ok());
  ASSERT_TRUE(::SetFileAttributesW(exe.c_str(), FILE_ATTRIBUTE_READONLY));
  ASSERT_TRUE(::SetFileAttributesW(ini.c_str(), FILE_ATTRIBUTE_READONLY));

  const Status exe_st = WriteFileAtomically(exe, Bytes{2});
  EXPECT_EQ(exe_st.code(), StatusCode::kIoError);
  EXPECT_EQ(exe_st.path(), PathText(exe));
  EXPECT_EQ(*ReadWholeFile(exe), Bytes{1});

  // The configuration file is not written over. (Whether it reads as the defaults is the C
  // runtime's own test, which Wine run as root passes, so it is not asked here.)
  const Status ini_st = WriteConfiguration(ini, DefaultConfigLines());
  EXPECT_EQ(ini_st.code(), StatusCode::kIoError);
  EXPECT_EQ(ini_st.path(), PathText(ini));
  EXPECT_EQ(*ReadWholeFile(ini), B("SLF=keep\r\n"));
  EXPECT_EQ(EntriesIn(dir.path()), 2u);

  ASSERT_TRUE(::SetFileAttributesW(exe.c_str(), FILE_ATTRIBUTE_HIDDEN));
  ASSERT_TRUE(WriteFileAtomically(exe, Bytes{3}).ok());
  EXPECT_EQ(*ReadWholeFile(exe), Bytes{3});
  EXPECT_NE(::GetFileAttributesW(exe.c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);
  ::SetFileAttributesW(ini.c_str(), FILE_ATTRIBUTE_NORMAL);
}

// The game opened, changed, saved and opened again from `exe` given as the user typed it.
void RoundTrip(const fs::path& game_folder, const fs::path& exe_as_typed) {
  SyntheticGameOptions options;
  options.mixed_case = false;
  auto game = MakeSyntheticGame(game_folder, options);
  ASSERT_TRUE(game.ok()) << game.status().ToString();

  OpenOutcome opened = OpenGameDocument(exe_as_typed);
  ASSERT_EQ(opened.failure, OpenFailure::kNone) << opened.path;
  GameDocument& doc = *opened.doc;
  doc.ItemDescBuffer[0] ^= 0x5A;
  doc.ExeImage[0x40] ^= 0x5A;
  const SaveOutcome saved = SaveGameFiles(doc);
  ASSERT_TRUE(saved.failure.ok()) << saved.failure.ToString();

  OpenOutcome again = OpenGameDocument(exe_as_typed);
  ASSERT_EQ(again.failure, OpenFailure::kNone) << again.path;
  EXPECT_EQ(again.doc->ItemDescBuffer, doc.ItemDescBuffer);
  EXPECT_EQ(again.doc->ExeImage, doc.ExeImage);
  EXPECT_EQ(*ReadWholeFile(game->exe_path), doc.ExeImage);
}

TEST(WindowsFiles, GameInCyrillicFolderOpensAndSaves) {
  TempDir dir;
  const fs::path game = dir.path() / fs::path(u8"Игры") / fs::path(u8"Кордейл — мод");
  RoundTrip(game, game / "kdl.exe");
  // The folder is named in UTF-16 on disk, not in some 8-bit code page's reading of it.
  EXPECT_EQ(fs::directory_iterator(dir.path())->path().filename().wstring(), L"Игры");
  // Messages carry the path as UTF-8.
  const Status missing = WriteFileAtomically(game / fs::path(u8"нет") / fs::path(u8"файла"), Bytes{1});
  EXPECT_EQ(missing.path(), PathText(dir.path()) + "\\\xD0\x98\xD0\xB3\xD1\x80\xD1\x8B\\" +
                                "\xD0\x9A\xD0\xBE\xD1\x80\xD0\xB4\xD0\xB5\xD0\xB9\xD0\xBB \xE2\x80\x94 \xD0\xBC\xD0\xBE\xD0\xB4"
                                "\\\xD0\xBD\xD0\xB5\xD1\x82\\\xD1\x84\xD0\xB0\xD0\xB9\xD0\xBB\xD0\xB0");
}

TEST(WindowsFiles, PathsWithDriveLetterAndBackslashes) {
  TempDir dir;
  const fs::path game = fs::absolute(dir.path() / "game");
  std::wstring typed = game.wstring();  // "C:\users\...\game"
  ASSERT_TRUE(typed.size() > 2 && typed[1] == L':') << game.string();
  std::wstring forward = typed;
  for (wchar_t& c : forward) c = c == L'\\' ? L'/' : c;
  std::wstring lower_drive = typed;
  lower_drive[0] = static_cast<wchar_t>(::towlower(lower_drive[0]));

  RoundTrip(game, fs::path(typed + L"\\kdl.exe"));
  for (const std::wstring& folder : {typed, forward, lower_drive, typed + L"\\"}) {
    SCOPED_TRACE(fs::path(folder).string());
    EXPECT_TRUE(DirectoryExists(fs::path(folder)));
    EXPECT_TRUE(FileExists(fs::path(folder) / "kdl.exe"));
    // The case-ignoring walk spells what it finds as on disk, as on any other system.
    const fs::path desc = ResolveGamePath(fs::path(folder), "\\DATA\\BINARYDATA\\ITEMDESC.EDT");
    EXPECT_EQ(desc.filename(), "itemdesc.edt");
    EXPECT_EQ(desc.parent_path().filename(), "binarydata");
    EXPECT_TRUE(FileExists(desc));
    EXPECT_EQ(ResolveGamePath(fs::path(folder), "\\data\\New\\File.sti").parent_path().filename(), "New");
  }
}

TEST(WindowsFiles, PathsBeyondTheClassicLimit) {
  TempDir dir;
  fs::path deep = fs::absolute(dir.path());
  for (int i = 0; deep.native().size() < 300; ++i) deep /= fs::path(u8"папка-с-длинным-именем-" + std::u8string(1, u8'a' + i));
  ASSERT_TRUE(fs::create_directories(SystemPath(deep / "Data")));
  const fs::path file = deep / "Data" / "ItemDesc.edt";
  ASSERT_GT(file.native().size(), 260u);
  EXPECT_EQ(SystemPath(file).native().rfind(L"\\\\?\\", 0), 0u);
  EXPECT_EQ(SystemPath(dir.path()), dir.path()) << "short paths stay as they are";

  ASSERT_TRUE(WriteFileAtomically(file, Bytes{1, 2}).ok());
  ASSERT_TRUE(WriteFileAtomically(file, Bytes{3, 4, 5}).ok());
  EXPECT_EQ(*ReadWholeFile(file), (Bytes{3, 4, 5}));
  EXPECT_TRUE(FileExists(file));
  EXPECT_EQ(ResolveGamePath(deep, "\\data\\itemdesc.edt"), file);
  EXPECT_EQ(EntriesIn(deep / "Data"), 1u);
}

}  // namespace
}  // namespace tarvex

#endif  // _WIN32
