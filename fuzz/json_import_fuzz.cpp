// SPDX-License-Identifier: GPL-3.0-or-later
// JSON as the command-line import and apply read it (exports and mod files): any bytes either
// read as tables or mod entries or fail with a message that names the file and stays short.
#include <string>
#include <string_view>

#include "cli/cli_error.h"
#include "cli/json_format.h"
#include "mods/mod_file.h"
#include "fuzz_support.h"

namespace tarvex::fuzz {

namespace {
constexpr const char* kName = "json_import";

template <typename Parse>
void ExpectReadOrNamedError(Parse parse) {
  try {
    parse();
  } catch (const cli::CliError& e) {
    const std::string_view what = e.what();
    TARVEX_FUZZ_CHECK(kName, what.starts_with("in.json"));
    TARVEX_FUZZ_CHECK(kName, what.size() < 2000);
  }
}
}  // namespace

void FuzzJsonImport(ByteSpan data) {
  const std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
  ExpectReadOrNamedError([&] {
    cli::ReadJsonImport("in.json", text,
                        {{}, {}, [](mods::TableId, cli::InputRow&& r) { TARVEX_FUZZ_CHECK(kName, r.cells.is_object()); }});
  });
  ExpectReadOrNamedError([&] { mods::ParseModFile("in.json", text); });
}

}  // namespace tarvex::fuzz

TARVEX_FUZZ_ENTRY(tarvex::fuzz::FuzzJsonImport)
