// SPDX-License-Identifier: GPL-3.0-or-later
// `pictures -o` and `pictures --replace` on generated games: what they write, what the window's
// reader then shows, and what bad input leaves as it was.
#include <gtest/gtest.h>

#include <cstdio>

#ifndef _WIN32
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "cli_fixture.h"
#include "core/base/writer_lock.h"
#include "core/game/pending_pictures.h"
#include "core/gamedata/game_path.h"
#include "core/gamedata/item_pictures.h"
#include "core/gamedata/picture_pixels.h"
#include "core/gamedata/sti_encoder.h"
#include "images/image_files.h"
#include "images/palette_quantizer.h"
#include "images/picture_replacement.h"

namespace tarvex::cli {
namespace {

// Tests make a game in a temporary folder, run the tool on it as a command line would, and check
// its exit status, its text and the files it leaves. The expected paths and pixels come from
// calling the core directly on a document opened from the same game. Where a test claims that
// nothing else was touched, it snapshots the folder before the run and compares afterwards. A
// document opened before a replacement is kept for the old picture, so the new one is read from
// disk or through a document opened again.
constexpr int kItem = 5;

// Opening comes first because the folder and the build name that the loading step needs are read
// from the opened document.
std::unique_ptr<GameDocument> OpenWithPictures(const fs::path& exe) {
  auto doc = Open(exe);
  LoadSmallPictures(doc->GameFolder, doc->Build().name, doc->SmallPictures, false);
  return doc;
}

// A picture of many colours (a gradient) with a transparent top-left quarter.
RgbaPicture Gradient(int width, int height) {
  // Four bytes per pixel, so 70 x 45 takes 12600. The cast comes first so that the whole product
  // is computed as size_t and not as int.
  RgbaPicture p{width, height, Bytes(4 * static_cast<std::size_t>(width) * height)};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint8_t* px = &p.rgba[4 * (static_cast<std::size_t>(y) * width + x)];
      // Dividing by the width keeps this in a byte: at width 70 the last column gives 69 * 255 /
      // 70 = 251.
      px[0] = static_cast<std::uint8_t>(x * 255 / width);
      px[1] = static_cast<std::uint8_t>(y * 255 / height);
      // This one wraps: x + y = 86 gives 258, stored as 2. The wrap adds more distinct colours for
      // the quantizer to handle.
      px[2] = static_cast<std::uint8_t>((x + y) * 3);
      // Odd sizes round down: 31 x 17 clears columns 0 to 14 of rows 0 to 7, 120 pixels in all.
      px[3] = x < width / 2 && y < height / 2 ? 0 : 255;
    }
  }
  return p;
}

// Returns the path so that a caller can write and name the file in one expression. A failed write
// is reported but does not stop the test here.
fs::path WritePng(const fs::path& path, const RgbaPicture& p) {
  EXPECT_TRUE(WritePngFile(path, p).ok());
  return path;
}

// Alpha 0 exactly where the source's alpha is 0.
void ExpectSameClearPixels(const RgbaPicture& got, const RgbaPicture& source) {
  // The sizes must agree before the loop, which uses one index for both buffers. A failed ASSERT
  // leaves only this helper; the calling test goes on.
  ASSERT_EQ(got.width, source.width);
  ASSERT_EQ(got.height, source.height);
  int wrong = 0;
  // Starts at the first alpha byte and steps one pixel. Colours are left out because reducing to a
  // palette may shift them. Counting gives one failure instead of one per pixel.
  for (std::size_t i = 3; i < got.rgba.size(); i += 4) wrong += (got.rgba[i] == 0) != (source.rgba[i] == 0);
  EXPECT_EQ(wrong, 0);
}

#ifndef _WIN32
// Another process holding a lock file (flock), from construction to destruction.
class LockHolder {
 public:
  // The child sends one byte through the pipe once it has tried the lock, and the parent's read
  // waits for that byte. So the lock is already held when the constructor returns, with no sleep
  // or race.
  explicit LockHolder(const fs::path& file) {
    int ready[2];
    if (::pipe(ready) != 0) return;
    child_ = ::fork();
    if (child_ == 0) {
      const int fd = ::open(file.c_str(), O_RDWR | O_CREAT, 0644);
      const char held = (fd >= 0 && ::flock(fd, LOCK_EX) == 0) ? '1' : '0';
      (void)!::write(ready[1], &held, 1);
      // The child must never return from here, or it would run the rest of the tests as a second
      // copy. It keeps the descriptor open, and with it the lock, until it is killed.
      for (;;) ::pause();
    }
    char held = '0';
    (void)!::read(ready[0], &held, 1);
    ::close(ready[0]);
    ::close(ready[1]);
    EXPECT_EQ(held, '1') << "the other process could not lock " << file;
  }
  ~LockHolder() {
    // Without a child there is nothing to end, and kill with -1 or 0 would signal many processes
    // instead of one. After the kill, waiting for the child ensures that it is gone, and its lock
    // with it, before the test continues.
    if (child_ <= 0) return;
    ::kill(child_, SIGKILL);
    ::waitpid(child_, nullptr, 0);
  }
  // A copy would kill and wait for the same process a second time.
  LockHolder(const LockHolder&) = delete;
  LockHolder& operator=(const LockHolder&) = delete;

