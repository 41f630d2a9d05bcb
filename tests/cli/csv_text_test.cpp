// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/csv_text.h"

#include <gtest/gtest.h>

#include "cli/cli_error.h"

namespace tarvex::cli {
namespace {

using Cells = std::vector<std::string>;

// One input text and the records it must give. A record's `line` counts line ends in the text, not
// records, so it runs ahead of the record number after an empty line or a cell that spans lines.
struct ReadCase {
  const char* name;
  std::string text;
  std::vector<CsvRecord> records;
};

// GoogleTest finds this by the parameter's type and prints the case name instead of the bytes of
// the struct.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class CsvRead : public testing::TestWithParam<ReadCase> {};

TEST_P(CsvRead, GivesEachRecordWithTheLineItStartsOn) {
  const auto got = ReadCsvRecords("t.csv", GetParam().text);
  // Stops here on a wrong count, since the loop runs over `got` and indexes the expected records
  // with the same `i`.
  ASSERT_EQ(got.size(), GetParam().records.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].line, GetParam().records[i].line) << "record " << i;
    EXPECT_EQ(got[i].cells, GetParam().records[i].cells) << "record " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CsvRead,
    testing::Values(
        ReadCase{"CrLfAndLastLineWithoutEnd", "a,b\r\n1,2", {{1, {"a", "b"}}, {2, {"1", "2"}}}},
        ReadCase{"LfAndLoneCr", "a\nb\rc\n\"d\re\"\nf", {{1, {"a"}}, {2, {"b"}}, {3, {"c"}}, {4, {"d\re"}}, {6, {"f"}}}},
        ReadCase{"EmptyLinesSkipped", "\r\n\r\na\r\n\r\nb\r\n", {{3, {"a"}}, {5, {"b"}}}},
        ReadCase{"EmptyCellsAndBlanksKept", ", x ,\r\n", {{1, {"", " x ", ""}}}},
        ReadCase{"QuotedCommaQuoteAndLineEnd",
                 "\"a,b\",\"say \"\"hi\"\"\",\"two\r\nlines\"\r\nnext\r\n",
                 {{1, {"a,b", "say \"hi\"", "two\r\nlines"}}, {3, {"next"}}}},
        ReadCase{"EmptyQuotedCell", "\"\",x\n", {{1, {"", "x"}}}},
        ReadCase{"Utf8KeptAsBytes", "\xD0\x9A\xD0\xBE,1\n", {{1, {"\xD0\x9A\xD0\xBE", "1"}}}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(CsvRead, MalformedQuotingNamesTheFileAndLine) {
  const struct {
    std::string text, message;
  } cases[] = {
      {"a,b\r\n1,x\"y\r\n", "t.csv line 2: not valid CSV: a quote inside a cell that does not start with one"},
      {"a\r\n\"x\"y,2\r\n", "t.csv line 2: not valid CSV: text after the closing quote of a cell"},
      {"a\r\nb,\"open\r\nstill open\r\n", "t.csv line 2: not valid CSV: a quoted cell is not closed"},
      {"\"", "t.csv line 1: not valid CSV: a quoted cell is not closed"},
  };
  for (const auto& c : cases) {
    try {
      ReadCsvRecords("t.csv", c.text);
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const CliError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

TEST(CsvWrite, EveryCellReadsBackAsWritten) {
  const Cells cells = {"", "plain", "a,b", "\"q\"", "two\r\nlines", " lead", "trail\t", "\r", "x\"",
                       "\xD0\x9A"};
  std::string text;
  AppendCsvRecord(text, cells);
  // The reader skips empty lines, so a record of one empty cell has to be written as something
  // other than a bare line end, or only two records would come back.
  AppendCsvRecord(text, {""});
  AppendCsvRecord(text, {"last"});
  const auto back = ReadCsvRecords("t.csv", text);
  ASSERT_EQ(back.size(), 3u);
  EXPECT_EQ(back[0].cells, cells);
  EXPECT_EQ(back[1].cells, Cells{""}) << "a lone empty cell is not an empty line";
  EXPECT_EQ(back[2].cells, Cells{"last"});
  std::string plain;
  // Reading back would succeed even if every cell were quoted, so the bare form is checked on the
  // written text.
  AppendCsvCell(plain, "12");
  EXPECT_EQ(plain, "12") << "cells that need no quotes stay bare";
}

}  // namespace
}  // namespace tarvex::cli
