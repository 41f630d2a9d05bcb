// SPDX-License-Identifier: GPL-3.0-or-later
// tarvex-cli: the item data of a game on the command line.
#include <iostream>

#include "cli/commands.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>

#include <string>
#include <vector>

#include "core/base/windows_api.h"

namespace {

std::string Utf8(const wchar_t* text) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (size <= 1) return {};
  std::string out(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), size, nullptr, nullptr);
  out.pop_back();  // the terminating zero
  return out;
}

}  // namespace

// Windows gives the arguments as UTF-16; the 8-bit ones of main() would be in the system's code
// page, which cannot hold every folder name. The program works in UTF-8 throughout.
int wmain(int argc, wchar_t** wargv) {
  std::vector<std::string> args;
  for (int i = 0; i < argc; ++i) args.push_back(Utf8(wargv[i]));
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());

  // Output goes out byte for byte: a CSV export keeps its CR LF instead of gaining a CR per line.
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  // A console shows the UTF-8 texts (Cyrillic names, paths) as such; its code page is put back.
  const UINT console_page = GetConsoleOutputCP();
  SetConsoleOutputCP(CP_UTF8);
  const int status = tarvex::cli::RunCli(argc, argv.data(), std::cout, std::cerr);
  std::cout.flush();
  std::cerr.flush();
  if (console_page != 0) SetConsoleOutputCP(console_page);
  return status;
}
#else
int main(int argc, char** argv) { return tarvex::cli::RunCli(argc, argv, std::cout, std::cerr); }
#endif