 private:
  pid_t child_ = -1;
};
#endif

class PicturesTest : public ::testing::Test {
 protected:
  TempDir dir_;
};

TEST_F(PicturesTest, OutWritesEveryItemsPicturesAndLeavesTheGameAsItWas) {
  const SyntheticGame game = MakeGame(dir_.path(), "game", 2);
  const Snapshot before = Files(game.folder);
  // Beside the game folder, not inside it, so the exported files cannot show up as changes to the
  // game.
  const fs::path out = dir_.path() / "pictures";
  const RunResult r = RunTool({"pictures", Str(game.exe_path), "-o", Str(out)});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(Differing(before, Files(game.folder)).empty()) << "the game folder changed";

  const auto doc = OpenWithPictures(game.exe_path);
  int written = 0;
  for (int item = 0; item < kItemCount; ++item) {
    const ItemPicture p = ItemPictureOf(*doc, item);
    for (const auto& [kind, name] : {std::pair{PictureKind::kBig, "big"}, std::pair{PictureKind::kSmall, "small"}}) {
      char file[32];
      std::snprintf(file, sizeof file, "%04d-%s.png", item, name);
      const auto want = ShownPicturePixels(*doc, kind, p.group, p.picture);
      const auto got = ReadPngFile(out / file);
      // Checks both directions: an existing picture must have its file, and a missing one must
      // leave no readable file behind.
      EXPECT_EQ(want.ok(), got.ok()) << file;
      if (!want.ok()) {
        EXPECT_NE(r.out.find("item " + std::to_string(item) + ": no " + name + " picture"), std::string::npos);
        continue;
      }
      // Counts the pictures expected, not the files found, so the total printed by the tool is
      // checked against the core.
      ++written;
      if (got.ok()) {
        EXPECT_TRUE(got->rgba == want->rgba) << file;
      }
    }
  }
  // Also guards against an empty pass: with two kinds per item, a total above kItemCount needs
  // some items with both.
  EXPECT_GT(written, kItemCount);  // most items have both pictures
  EXPECT_NE(r.out.find(std::to_string(written) + " pictures written"), std::string::npos) << r.out;
}

TEST_F(PicturesTest, ReplacedBigPictureIsOneLooseFileThatShowsTheQuantizedPixels) {
  for (const int build : {2, 16}) {  // 16: the build with pictures of its own names
    SCOPED_TRACE(build);
    const SyntheticGame game = MakeGame(dir_.path(), "game" + std::to_string(build), build);
    const fs::path png = WritePng(dir_.path() / "new.png", Gradient(70, 45));
    // One snapshot serves the dry run, the refused run and the real one, so each is measured
    // against the untouched game.
    const Snapshot before = Files(game.folder);
    const auto doc = OpenWithPictures(game.exe_path);
    const ItemPicture p = ItemPictureOf(*doc, kItem);
    const fs::path target = ResolveGamePath(game.folder, PictureGamePath(*doc, PictureKind::kBig, p.group, p.picture));

    const RunResult dry = RunTool({"pictures", Str(game.exe_path), "--replace", std::to_string(kItem), "big", Str(png), "--dry-run"});
    ASSERT_EQ(dry.status, 0) << dry.err;
    EXPECT_NE(dry.out.find("nothing written"), std::string::npos);
    EXPECT_TRUE(Differing(before, Files(game.folder)).empty());
#ifndef _WIN32
    {
      // While another program holds the game's writer lock, a replacement writes nothing and
      // says so.
      const LockHolder held(game.folder / kWriterLockName);
      // The holder lives only in this block; its destructor frees the lock before the real
      // replacement below.
      const RunResult refused = RunTool({"pictures", Str(game.exe_path), "--replace", std::to_string(kItem), "big", Str(png)});
      EXPECT_EQ(refused.status, 2);
      EXPECT_NE(refused.err.find("nothing written"), std::string::npos) << refused.err;
      EXPECT_TRUE(Differing(before, Files(game.folder)).empty());
    }
#endif

    const RunResult r = RunTool({"pictures", Str(game.exe_path), "--replace", std::to_string(kItem), "big", Str(png)});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("written: " + PathText(target)), std::string::npos) << r.out;
    const std::vector<std::string> changed = Differing(before, Files(game.folder));
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(fs::path(changed[0]), fs::relative(target, game.folder));

    // The same file the core makes from the same pixels, shown by the reader as its indices.
    const auto made = ReplacedBigPicture(*doc, p.group, p.picture, Gradient(70, 45));
    // doc was opened before the replacement, so this call starts from the same old picture as the
    // tool did, and the bytes can be compared exactly.
    ASSERT_TRUE(made.ok());
    const Bytes written = *ReadWholeFile(target);
    EXPECT_TRUE(written == made->bytes);
    const auto reopened = OpenWithPictures(game.exe_path);
    const auto shown = ShownPicturePixels(*reopened, PictureKind::kBig, p.group, p.picture);
    ASSERT_TRUE(shown.ok());
    ExpectSameClearPixels(*shown, Gradient(70, 45));
    // Guards against a quantizer that collapses the gradient into a few colours, which the alpha
    // check above would not notice.
    EXPECT_GT(made->colours, 100);
  }
}

