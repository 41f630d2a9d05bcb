// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/temp_dir.h"

#include <atomic>
#include <cstdlib>
#include <random>
#include <system_error>

#include <unistd.h>

namespace tarvex {

namespace {
std::filesystem::path BaseFolder() {
  if (const char* env = std::getenv("TARVEX_TEST_TMP")) return env;
  return std::filesystem::temp_directory_path() / "tarvex-tests";
}
}  // namespace

TempDir::TempDir() {
  // The counter is shared by all objects of the process and atomic, so threads get different
  // numbers; the process id and the salt keep separate test runs apart.
  static std::atomic<unsigned> counter{0};
  static const unsigned long long salt = std::random_device{}();
  const auto base = BaseFolder();
  std::filesystem::create_directories(base);
  for (;;) {
    path_ = base / ("t" + std::to_string(::getpid()) + "-" + std::to_string(salt % 100000) + "-" +
                    std::to_string(counter++));
    std::error_code ec;
    // create_directory returns false for a folder that already exists, so a name in use is skipped
    // and the next number is tried.
    if (std::filesystem::create_directory(path_, ec)) break;
  }
}

TempDir::~TempDir() {
  // Errors go to a code because an exception leaving a destructor would end the program.
  std::error_code ec;
  // Tests may leave read-only folders behind; make them writable before removal.
  for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    // A folder gets its permissions before the increment descends into it.
    std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
  }
  std::filesystem::remove_all(path_, ec);
}

}  // namespace tarvex
