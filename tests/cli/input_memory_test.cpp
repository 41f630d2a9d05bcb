// SPDX-License-Identifier: GPL-3.0-or-later
// Large mod and import files are read without holding copies of them: the program itself, run
// as a user runs it, stays within ten times the file plus a fixed 50 MiB at its peak, and a
// fault in the first entry is told without the rest being held.
#if !defined(_WIN32) && defined(TARVEX_PROCESS_TIMES)
#include "cli_fixture.h"
#include "support/measured_process.h"

namespace tarvex::cli {
namespace {

// What one run of the program left behind: its exit status, its peak memory and its standard
// error. A `max_kib` of 0 means there is no measurement.
struct Peak {
  int status;
  long max_kib;  // the child's peak resident memory
  std::string err;
};

// Runs the program as a process of its own through the measuring helper. A call inside the test
// would count the test's memory too, including the large contents held in the table below.
Peak RunProgram(const std::vector<std::string>& args, const fs::path& dir) {
  const fs::path out = dir / "out.txt", err = dir / "err.txt";
  const MeasuredRun run = RunMeasured(TARVEX_PROCESS_TIMES, TARVEX_CLI_PROGRAM, args, out, err);
  // A negative status together with a peak of 0 is taken as the helper not having started. The 0
  // passed on makes the caller's ASSERT_GT stop and show this text.
  if (run.status < 0 && run.peak_kib == 0) return {-1, 0, "cannot start " TARVEX_PROCESS_TIMES};
  return {run.status, run.peak_kib, Text(err)};
}

// Adds whole parts while the tail still fits in `bytes`, so the result stays well formed and may
// fall a little short. With head "[{}", part ",{}", tail "]" and 10 bytes it gives "[{},{},{}]".
// `part` must not be empty, or the loop would not end.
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

// 24 MiB, for the mod whose first entry is already wrong; its peak may reach about 290 MiB.
const std::size_t kBig = 24u << 20;
// 4 MiB, for the other files, with about 90 MiB allowed.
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
#ifdef TARVEX_SANITIZED
  GTEST_SKIP() << "under the sanitizers the peak is mostly their shadow memory";
#endif
  const BigFile& c = GetParam();
  // The last argument selects a game whose item 3 weighs 12, the value ModOfValidEntries gives as
  // both "from" and "to", so that mod applies without changing anything.
  const SyntheticGame game = MakeGame(dir.path(), "game", 2, 1);
  const fs::path file = dir.path() / c.file;
  Put(file, c.content);
  const Peak peak = RunProgram({c.command, Str(game.exe_path), Str(file)}, dir.path());
  // A missing measurement would otherwise pass the upper bound below.
  ASSERT_GT(peak.max_kib, 0) << peak.err;
  EXPECT_EQ(peak.status, c.status) << peak.err;
  EXPECT_NE(peak.err.find(c.message), std::string::npos) << peak.err;
  // For 4 MiB: 40960 KiB for ten times the file plus 51200 KiB fixed, 92160 KiB in all.
  const long limit_kib = static_cast<long>(10 * c.content.size() / 1024) + 50 * 1024;
  EXPECT_LT(peak.max_kib, limit_kib) << "for " << c.content.size() << " bytes of input";
}

INSTANTIATE_TEST_SUITE_P(Files, InputMemory, ::testing::ValuesIn(kBigFiles),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace tarvex::cli
#endif