TEST_F(PicturesTest, ReplacedSmallPictureKeepsTheOtherSubImagesBytes) {
  const SyntheticGame game = MakeGame(dir_.path(), "game", 2);
  const auto doc = OpenWithPictures(game.exe_path);
  const ItemPicture p = ItemPictureOf(*doc, kItem);
  const auto old = ShownSmallPictureFile(*doc, p.group);
  ASSERT_TRUE(old.has_value());
  // A copy of the whole old file, taken before the tool runs.
  const Bytes original(old->file.begin(), old->file.end());
  const fs::path png = WritePng(dir_.path() / "small.png", Gradient(31, 17));
  const RunResult r = RunTool({"pictures", Str(game.exe_path), "--replace", std::to_string(kItem), "small", Str(png)});
  ASSERT_EQ(r.status, 0) << r.err;

  const fs::path loose = ResolveGamePath(game.folder, PictureGamePath(*doc, PictureKind::kSmall, p.group, p.picture));
  const Bytes now = *ReadWholeFile(loose);
  // The sub-image data begins after the table of records, one per sub-image, and the offsets in
  // the records count from here. The old count is used for both files, as a replacement must not
  // add or remove records.
  const std::size_t area = kStiTableOffset + kStiRecordSize * old->count;
  auto data = [&](const Bytes& f, int k) {
    // A record starts with the data's offset and then its size, four bytes each: offset 100 and
    // size 40 mean bytes area + 100 up to area + 140.
    const std::uint8_t* rec = f.data() + kStiTableOffset + kStiRecordSize * k;
    return Bytes(f.begin() + area + DecodeU32(rec), f.begin() + area + DecodeU32(rec) + DecodeU32(rec + 4));
  };
  // Each file is read through its own table, because a new picture of another length may move the
  // data of those after it. Only the contents must match, not the offsets.
  for (int k = 0; k < old->count; ++k) {
    if (k != p.picture) {
      EXPECT_TRUE(data(now, k) == data(original, k)) << "sub-image " << k;
    }
  }
  EXPECT_TRUE(std::equal(original.begin(), original.begin() + kStiTableOffset, now.begin(),
                         [i = 0](std::uint8_t a, std::uint8_t b) mutable {
                           // i counts the calls, which relies on the bytes being compared from
                           // front to back. Bytes 8 to 11 may differ; everything else before the
                           // table must be equal.
                           const bool stored = i >= 8 && i < 12;  // the stored size follows the data
                           ++i;
                           return stored || a == b;
                         }));
  const auto shown = DecodeSubImageRgba(now, static_cast<std::uint16_t>(p.picture), old->count);
  ASSERT_TRUE(shown.ok());
  ExpectSameClearPixels(*shown, Gradient(31, 17));
}

TEST_F(PicturesTest, BadInputNamesTheFileAndWritesNothing) {
  const SyntheticGame game = MakeGame(dir_.path(), "game", 2);
  Put(dir_.path() / "text.png", "this is no picture");
  // A valid PNG, refused for its size alone. The cases with a bad item or kind use it too, so
  // their messages show that those arguments are what gets reported.
  WritePng(dir_.path() / "wide.png", Gradient(300, 10));
  const std::string item = std::to_string(kItem);
  const struct {
    std::vector<std::string> args;
    std::string says;
  } cases[] = {
      {{"--replace", item, "big", Str(dir_.path() / "text.png")}, Str(dir_.path() / "text.png") + ": not a PNG file"},
      {{"--replace", item, "big", Str(dir_.path() / "wide.png")}, "300 x 10 pixels is much larger than the game's own"},
      {{"--replace", item, "big", Str(dir_.path() / "none.png")}, Str(dir_.path() / "none.png")},
      {{"--replace", "351", "big", Str(dir_.path() / "wide.png")}, "'351' is no item number"},
      {{"--replace", item, "medium", Str(dir_.path() / "wide.png")}, "'medium' is neither big nor small"},
      {{}, "give -o FOLDER or --replace"},
  };
  const Snapshot before = Files(game.folder);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.says);
    std::vector<std::string> args = {"pictures", Str(game.exe_path)};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const RunResult r = RunTool(args);
    // EXPECT and not ASSERT, so one failing case does not hide the ones after it.
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
  // One comparison after the loop is enough: a file written by any of the cases would still differ
  // from the snapshot.
  EXPECT_TRUE(Differing(before, Files(game.folder)).empty());
}

}  // namespace
}  // namespace tarvex::cli
