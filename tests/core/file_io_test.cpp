// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/base/file_io.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "support/temp_dir.h"

namespace tarvex {
namespace {

// Exercises whole-file writes and reads against the real file system, each test in a temporary
// folder of its own. The read test makes its input with WriteFileAtomically, so a broken write
// fails it too. Failures are judged by the status code and, for writes, by the path the status
// carries. Tests that rely on POSIX modes or symbolic links skip themselves on Windows.
TEST(WriteFileAtomically, ReplacesContentAndKeepsPermissions) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows files have no POSIX permission bits (a Windows test checks the read-only attribute instead)";
#else
  TempDir dir;
  const auto target = dir.path() / "file.bin";
  ASSERT_TRUE(WriteFileAtomically(target, Bytes{1, 2, 3}).ok());
  ::chmod(target.c_str(), 0640);
  // The target now has mode 0640, so a replacement file that kept its own creation mode would fail
  // the check below.
  ASSERT_TRUE(WriteFileAtomically(target, Bytes{9}).ok());
  EXPECT_EQ(*ReadWholeFile(target), Bytes{9});
  struct stat st {};
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  // st_mode also carries the file type, so the mask keeps just the permission bits.
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  // Nothing left behind but the target.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
#endif
}

TEST(WriteFileAtomically, FailureInReadOnlyFolderKeepsOriginal) {
#ifdef _WIN32
  GTEST_SKIP() << "a read-only attribute on a Windows folder does not stop files being created in it";
#else
  if (::geteuid() == 0) GTEST_SKIP() << "root ignores folder permissions";
  TempDir dir;
  const auto target = dir.path() / "file.bin";
  ASSERT_TRUE(WriteFileAtomically(target, Bytes{1, 2, 3}).ok());
  ::chmod(dir.path().c_str(), 0555);
  // The result is kept and judged after the folder is writable again: a test ending while the mode
  // is 0555 would leave a file that cannot be deleted.
  const Status st = WriteFileAtomically(target, Bytes{7, 7});
  ::chmod(dir.path().c_str(), 0755);
  EXPECT_EQ(st.code(), StatusCode::kIoError);
  EXPECT_EQ(st.path(), PathText(target));
  EXPECT_EQ(*ReadWholeFile(target), (Bytes{1, 2, 3}));
#endif
}

TEST(WriteFileAtomically, MissingFolderIsReportedWithPath) {
  TempDir dir;
  // Two folder levels are missing. The write must not create them, and the status names the full
  // target, not the folder that was absent.
  const auto target = dir.path() / "no" / "such" / "file.bin";
  const Status st = WriteFileAtomically(target, Bytes{1});
  EXPECT_EQ(st.code(), StatusCode::kIoError);
  EXPECT_EQ(st.path(), PathText(target));
}

TEST(WriteFileAtomically, LinkedFileIsReplacedAndTheLinkKept) {
#ifdef _WIN32
  GTEST_SKIP() << "the MinGW standard library cannot create symbolic links on Windows (they also need a privilege there)";
#else
  TempDir dir;
  const auto real = dir.path() / "real.bin";
  const auto link = dir.path() / "link.bin";
  ASSERT_TRUE(WriteFileAtomically(real, Bytes{1, 2, 3}).ok());
  fs::create_symlink(real, link);
  // A rename over link.bin itself would turn the link into a plain file and leave 1, 2, 3 in
  // real.bin; the two checks below rule out both.
  ASSERT_TRUE(WriteFileAtomically(link, Bytes{4, 5}).ok());
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(*ReadWholeFile(real), (Bytes{4, 5}));
#endif
}

TEST(ReadFiles, PrefixLimitsAndWholeFileBounds) {
  TempDir dir;
  const auto target = dir.path() / "f";
  ASSERT_TRUE(WriteFileAtomically(target, Bytes(1000, 5)).ok());
  EXPECT_EQ(ReadFilePrefix(target, 10)->size(), 10u);
  // Asking for more than the file holds is no error: 5000 bytes wanted from 1000 gives 1000.
  EXPECT_EQ(ReadFilePrefix(target, 5000)->size(), 1000u);
  // The limit is one byte below the size, and the read is refused instead of being cut to 999
  // bytes.
  EXPECT_EQ(ReadWholeFile(target, 999).status().code(), StatusCode::kTooLarge);
  EXPECT_EQ(ReadWholeFile(dir.path() / "missing").status().code(), StatusCode::kNotFound);
}

}  // namespace
}  // namespace tarvex
