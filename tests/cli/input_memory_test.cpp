// SPDX-License-Identifier: GPL-3.0-or-later
// Large mod and import files are read without holding copies of them: the program itself, run
// as a user runs it, stays within ten times the file plus a fixed 50 MiB at its peak, and a
// fault in the first entry is told without the rest being held.
#if !defined(_WIN32) && defined(TARVEX_PROCESS_TIMES)
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <sstream>

#include "cli_fixture.h"

namespace tarvex::cli {
namespace {

struct Peak {
  int status;
  long max_kib;  // the child's peak resident memory
  std::string err;
};

// Run under process-times, which waits for the program itself: a process started from this
// one would be counted with this one's memory.
Peak RunProgram(const std::vector<std::string>& args, const fs::path& dir) {
  std::vector<char*> argv{const_cast<char*>(TARVEX_PROCESS_TIMES), const_cast<char*>(TARVEX_CLI_PROGRAM)};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const fs::path out = dir / "out.txt", err = dir / "err.txt";
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t child = 0;
  const int started = posix_spawn(&child, argv[0], &files, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  if (started != 0) return {-1, 0, "cannot start " + std::string(argv[0])};
  int status = 0;
  waitpid(child, &status, 0);
  // The last line: "WALL USER SYSTEM PEAK_KIB".
  const std::string times = Text(out);
  const std::size_t last = times.rfind('\n', times.size() - 2);
  std::istringstream line(times.substr(last == std::string::npos ? 0 : last + 1));
  double wall = 0, user = 0, system = 0;
  long peak = 0;
  line >> wall >> user >> system >> peak;
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, peak, Text(err)};
}

std::string Repeated(std::string_view head, std::string_view part, std::string_view tail, std::size_t bytes) {
  std::string text(head);
  text.reserve(bytes + tail.size());
  while (text.size() + part.size() + tail.size() <= bytes) text += part;
  return text + std::string(tail);
}

struct BigFile {
  const char* name;
  const char* command;
  const char* file;
  std::string content;
  int status;
  std::string message;
};

void PrintTo(const BigFile& f, std::ostream* os) { *os << f.name; }

const std::size_t kBig = 24u << 20;
const std::size_t kMedium = 4u << 20;

const BigFile kBigFiles[] = {
    {"ModOfEmptyEntries", "apply", "mod.json",
     Repeated(R"({"format": "tarvex-mod/1", "build": {"row": 2}, "changes": [{})", ",{}", "]}", kBig), 2,
     "mod.json changes[0]: a change names one row"},
    {"ModOfValidEntries", "apply", "mod.json",
     Repeated(R"({"build": {"row": 2}, "changes": [{"item": 3, "field": "Weight", "from": 12, "to": 12})",
              R"(,{"item": 3, "field": "Weight", "from": 12, "to": 12})", "]}", kMedium),
     0, ""},
    {"ImportOfEmptyRows", "import", "big.json", Repeated(R"({"items": [{})", ",{}", "]}", kMedium), 2,
     "big.json items[0]: no \"item\" number"},
    {"ImportOfBareRows", "import", "big.json", Repeated(R"({"items": [{"item": 0})", R"(,{"item": 0})", "]}", kMedium),
     0, ""},
    {"CsvOfEmptyCells", "import", "big.csv",
     Repeated("item,Weight,Size,Price,Damage\n", "0,,,,\n", "", kMedium), 0, ""},
};

class InputMemory : public ::testing::TestWithParam<BigFile> {
 protected:
  TempDir dir;
};

TEST_P(InputMemory, PeakStaysWithinTenTimesTheFileAndFiftyMiB) {
  const BigFile& c = GetParam();
  const SyntheticGame game = MakeGame(dir.path(), "game", 2, 1);
  const fs::path file = dir.path() / c.file;
  Put(file, c.content);
  const Peak peak = RunProgram({c.command, Str(game.exe_path), Str(file)}, dir.path());
  ASSERT_GT(peak.max_kib, 0) << peak.err;
  EXPECT_EQ(peak.status, c.status) << peak.err;
  EXPECT_NE(peak.err.find(c.message), std::string::npos) << peak.err;
  const long limit_kib = static_cast<long>(10 * c.content.size() / 1024) + 50 * 1024;
  EXPECT_LT(peak.max_kib, limit_kib) << "for " << c.content.size() << " bytes of input";
}

INSTANTIATE_TEST_SUITE_P(Files, InputMemory, ::testing::ValuesIn(kBigFiles),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace tarvex::cli
#endif
